#pragma once

#include "widgets/tone.h"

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
// Colours are tones: resolved from the palette the part is drawn with, again after every
// light/dark switch, so a part never keeps the other appearance's colour.
// A label in the given tone; `pointDelta` enlarges (or shrinks) the inherited font.
QLabel *text(const QString &text, Tone tone = {}, QFont::Weight weight = QFont::Normal, qreal pointDelta = 0);
// Gives a label (made here or not) another tone.
void setTone(QWidget &label, Tone tone);
// The same look as text(), on a single line that is cut with an ellipsis when room runs short.
ElidedLabel *elidedText(const QString &text, Tone tone = {}, QFont::Weight weight = QFont::Normal,
                        qreal pointDelta = 0);
// A Material icon glyph in the given tone, `pixelSize` high. The glyph itself is a
// private-use character, so assistive technology hears `meaning` instead.
QLabel *icon(char16_t codepoint, int pixelSize, Tone tone, const QString &meaning);
// An icon centred on a rounded square of `background`, `side` points wide.
// `cornerRadius` below 0 means a quarter of the side; half the side makes a circle.
QWidget *iconSquare(char16_t codepoint, int iconSize, Tone iconTone, Tone background, int side,
                    const QString &meaning, qreal cornerRadius = -1);
// A centred progress circle ("progressCircle") with some room around it.
QWidget *loading(int diameter = 28);
// Push buttons in the Mac's control sizes. With a `fill` the button is that tone with `label`
// text (white when none is given; dimmed while disabled); without one it has the default
// (secondary) look.
enum class ButtonSize { small, regular, large };
QPushButton *pushButton(const QString &text, ButtonSize size = ButtonSize::regular, Tone fill = Tone::none(),
                        Tone label = Tone::none());
// Gives a button made by pushButton() another fill, as when its role changes.
void setButtonFill(QPushButton &button, Tone fill, Tone label = Tone::none());
// The small circle beside a header's refresh control while a refresh runs and the old
// content stays on screen, so a press is seen to register ("workingIndicator", "Atualizando").
ProgressCircle *workingIndicator();
// "Tentar Novamente"; small inside a card's list, regular on a card or page.
QPushButton *retryButton(bool small);
// A page's centred "nothing here" state: an icon in system grey, a bold heading and a dimmed
// line under it ("emptyState", "emptyIcon", "emptyTitle", "emptySubtitle").
QWidget *emptyState(char16_t iconCodepoint, int iconSize, const QString &iconMeaning, const QString &title,
                    const QString &subtitle);
// A page's centred error state: optionally a red error icon, the message ("errorText",
// selectable) and "Tentar Novamente", which calls `onRetry` ("errorState").
QWidget *errorState(const QString &message, bool withIcon, std::function<void()> onRetry);
// A page body's error line: red, centred, wrapping and selectable, with room around it
// ("errorText"); the page sets its text.
QLabel *bodyErrorText();
// A push button of the large size that a card's main action uses.
QPushButton *largeButton(const QString &text);
// Puts `next` where `current` was. The old content leaves the widget tree at once, so that
// nothing finds the previous state, and is deleted once control is back in the event loop.
void replaceContent(QVBoxLayout &layout, QPointer<QWidget> &current, QWidget *next);
// `base` with the given weight, enlarged (or shrunk) by `pointDelta`: the fonts of text().
QFont adjustedFont(QFont base, QFont::Weight weight, qreal pointDelta = 0);
} // namespace WidgetParts

} // namespace zazo
