#include "widgets/failure_line.h"

#include "widgets/system_colors.h"

#include <QEvent>

namespace zazo {

FailureLine::FailureLine(QWidget *parent) : QLabel(parent) {
    setObjectName(QStringLiteral("failureLine"));
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = this->font();
    font.setWeight(QFont::DemiBold);
    setFont(font);
    applyColor();
    setVisible(false);
}

void FailureLine::setMessage(const QString &message) {
    setText(message);
    setAccessibleName(message);
    setVisible(!message.isEmpty());
}

void FailureLine::clear() { setMessage(QString()); }

void FailureLine::changeEvent(QEvent *event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) applyColor();
}

void FailureLine::applyColor() {
    const QColor red = SystemColors::red(palette());
    if (palette().color(QPalette::WindowText) == red) return; // setPalette below comes back here
    QPalette p = palette();
    p.setColor(QPalette::WindowText, red);
    setPalette(p);
}

} // namespace zazo
