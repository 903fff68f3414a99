/*
 * Builds labels, icons, buttons and whole page states. The widgets are created without a parent,
 * so the caller takes ownership by adding them to a layout or giving them a parent. Larger parts
 * are put together from smaller ones: the empty and error states use icon() and text(), and
 * pushButton() leaves heights, padding and colours to setButtonFill(), which reads back the size
 * stored on the button. replaceContent() swaps one finished part for another.
 */
#include "widgets/widget_parts.h"

#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/progress_circle.h"
#include "widgets/system_colors.h"
#include "widgets/tinted_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zazo::WidgetParts {

// A font set in pixels reports a point size of -1, so only its weight changes; 13 points with a
// delta of 3 gives 16.
QFont adjustedFont(QFont base, QFont::Weight weight, qreal pointDelta) {
    base.setWeight(weight);
    if (pointDelta != 0 && base.pointSizeF() > 0) base.setPointSizeF(base.pointSizeF() + pointDelta);
    return base;
}

namespace {
void applyWeight(QWidget &widget, QFont::Weight weight, qreal pointDelta) {
    widget.setFont(adjustedFont(widget.font(), weight, pointDelta));
}
} // namespace

QLabel *text(const QString &text, Tone tone, QFont::Weight weight, qreal pointDelta) {
    auto *label = new QLabel(text);
    applyWeight(*label, weight, pointDelta);
    setTone(*label, tone);
    return label;
}

void setTone(QWidget &label, Tone tone) {
    // ElidedLabel takes its tone through its own setter; other widgets go through
    // Tones::setColor().
    if (auto *elided = qobject_cast<ElidedLabel *>(&label)) elided->setTone(tone);
    else Tones::setColor(label, tone);
}

ElidedLabel *elidedText(const QString &text, Tone tone, QFont::Weight weight, qreal pointDelta) {
    auto *label = new ElidedLabel(text);
    applyWeight(*label, weight, pointDelta);
    label->setTone(tone);
    return label;
}

QLabel *icon(char16_t codepoint, int pixelSize, Tone tone, const QString &meaning) {
    auto *label = new QLabel(MaterialIcon::glyph(codepoint));
    label->setFont(MaterialIcon::font(pixelSize));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(pixelSize, pixelSize);
    label->setAccessibleName(meaning);
    Tones::setColor(*label, tone);
    return label;
}

QWidget *iconSquare(char16_t codepoint, int iconSize, Tone iconTone, Tone background, int side,
                    const QString &meaning, qreal cornerRadius) {
    // Dividing by 4.0 keeps fractions: a side of 30 gives a radius of 7.5.
    auto *square = new TintedPanel(background, cornerRadius < 0 ? side / 4.0 : cornerRadius);
    square->setFixedSize(side, side);
    auto *layout = new QHBoxLayout(square);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(icon(codepoint, iconSize, iconTone, meaning), 0, Qt::AlignCenter);
    return square;
}

QWidget *loading(int diameter) {
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 24, 0, 24);
    auto *circle = new ProgressCircle(diameter);
    circle->setObjectName(QStringLiteral("progressCircle"));
    layout->addWidget(circle, 0, Qt::AlignCenter);
    return box;
}

QPushButton *pushButton(const QString &text, ButtonSize size, Tone fill, Tone label) {
    auto *button = new QPushButton(text);
    // Kept on the button for setButtonFill(), which may be called again much later. A button
    // without the property reads as 0, which is ButtonSize::small.
    button->setProperty("zazoButtonSize", static_cast<int>(size));
    QFont font = button->font();
    if (font.pointSizeF() > 0) {
        if (size == ButtonSize::small) font.setPointSizeF(font.pointSizeF() - 1);
        if (size == ButtonSize::large) font.setPointSizeF(font.pointSizeF() + 1);
    }
    // Set before the fill, whose handler measures the text in the button's font.
    button->setFont(font);
    if (size == ButtonSize::small) button->setAttribute(Qt::WA_MacSmallSize);
    setButtonFill(*button, fill, label);
    return button;
}

void setButtonFill(QPushButton &button, Tone fill, Tone label) {
    const auto size = static_cast<ButtonSize>(button.property("zazoButtonSize").toInt());
    const int height = size == ButtonSize::small ? 22 : size == ButtonSize::large ? 34 : 28;
    const int padding = size == ButtonSize::small ? 10 : size == ButtonSize::large ? 18 : 14;
    button.setMinimumHeight(height);
    QPushButton *target = &button;
    // The handler outlives this call, so it captures by value, with the button as a pointer, and
    // resolves the colours from the palette it is handed each time.
    Tones::follow(button, "buttonFill", [target, fill, label, height, padding](const QPalette &palette) {
        const QColor fillColor = fill.resolve(palette);
        QString sheet;
        // Without a valid fill the sheet stays empty, and setting it below takes away the sheet of
        // an earlier fill.
        if (fillColor.isValid()) {
            const auto rgba = [](const QColor &c) {
                // Written with alpha, 0 to 255, so that translucent tones and the dimmed disabled
                // colours keep their opacity.
                return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
            };
            const QColor text = label.isNone() ? QColor(Qt::white) : label.resolve(palette);
            // Each arg() call fills the lowest placeholders still open, so the calls must follow
            // the order %1 to %7. For a regular button %3 is 14 and %4 is 28; the pressed fill is
            // darker(115), its brightness divided by 1.15.
            sheet = QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 6px;"
                                   " padding: 0 %3px; min-height: %4px; }"
                                   " QPushButton:pressed { background-color: %5; }"
                                   " QPushButton:disabled { background-color: %6; color: %7; }"
                                   " QPushButton:focus { outline: none; }")
                        .arg(rgba(fillColor), rgba(text))
                        .arg(padding)
                        .arg(height)
                        .arg(rgba(fillColor.darker(115)), rgba(SystemColors::withOpacity(fillColor, 0.4)),
                             rgba(SystemColors::withOpacity(text, 0.7)));
        }
        // A style sheet set again repolishes the button, which comes back here.
        if (target->styleSheet() != sheet) target->setStyleSheet(sheet);
        // The native Mac button brings its own padding; elsewhere give the text some room.
        if (!fillColor.isValid())
            target->setMinimumWidth(target->fontMetrics().horizontalAdvance(target->text()) + 2 * padding);
    });
}

