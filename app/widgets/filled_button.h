#pragma once

#include "widgets/tone.h"

#include <QColor>
#include <QPalette>
#include <QPushButton>

namespace zazo {

// A push button filled with a tone, with white bold text (and an optional icon glyph before
// it): the prominent action of a card or an alert. The tone is resolved at every repaint, so
// it follows light and dark appearance.
class FilledButton : public QPushButton {
    Q_OBJECT
public:
    FilledButton(const QString &text, Tone fill, QWidget *parent = nullptr);

    // A MaterialIcon codepoint drawn in white before the text; 0 for none.
    void setGlyph(char16_t glyph);
    QColor fillColor() const { return fill_.resolve(palette()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int glyphSize() const;

    Tone fill_;
    char16_t glyph_ = 0;
};

} // namespace zazo
