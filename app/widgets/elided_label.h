#pragma once

#include "widgets/tone.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace zazo {

// One line of text that is cut with an ellipsis when its width runs short, instead of
// pushing its neighbours out of the row. It asks for its full width but accepts much less.
// With more than one line allowed, the text wraps (anywhere, for paths) and only the last
// allowed line is cut. The accessible name is always the full text.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return text_; }
    // The text as it is drawn at the current width, lines joined by "\n".
    QString elidedText() const;

    void setMaximumLines(int lines);
    // Where a single line is cut: at its end (the default) or, for paths, in its middle.
    void setElideMode(Qt::TextElideMode mode);

    // Text tone, resolved from the palette when drawn; the palette's text by default.
    void setTone(Tone tone);
    // The colour the text is drawn in now.
    QColor color() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return maxLines_ > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The drawn lines at `width`: at most maxLines_, the last one elided when text remains.
    QStringList linesFor(int width) const;

    QString text_;
    Tone tone_;
    int maxLines_ = 1;
    Qt::TextElideMode elideMode_ = Qt::ElideRight;
};

} // namespace zazo
