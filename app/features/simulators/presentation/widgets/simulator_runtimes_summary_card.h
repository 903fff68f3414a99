#pragma once

#include "widgets/card_frame.h"

#include <QString>

class QPushButton;

namespace zazo {

// The head of the runtime list: how many runtimes are installed and the space they take,
// and, once some are ticked, their size and the button that removes them.
class SimulatorRuntimesSummaryCard : public CardFrame {
    Q_OBJECT
public:
    struct Figures {
        int installed = 0;
        QString totalSize;
        int selected = 0;
        QString selectedSize;
    };

    explicit SimulatorRuntimesSummaryCard(const Figures &figures, QWidget *parent = nullptr);

    QPushButton *removeButton() const { return removeButton_; }

Q_SIGNALS:
    void removeRequested();

private:
    QPushButton *removeButton_ = nullptr;
};

} // namespace zazo
