/*
 * Keeps a label's text, accessible name and visibility in step by changing them together in
 * setMessage; calling setText directly would leave the other two as they were.
 */
#include "widgets/failure_line.h"

#include "widgets/tone.h"

namespace zazo {

FailureLine::FailureLine(QWidget *parent) : QLabel(parent) {
    setObjectName(QStringLiteral("failureLine"));
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = this->font();
    font.setWeight(QFont::DemiBold);
    setFont(font);
    Tones::setColor(*this, Tone::red());
    setVisible(false);
}

void FailureLine::setMessage(const QString &message) {
    setText(message);
    setAccessibleName(message);
    setVisible(!message.isEmpty());
}

void FailureLine::clear() { setMessage(QString()); }

} // namespace zazo