ProgressCircle *workingIndicator() {
    auto *circle = new ProgressCircle(14);
    circle->setObjectName(QStringLiteral("workingIndicator"));
    circle->setAccessibleName(QStringLiteral("Atualizando"));
    return circle;
}

// Deletion is deferred because the call may come from a signal of the old content, such as a retry
// button's click, and the sender must survive its own handler. `current` is a QPointer, so old
// content destroyed elsewhere reads as null and is skipped. `next` must not be the widget already
// in `current`, which is about to be deleted; it becomes the layout's last item.
void replaceContent(QVBoxLayout &layout, QPointer<QWidget> &current, QWidget *next) {
    if (current) {
        current->hide();
        layout.removeWidget(current);
        current->setParent(nullptr);
        current->deleteLater();
    }
    current = next;
    layout.addWidget(next);
}

namespace {
QLabel *centredLine(QLabel *label, const QString &name) {
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    // Lets a long line wrap instead of widening the page's minimum.
    label->setWordWrap(true);
    return label;
}
} // namespace

QWidget *emptyState(char16_t iconCodepoint, int iconSize, const QString &iconMeaning, const QString &title,
                    const QString &subtitle) {
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("emptyState"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(10);
    // Equal stretches here and at the end hold the content in the vertical middle.
    layout->addStretch(1);
    QLabel *glyph = icon(iconCodepoint, iconSize, Tone::grey(), iconMeaning);
    glyph->setObjectName(QStringLiteral("emptyIcon"));
    layout->addWidget(glyph, 0, Qt::AlignHCenter);
    layout->addWidget(centredLine(text(title, Tone::text(), QFont::Bold, 3), QStringLiteral("emptyTitle")));
    layout->addWidget(centredLine(text(subtitle, Tone::text(0.7)), QStringLiteral("emptySubtitle")));
    layout->addStretch(1);
    return box;
}

QWidget *errorState(const QString &message, bool withIcon, std::function<void()> onRetry) {
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("errorState"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(14);
    layout->addStretch(1);
    if (withIcon)
        layout->addWidget(icon(MaterialIcon::errorIcon, 40, Tone::red(), QStringLiteral("Erro")), 0, Qt::AlignHCenter);
    QLabel *label = centredLine(text(message, Tone::text()), QStringLiteral("errorText"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    QPushButton *retry = retryButton(false);
    // With the button as context, the connection and its stored callback go when the button does.
    QObject::connect(retry, &QPushButton::clicked, retry, std::move(onRetry));
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return box;
}

QLabel *bodyErrorText() {
    QLabel *label = text({}, Tone::red());
    label->setObjectName(QStringLiteral("errorText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContentsMargins(20, 20, 20, 20);
    return label;
}

QPushButton *retryButton(bool small) {
    auto *button = new QPushButton(QStringLiteral("Tentar Novamente"));
    button->setObjectName(QStringLiteral("retryButton"));
    if (small) {
        // The attribute affects only macOS; elsewhere the font is made a point smaller instead.
        button->setAttribute(Qt::WA_MacSmallSize);
#ifndef Q_OS_MACOS
        QFont font = button->font();
        if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() - 1);
        button->setFont(font);
#endif
    }
#ifndef Q_OS_MACOS
    // The native Mac button brings its own padding; elsewhere give the text some room.
    const QSize hint = button->sizeHint();
    // The hint was taken after the font change, so it fits the smaller text. A small button with a
    // hint of 110 by 24 gets at least 122 by 26.
    button->setMinimumSize(hint.width() + (small ? 12 : 20), hint.height() + (small ? 2 : 6));
#endif
    return button;
}

QPushButton *largeButton(const QString &text) {
    auto *button = new QPushButton(text);
#ifdef Q_OS_MACOS
    button->setAttribute(Qt::WA_MacNormalSize);
#else
    const QSize hint = button->sizeHint();
    // More room than a regular retryButton() gets, which adds 20 and 6.
    button->setMinimumSize(hint.width() + 24, hint.height() + 8);
#endif
    return button;
}

} // namespace zazo::WidgetParts
