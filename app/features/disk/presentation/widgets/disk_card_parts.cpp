#include "features/disk/presentation/widgets/disk_card_parts.h"

#include <QPushButton>

namespace zazo::DiskCardParts {

QPushButton *retryButton(bool small) {
    auto *button = new QPushButton(QStringLiteral("Tentar Novamente"));
    button->setObjectName(QStringLiteral("retryButton"));
    if (small) {
        button->setAttribute(Qt::WA_MacSmallSize);
#ifndef Q_OS_MACOS
        QFont font = button->font();
        if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() - 1);
        button->setFont(font);
#endif
    }
#ifndef Q_OS_MACOS
    // The native Mac button brings its own padding; elsewhere give the text some room.
    const QSize hint = button->sizeHint();
    button->setMinimumSize(hint.width() + (small ? 12 : 20), hint.height() + (small ? 2 : 6));
#endif
    return button;
}

} // namespace zazo::DiskCardParts
