#pragma once

#include <QLabel>

namespace zazo {

// One line telling that an action the user started did not fully succeed ("Could not remove
// 1 of 3 items."), in system red. Hidden while it has nothing to say; it keeps its text until
// told otherwise, so whatever the owner redraws meanwhile does not lose the news.
class FailureLine : public QLabel {
    Q_OBJECT
public:
    explicit FailureLine(QWidget *parent = nullptr);

    // Shows `message`; an empty one hides the line.
    void setMessage(const QString &message);
    void clear();
};

} // namespace zazo
