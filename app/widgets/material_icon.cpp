/*
 * Draws single characters of an icon font as text, either directly on a painter or behind a QIcon.
 * An icon carries an engine that holds a codepoint and optional colours rather than pixels; each
 * paint picks the colour for the mode and goes through the same free paint function. The font
 * family is looked up once and shared by every call.
 */
#include "widgets/material_icon.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIconEngine>
#include <QPalette>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStringList>

namespace zazo::MaterialIcon {

QString glyph(char16_t codepoint) { return QString(QChar(codepoint)); }

QFont font(int pixelSize) {
    static const QString family = [] {
        // Registered from the resource's bytes in place (stored uncompressed for this): by its
        // file name, the font database and then the font engine would each read a copy.
        const QResource resource(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        // A failed registration gives id -1, which has no families, so the fixed family name below
        // is used instead.
        const int id = QFontDatabase::addApplicationFontFromData(resource.uncompressedData());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    QFont result(family);
    result.setPixelSize(pixelSize);
    return result;
}

void paint(QPainter &painter, const QRect &area, char16_t codepoint, const QColor &color) {
    painter.save();
    // The shorter side sets the glyph's size, so it fits both ways: a 24 by 16 area gets a
    // 16-pixel font.
    painter.setFont(font(std::min(area.width(), area.height())));
    painter.setPen(color);
    painter.drawText(area, Qt::AlignCenter, glyph(codepoint));
    painter.restore();
}

namespace {
class GlyphIconEngine final : public QIconEngine {
public:
    GlyphIconEngine(char16_t codepoint, std::optional<QColor> color, std::optional<QColor> selected)
        : codepoint_(codepoint), color_(color), selected_(selected) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
        const QPalette palette = QApplication::palette();
        // A given selection colour wins in the selected mode, then the fixed colour in whatever
        // mode, then the palette. With only the fixed colour given, a selected icon therefore
        // keeps it.
        QColor color = mode == QIcon::Selected && selected_ ? *selected_
                       : color_                             ? *color_
                                                            : palette.color(mode == QIcon::Selected ? QPalette::HighlightedText
                                                                                                   : QPalette::WindowText);
        // This replaces the colour's alpha rather than scaling it, so a half-transparent colour
        // also ends at 0.3.
        if (mode == QIcon::Disabled) color.setAlphaF(0.3);
        MaterialIcon::paint(*painter, rect, codepoint_, color);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap result(size);
        // A new pixmap's contents are undefined, and the glyph covers only part of it.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return result;
    }

    QIconEngine *clone() const override { return new GlyphIconEngine(codepoint_, color_, selected_); }
    QString key() const override { return QStringLiteral("zazo.glyph"); }
    // The codepoint in hex, so a test can tell which glyph an icon shows (QIcon::name()).
    QString iconName() override { return QString::number(codepoint_, 16); }

private:
    char16_t codepoint_;
    std::optional<QColor> color_;
    std::optional<QColor> selected_;
};
} // namespace

QIcon icon(char16_t codepoint, std::optional<QColor> color, std::optional<QColor> selectedColor) {
    // QIcon takes ownership of the engine.
    return QIcon(new GlyphIconEngine(codepoint, color, selectedColor));
}

} // namespace zazo::MaterialIcon
