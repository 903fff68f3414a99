#pragma once

#include "widgets/card_frame.h"

#include <QString>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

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
    // Whether the button sits under the texts, as it does when the card is too narrow for
    // both side by side.
    bool buttonBelow() const;

    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void removeRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButton();

    QPushButton *removeButton_ = nullptr;
    QHBoxLayout *top_ = nullptr;
    QVBoxLayout *column_ = nullptr;
};

} // namespace zazo
