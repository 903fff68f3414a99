#pragma once

#include "features/scanner/presentation/providers/delete_progress_notifier.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace zazo {

// What a removal's overlay shows: a bold title, a bar from 0 to 100, optionally
// "<processed> of <total>" and `countSuffix` (" items"), and the percentage.
class DeleteProgressPanel : public QWidget {
    Q_OBJECT
public:
    DeleteProgressPanel(const QString &title, bool showCount, QWidget *parent = nullptr,
                        QString countSuffix = QStringLiteral(" items"));

    void setProgress(const DeleteProgressState &progress);
    // For a run whose title names the step under way.
    void setTitle(const QString &title);
    QLabel *titleText() const { return title_; }

    // processed ÷ total × 100; 0 when there is nothing to handle.
    static double percent(const DeleteProgressState &progress);
    // The percentage with no decimals, rounded (1 of 8 reads "13%").
    static QString percentText(const DeleteProgressState &progress);

    QProgressBar *bar() const { return bar_; }
    QLabel *countText() const { return count_; }
    QLabel *percentLabel() const { return percent_; }

private:
    QLabel *title_;
    QProgressBar *bar_;
    QLabel *count_;
    QLabel *percent_;
    QString countSuffix_;
};

} // namespace zazo
