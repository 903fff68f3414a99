#include "widgets/material_icon.h"

#include <QFontDatabase>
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

} // namespace zazo::MaterialIcon
