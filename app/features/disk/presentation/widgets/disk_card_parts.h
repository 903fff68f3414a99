#pragma once

class QPushButton;

namespace zazo {

// What only the disk cards draw; the shared building blocks are in widgets/widget_parts.h.
namespace DiskCardParts {
// "Tentar Novamente"; small for the device list, regular for the main-disk card.
QPushButton *retryButton(bool small);
} // namespace DiskCardParts

} // namespace zazo
