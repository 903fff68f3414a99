#include "widgets/app_theme.h"
#include "widgets/badge.h"
#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"
#include "widgets/tinted_panel.h"
#include "widgets/tone.h"
#include "widgets/widget_parts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace zazo;

class TestTone : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { AppTheme::apply(false); }
    void cleanup() { AppTheme::apply(false); }

    // Each role reads its colour from the palette it is given, at the opacity asked for.
    void rolesResolveFromThePalette_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void rolesResolveFromThePalette() {
        QFETCH(bool, dark);
        const QPalette palette = AppTheme::palette(dark);
        QCOMPARE(Tone().resolve(palette), palette.color(QPalette::WindowText));
        QCOMPARE(Tone::text(0.7).resolve(palette), SystemColors::withOpacity(palette.color(QPalette::WindowText), 0.7));
        QCOMPARE(Tone::accent().resolve(palette), palette.color(QPalette::Highlight));
        QCOMPARE(Tone::red().resolve(palette), SystemColors::red(palette));
        QCOMPARE(Tone::orange(0.5).resolve(palette), SystemColors::withOpacity(SystemColors::orange(palette), 0.5));
        QCOMPARE(Tone::green().withOpacity(0.5).withOpacity(0.5).resolve(palette),
                 SystemColors::withOpacity(SystemColors::green(palette), 0.25));
        QCOMPARE(Tone::grey().resolve(palette), SystemColors::grey(palette));
        QCOMPARE(Tone(QColor(0x12, 0x34, 0x56)).resolve(palette), QColor(0x12, 0x34, 0x56));
        QVERIFY(!Tone::none().resolve(palette).isValid());
        QVERIFY(Tone(QColor()).isNone());
    }

    // The shared parts built in one look follow a live switch to the other, and back: every
    // colour is the one the new look gives, none is left from the look they were built in.
    void sharedPartsFollowALiveSwitch() {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        QLabel *label = WidgetParts::text(QStringLiteral("dimmed"), Tone::text(0.7));
        ElidedLabel *line = WidgetParts::elidedText(QStringLiteral("line"), Tone::red());
        QLabel *glyph = WidgetParts::icon(MaterialIcon::info, 16, Tone::grey(), QStringLiteral("info"));
        auto *panel = new TintedPanel(Tone::blue(0.1));
        auto *badge = new Badge(QStringLiteral("OK"), {Tone::green(), Tone::green(0.14)});
        QPushButton *button = WidgetParts::pushButton(QStringLiteral("Go"), WidgetParts::ButtonSize::regular, Tone::accent());
        for (QWidget *part : {static_cast<QWidget *>(label), static_cast<QWidget *>(line), static_cast<QWidget *>(glyph),
                              static_cast<QWidget *>(panel), static_cast<QWidget *>(badge), static_cast<QWidget *>(button)})
            column->addWidget(part);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        for (bool dark : {true, false, true}) {
            AppTheme::apply(dark);
            const QPalette look = AppTheme::palette(dark);
            // The application tells its widgets of a new palette through the event loop.
            QTRY_COMPARE(label->palette().color(QPalette::WindowText),
                         SystemColors::withOpacity(look.color(QPalette::WindowText), 0.7));
            QCOMPARE(line->color(), SystemColors::red(look));
            QCOMPARE(glyph->palette().color(QPalette::WindowText), SystemColors::grey(look));
            QCOMPARE(panel->color(), SystemColors::withOpacity(SystemColors::blue(look), 0.1));
            QCOMPARE(badge->findChild<QLabel *>(QStringLiteral("badgeText"))->palette().color(QPalette::WindowText),
                     SystemColors::green(look));
            const QColor accent = look.color(QPalette::Highlight);
            QTRY_VERIFY2(button->styleSheet().contains(QStringLiteral("rgba(%1,%2,%3,255)")
                                                       .arg(accent.red())
                                                       .arg(accent.green())
                                                       .arg(accent.blue())),
                     qPrintable(button->styleSheet()));
        }
    }

    // A part moved under a parent with a look of its own takes that look's colours.
    void aMovedPartTakesItsNewParentsLook() {
        QLabel *label = WidgetParts::text(QStringLiteral("text"), Tone::text());
        QWidget lightParent;
        lightParent.setPalette(AppTheme::palette(false));
        label->setParent(&lightParent);
        QCOMPARE(label->palette().color(QPalette::WindowText), AppTheme::palette(false).color(QPalette::WindowText));
        QWidget darkParent;
        darkParent.setPalette(AppTheme::palette(true));
        label->setParent(&darkParent);
        QCOMPARE(label->palette().color(QPalette::WindowText), AppTheme::palette(true).color(QPalette::WindowText));
    }

    // Palette events that change nothing (the application's palette set again reaches every
    // widget) leave the colours as they are; a changed palette, or a new rule, applies again.
    void onlyAChangedPaletteAppliesAgain() {
        QWidget parent;
        auto *child = new QWidget(&parent);
        int runs = 0;
        Tones::follow(*child, "count", [&runs](const QPalette &) { ++runs; });
        QCOMPARE(runs, 1);

        AppTheme::apply(false);
        QCoreApplication::sendPostedEvents();
        parent.setPalette(AppTheme::palette(false));
        QCOMPARE(runs, 1);

        parent.setPalette(AppTheme::palette(true));
        QCOMPARE(runs, 2);
        Tones::follow(*child, "count", [&runs](const QPalette &) { runs += 10; });
        QCOMPARE(runs, 12);
    }
};

QTEST_MAIN(TestTone)
#include "test_tone.moc"
