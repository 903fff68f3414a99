// Draws the application icon at every size a macOS iconset holds, with the brand icon's own
// painter, into the folder given: render_iconset <folder>. The build runs it; iconutil turns
// the folder into the bundle's .icns, and on Linux the 256-pixel image is the window icon.

#include "widgets/corvane_icon.h"
#include "widgets/system_colors.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_iconset <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "render_iconset: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const int points : {16, 32, 128, 256, 512}) {
        for (const int scale : {1, 2}) {
            const int pixels = points * scale;
            QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                // The element's square is the whole image; without a badge the head fills
                // its middle, as in the sidebar and the About box.
                zazo::CorvaneIcon::paintElement(painter, QPointF(0, 0), pixels / 1.3, zazo::SystemColors::kSystemOrange, {});
            }
            const QString name = scale == 1 ? QStringLiteral("icon_%1x%1.png").arg(points)
                                            : QStringLiteral("icon_%1x%1@2x.png").arg(points);
            if (!image.save(folder.filePath(name), "PNG")) {
                std::fprintf(stderr, "render_iconset: cannot write %s\n", qPrintable(folder.filePath(name)));
                return 1;
            }
        }
    }
    return 0;
}
