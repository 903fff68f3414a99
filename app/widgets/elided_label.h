#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace zazo {

// One line of text that is cut with an ellipsis when its width runs short, instead of
// pushing its neighbours out of the row. It asks for its full width but accepts much less.
// The accessible name is always the full text.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return text_; }
    // The text as it is drawn at the current width.
    QString elidedText() const;

    // Text colour; an invalid colour means the palette's window text.
    void setColor(const QColor &color);
    QColor color() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString text_;
    QColor color_;
};

} // namespace zazo
