#include "widgets/material_icon.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace zazo::MaterialIcon {

QString glyph(char16_t codepoint) { return QString(QChar(codepoint)); }

QFont font(int pixelSize) {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    QFont result(family);
    result.setPixelSize(pixelSize);
    return result;
}

QIcon icon(char16_t codepoint, int pixelSize, const QColor &color) {
    constexpr int kScale = 2;
    QPixmap pixmap(pixelSize * kScale, pixelSize * kScale);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font(pixelSize * kScale));
        painter.setPen(color);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph(codepoint));
    }
    pixmap.setDevicePixelRatio(kScale);
    return QIcon(pixmap);
}

} // namespace zazo::MaterialIcon
