#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace zazo {

class ElidedLabel;
class ProgressCircle;

// Small building blocks that the cards and pages draw with, so they look alike.
namespace WidgetParts {
// A label in the given colour; `pointDelta` enlarges (or shrinks) the inherited font.
QLabel *text(const QString &text, const QColor &color, QFont::Weight weight = QFont::Normal, qreal pointDelta = 0);
// The same look as text(), on a single line that is cut with an ellipsis when room runs short.
ElidedLabel *elidedText(const QString &text, const QColor &color, QFont::Weight weight = QFont::Normal,
                        qreal pointDelta = 0);
// A Material icon glyph in the given colour, `pixelSize` high. The glyph itself is a
// private-use character, so assistive technology hears `meaning` instead.
QLabel *icon(char16_t codepoint, int pixelSize, const QColor &color, const QString &meaning);
// An icon centred on a rounded square of `background`, `side` points wide.
// `cornerRadius` below 0 means a quarter of the side; half the side makes a circle.
QWidget *iconSquare(char16_t codepoint, int iconSize, const QColor &iconColor, const QColor &background, int side,
                    const QString &meaning, qreal cornerRadius = -1);
// A centred progress circle ("progressCircle") with some room around it.
QWidget *loading(int diameter = 28);
// Push buttons in the Mac's control sizes. With a valid `fill` the button is that colour with
// `label` text (dimmed while disabled); without one it has the default (secondary) look.
enum class ButtonSize { small, regular, large };
QPushButton *pushButton(const QString &text, ButtonSize size = ButtonSize::regular, const QColor &fill = {},
                        const QColor &label = {});
// Recolours a button made by pushButton(), as after a light/dark switch or a change of role.
void setButtonFill(QPushButton &button, const QColor &fill, const QColor &label);
// The small circle beside a header's refresh control while a refresh runs and the old
// content stays on screen, so a press is seen to register ("workingIndicator", "Atualizando").
ProgressCircle *workingIndicator();
// "Tentar Novamente"; small inside a card's list, regular on a card or page.
QPushButton *retryButton(bool small);
// A page's centred "nothing here" state: an icon in system grey, a bold heading and a dimmed
// line under it ("emptyState", "emptyIcon", "emptyTitle", "emptySubtitle"). `style` gives the
// palette the colours come from.
QWidget *emptyState(const QWidget &style, char16_t iconCodepoint, int iconSize, const QString &iconMeaning,
                    const QString &title, const QString &subtitle);
// A page's centred error state: optionally a red error icon, the message ("errorText",
// selectable) and "Tentar Novamente", which calls `onRetry` ("errorState").
QWidget *errorState(const QWidget &style, const QString &message, bool withIcon, std::function<void()> onRetry);
// A push button of the large size that a card's main action uses.
QPushButton *largeButton(const QString &text);
// Puts `next` where `current` was. The old content leaves the widget tree at once, so that
// nothing finds the previous state, and is deleted once control is back in the event loop.
void replaceContent(QVBoxLayout &layout, QPointer<QWidget> &current, QWidget *next);
// The colour of dividers and bar tracks, before its opacity is applied.
QColor dividerColor(const QWidget &widget);
QColor textColor(const QWidget &widget, double opacity = 1.0);
// The same for painting code that has a palette rather than a widget (item delegates).
QColor textColor(const QPalette &palette, double opacity = 1.0);
// `base` with the given weight, enlarged (or shrunk) by `pointDelta`: the fonts of text().
QFont adjustedFont(QFont base, QFont::Weight weight, qreal pointDelta = 0);
} // namespace WidgetParts

} // namespace zazo
