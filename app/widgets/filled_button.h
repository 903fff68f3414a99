#pragma once

#include <QColor>
#include <QPalette>
#include <QPushButton>

namespace zazo {

// A push button filled with one of the system colours, with white bold text (and an
// optional icon glyph before it): the prominent action of a card or an alert. It paints
// itself at every repaint from its palette, so it follows light and dark appearance.
class FilledButton : public QPushButton {
    Q_OBJECT
public:
    using ColorOf = QColor (*)(const QPalette &);

    FilledButton(const QString &text, ColorOf fill, QWidget *parent = nullptr);

    // A MaterialIcon codepoint drawn in white before the text; 0 for none.
    void setGlyph(char16_t glyph);
    QColor fillColor() const { return fill_(palette()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int glyphSize() const;

    ColorOf fill_;
    char16_t glyph_ = 0;
};

} // namespace zazo
