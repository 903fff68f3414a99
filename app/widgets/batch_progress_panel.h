#pragma once

#include "core/batch/batch_progress.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zazo {

class ElidedLabel;

// What a page's blocking overlay shows while a batch run goes: a title, optionally a
// progress circle, the step under way and "<n> of <total>", a bar, the percentage, and a
// Stop button while the run goes. Each page keeps its own look and words through `Look`.
class BatchProgressPanel : public QWidget {
    Q_OBJECT
public:
    enum class Count {
        none,
        processed, // steps that have ended: "0 of 3" while the first runs
        position,  // the step under way: "1 de 3" while the first runs
    };

    struct Look {
        QString title;
        // When set, the title names the step under way: titleBeforeName + name + titleAfterName.
        QString titleBeforeName;
        QString titleAfterName;
        int titleGrowth = 2; // points added to the bold title
        bool circle = false;
        bool nameLine = false; // the step under way on a line of its own
        int barHeight = 8;
        Count count = Count::none;
        QString countJoin = QStringLiteral(" of ");
        QString countSuffix;
        bool percent = true;
        QString stopText = QStringLiteral("Stop");
    };

    explicit BatchProgressPanel(Look look, QWidget *parent = nullptr);

    void setProgress(const BatchProgressState &progress);

    QLabel *titleText() const { return title_; }
    ElidedLabel *nameLine() const { return name_; }
    QProgressBar *bar() const { return bar_; }
    QLabel *countText() const { return count_; }
    QLabel *percentLabel() const { return percent_; }
    QPushButton *stopButton() const { return stop_; }

    // processed ÷ total × 100; 0 when there is nothing to handle.
    static double percent(const BatchProgressState &progress);
    // The percentage with no decimals, rounded (1 of 8 reads "13%").
    static QString percentText(const BatchProgressState &progress);

Q_SIGNALS:
    // The user pressed Stop.
    void stopRequested();

private:
    Look look_;
    QLabel *title_;
    ElidedLabel *name_ = nullptr;
    QProgressBar *bar_;
    QLabel *count_ = nullptr;
    QLabel *percent_ = nullptr;
    QPushButton *stop_;
};

} // namespace zazo
