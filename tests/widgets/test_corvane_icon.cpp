/*
 * Paints CorvaneIcon into images and reads pixels back to check its cut-outs, its colours and its
 * badge. render() draws the element at a fixed place and size, headPoint() turns fractions of the
 * head into pixels of that image, and near() and countPixels() judge what was painted. The badge
 * tests compare the painting with what badgeRect() and badgeTextColor() report. The later tests
 * use the widget itself for its size, accessible names, centring and the badge that hangs outside
 * its square.
 */
#include "widgets/corvane_icon.h"
#include "widgets/dog_icon_painter.h"
#include "widgets/system_colors.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

using namespace zazo;

namespace {

constexpr double kSize = 100;
// The offset leaves room around the element. It covers 20 to 150 in the 200 pixel image, and the
// badge reaches down to 20 + 148 = 168, so its shadow fits as well.
const QPointF kOrigin(20, 20);

// The element painted at size 100 with its outer square at (20, 20): the head's square then
// starts at (35, 35), so a point (fx, fy) of the head canvas lies at 35 + 100 × f.
QImage render(QColor background, QColor color, const QString &label) {
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    CorvaneIcon::paintElement(painter, kOrigin, kSize, color, label);
    return image;
}

// The head is centred in a square 1.3 times its size, which leaves (1.3 - 1) / 2 = 0.15 on each
// side. For example, (0.50, 0.30) becomes pixel (85, 65).
QPoint headPoint(double fx, double fy) {
    return QPoint(qRound(kOrigin.x() + 0.15 * kSize + fx * kSize), qRound(kOrigin.y() + 0.15 * kSize + fy * kSize));
}

// Compares red, green and blue but not alpha, which is enough on the opaque backgrounds used here.
// The default tolerance absorbs rounding from blending.
bool near(QColor a, QColor b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// QRect::bottom() and right() name the last pixel inside, hence the inclusive loops; an empty area
// counts 0. The area is in image pixels and must lie within the image.
int countPixels(const QImage &image, const QRect &area, const std::function<bool(QColor)> &match) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(image.pixelColor(x, y))) ++count;
    return count;
}

} // namespace

class TestCorvaneIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cutOutsShowTheBackground_data() {
        QTest::addColumn<QColor>("background");
        // Three different backgrounds are needed because cut-outs painted in a fixed colour could
        // match one of them by chance.
        QTest::newRow("light background") << QColor(Qt::white);
        QTest::newRow("dark background") << QColor(0x1E, 0x1E, 0x1E);
        QTest::newRow("coloured background") << QColor(0x20, 0x60, 0x30);
    }
    void cutOutsShowTheBackground() {
        QFETCH(QColor, background);
        const QColor orange = SystemColors::kSystemOrange;
        const QImage image = render(background, orange, QString());

        // Eyes, nose and blaze show what lies behind the icon, not paint of any colour.
        for (const QPoint p : {headPoint(0.35, 0.45), headPoint(0.65, 0.45), headPoint(0.50, 0.78),
                               headPoint(0.50, 0.30)})
            QVERIFY2(near(image.pixelColor(p), background),
                     qPrintable(QStringLiteral("cut-out at %1,%2 is %3").arg(p.x()).arg(p.y()).arg(image.pixelColor(p).name())));
        // The head around them is painted in the icon's colour.
        for (const QPoint p : {headPoint(0.25, 0.60), headPoint(0.50, 0.88), headPoint(0.75, 0.40),
                               headPoint(0.20, 0.35), headPoint(0.50, 0.65)})
            QVERIFY2(near(image.pixelColor(p), orange),
                     qPrintable(QStringLiteral("head at %1,%2 is %3").arg(p.x()).arg(p.y()).arg(image.pixelColor(p).name())));
        // Between the ears and outside the outline nothing is painted.
        for (const QPoint p : {headPoint(0.50, 0.10), headPoint(0.02, 0.80), headPoint(0.98, 0.20)})
            QVERIFY(near(image.pixelColor(p), background));
    }

    void emptyLabelDrawsNoBadge() {
        const QColor background(0x30, 0x30, 0x30);
        const QImage none = render(background, SystemColors::kSystemOrange, QString());
        const QImage empty = render(background, SystemColors::kSystemOrange, QStringLiteral(""));
        QCOMPARE(empty, none);
        // Where the badge would be (and its shadow), nothing at all is painted.
        const QRect badgeArea = CorvaneIcon::badgeRect(kSize, QStringLiteral("ZAZO"))
                                    .translated(kOrigin)
                                    .toAlignedRect()
                                    .adjusted(0, 0, 0, 6)
                                    .intersected(QRect(0, 0, 200, 200));
        // Starts at the element's lower edge, y = 20 + 130 = 150, because higher up the head's own
        // paint would be counted.
        const QRect belowHead(badgeArea.left(), int(kOrigin.y() + 1.3 * kSize), badgeArea.width(),
                              badgeArea.bottom() - int(kOrigin.y() + 1.3 * kSize));
        // Zero tolerance makes even a faint trace of shadow count.
        QCOMPARE(countPixels(empty, belowHead, [&](QColor c) { return !near(c, background, 0); }), 0);
        // With a label, that place holds the badge.
        const QImage badged = render(background, SystemColors::kSystemOrange, QStringLiteral("ZAZO"));
        QVERIFY(countPixels(badged, belowHead, [&](QColor c) { return near(c, SystemColors::kSystemOrange); }) > 50);
    }

    void badgeGeometryFollowsTheSize() {
        const QRectF badge = CorvaneIcon::badgeRect(kSize, QStringLiteral("ZAZO"));
        // At size 100 the right edge is 135, the bottom 148 and the height 34. The badge thus
        // begins at 114, overlaps the lowest 16 units of the 130 square and hangs 18 below it.
        QCOMPARE(badge.right(), 1.3 * kSize + 0.05 * kSize);
        QCOMPARE(badge.bottom(), 1.3 * kSize + 0.18 * kSize);
        QCOMPARE(badge.height(), 0.28 * kSize + 2 * 0.03 * kSize);
        QVERIFY(badge.width() > 2 * 0.12 * kSize);
        QVERIFY(CorvaneIcon::badgeRect(kSize, QString()).isEmpty());

        // The painted badge fills exactly that rectangle: orange just inside its left and
        // right edges, background just outside.
        const QColor grey(0x80, 0x80, 0x80);
        const QImage image = render(grey, SystemColors::kSystemOrange, QStringLiteral("ZAZO"));
        const QRectF placed = badge.translated(kOrigin);
        const int midY = qRound(placed.center().y());
        // Both samples are the third pixel inward, clear of the blended edge: the left edge's
        // pixels run L, L+1, L+2, while QRectF::right() lies just past the last pixel, so that
        // side runs R-1, R-2, R-3.
        QVERIFY(near(image.pixelColor(qRound(placed.left()) + 2, midY), SystemColors::kSystemOrange));
        QVERIFY(near(image.pixelColor(qRound(placed.right()) - 3, midY), SystemColors::kSystemOrange));
        // Outside, the test asks only for a colour that is not orange, since a shadow may darken
        // the grey there.
        QVERIFY(!near(image.pixelColor(qRound(placed.left()) - 2, midY), SystemColors::kSystemOrange, 20));
        QVERIFY(!near(image.pixelColor(qRound(placed.right()) + 2, midY), SystemColors::kSystemOrange, 20));
    }

    void badgeTextContrastsWithItsColour_data() {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("textColor");
        QTest::newRow("white badge, black text") << QColor(Qt::white) << QColor(Qt::black);
        // Orange has a relative luminance of about 0.43 and still takes white text, while the
        // yellow below, at about 0.81, takes black. A luminance limit for black text would have to
        // lie between the two.
        QTest::newRow("system orange badge, white text") << SystemColors::kSystemOrange << QColor(Qt::white);
        QTest::newRow("yellow badge, black text") << QColor(0xFF, 0xEB, 0x3B) << QColor(Qt::black);
    }
    void badgeTextContrastsWithItsColour() {
        QFETCH(QColor, color);
        QFETCH(QColor, textColor);
        QCOMPARE(CorvaneIcon::badgeTextColor(color), textColor);

        const QImage image = render(QColor(0x80, 0x80, 0x80), color, QStringLiteral("ZAZO"));
        const QRect inner = CorvaneIcon::badgeRect(kSize, QStringLiteral("ZAZO")).translated(kOrigin).toAlignedRect().adjusted(3, 2, -3, -2);
        auto isText = [&](QColor c) { return near(c, textColor, 40); };
        auto isOtherText = [&](QColor c) { return near(c, textColor == Qt::black ? QColor(Qt::white) : QColor(Qt::black), 40); };
        QVERIFY2(countPixels(image, inner, isText) > 20, "the label is drawn in the contrasting colour");
        // On a white badge the other text colour is the fill itself, so each fill pixel would be
        // counted; that row is left out.
        if (!near(color, Qt::white, 40)) QCOMPARE(countPixels(image, inner, isOtherText), 0);
    }

    void luminanceOfSystemOrange() {
        QVERIFY(std::abs(CorvaneIcon::relativeLuminance(SystemColors::kSystemOrange) - 0.43) < 0.01);
        QCOMPARE(CorvaneIcon::relativeLuminance(Qt::white), 1.0);
    }

    void widgetTakesOnePointThreeTimesItsSize() {
        CorvaneIcon icon(24, SystemColors::kSystemOrange);
        // 1.3 × 24 = 31.2, and the hint rounds up to 32 because 31 would cut off the last
        // fraction.
        QCOMPARE(icon.elementSize(), QSizeF(31.2, 31.2));
        QCOMPARE(icon.sizeHint(), QSize(32, 32));
        QCOMPARE(icon.accessibleName(), QStringLiteral("Corvane Zazo"));
    }

    // The icon reads as the brand, and the badge overlay (which paints the words) as its text.
    void accessibleNames() {
        QWidget host;
        auto *icon = new CorvaneIcon(26, SystemColors::kSystemOrange, QStringLiteral("ZAZO"), &host);
        QCOMPARE(icon->accessibleName(), QStringLiteral("Corvane Zazo"));
        QCOMPARE(icon->accessibleDescription(), QStringLiteral("ZAZO"));
        // The host is never shown, so the overlay must exist as soon as the icon is constructed.
        // Comparing the whole list also shows that just one other widget was added.
        QStringList overlayNames;
        for (QWidget *child : host.findChildren<QWidget *>())
            if (child != icon) overlayNames << child->accessibleName();
        QCOMPARE(overlayNames, QStringList{QStringLiteral("ZAZO")});
    }

    void headIsCentredInTheElement() {
        // Painted by the widget itself, the head's painted extent sits in the middle of the
        // 1.3 × size square: equal margins left and right.
        CorvaneIcon icon(100, Qt::black);
        icon.resize(icon.sizeHint());
        QImage image(icon.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        icon.render(&image);
        // These start values make the check below fail if no dark pixel is found, instead of
        // reporting a false extent.
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).lightness() < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(right > left);
        // The right margin is width - 1 - right. Ears from 0.10 to 0.90 of a head that starts at
        // 15 cover pixels 25 to 104 of 130, which gives margins of 25 and 25 and a width of 80.
        QVERIFY2(std::abs(left - (image.width() - 1 - right)) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(left).arg(right)));
        QVERIFY(right - left + 1 >= 80); // the ears reach out to 0.10 and 0.90 of the head
    }

    void badgeHangsOverTheCornerOnItsParent() {
        // In a window the badge is not cut at the icon's edge: it reaches below and to the
        // right of the element's square.
        QWidget window;
        window.setAutoFillBackground(true);
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, QColor(0x1E, 0x1E, 0x1E));
        window.setPalette(pal);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(40, 40, 40, 40);
        auto *icon = new CorvaneIcon(88, SystemColors::kSystemOrange, QStringLiteral("ZAZO"), &window);
        layout->addWidget(icon, 0, Qt::AlignLeft | Qt::AlignTop);
        window.resize(260, 260);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage shot = window.grab().toImage();
        // The grabbed image is in device pixels while widget geometry is logical, so on a scaled
        // display the area must be multiplied before counting.
        const qreal ratio = shot.devicePixelRatio();
        const QRect iconRect = icon->geometry();
        // The badge hangs 0.18 × 88, about 15.8 pixels, below the square, so a strip 12 high that
        // skips the first row stays within it.
        const QRect belowIcon(iconRect.left(), iconRect.bottom() + 2, iconRect.width() + 10, 12);
        const int orangeBelow = countPixels(shot, QRect(belowIcon.topLeft() * ratio, belowIcon.size() * ratio),
                                            [](QColor c) { return near(c, SystemColors::kSystemOrange, 6); });
        QVERIFY2(orangeBelow > 50, "the badge shows below the icon's square");

        // Hiding the icon hides its badge too.
        icon->hide();
        // A child of the icon would be clipped to the icon's square, so the badge has to be a
        // separate widget on the parent, and hiding the icon must be passed on to it.
        const QImage hidden = window.grab().toImage();
        QCOMPARE(countPixels(hidden, QRect(QPoint(0, 0), hidden.size()),
                             [](QColor c) { return near(c, SystemColors::kSystemOrange, 6); }),
                 0);
    }
};

QTEST_MAIN(TestCorvaneIcon)
#include "test_corvane_icon.moc"
