#pragma once

#include "widgets/card_frame.h"

class QLabel;
class QPushButton;

namespace zazo {

class Consumer;
class FailureLine;
class ProgressCircle;
class ProviderContainer;

// The overview's Trash row: "Lixeira" with its size and "Esvaziar Lixeira", "Lixeira vazia"
// without a button, or why the Trash cannot be read (the button stays: Finder may read it).
// Watches trashContentsProvider and trashEmptyProvider.
class TrashRowWidget : public CardFrame {
    Q_OBJECT
public:
    explicit TrashRowWidget(ProviderContainer &container, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }
    QLabel *sizeLabel() const { return size_; }
    QPushButton *emptyButton() const { return empty_; }
    FailureLine *failureLine() const { return failure_; }

private:
    void render();

    Consumer *consumer_;
    QLabel *title_;
    QLabel *size_;
    ProgressCircle *working_;
    QPushButton *empty_;
    FailureLine *failure_;
};

} // namespace zazo
