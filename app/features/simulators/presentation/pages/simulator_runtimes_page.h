#pragma once

#include "core/batch/batch_report.h"
#include "features/simulators/domain/entities/simulator_runtime_entity.h"
#include "widgets/alert_dialog.h"

#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QScrollArea;
class QVBoxLayout;

namespace zazo {

class BlockingOverlay;
class Consumer;
class PageToolbar;
class ProviderContainer;
class BatchProgressPanel;
class SimulatorRuntimeActions;

// The simulator runtimes section: the installed runtime images with their size, last use
// and state; ticking and removing them after a confirmation; a progress panel over the
// whole page while a removal runs; and a reload every two seconds while the system reports
// a runtime as still being deleted.
class SimulatorRuntimesPage : public QWidget {
    Q_OBJECT
public:
    explicit SimulatorRuntimesPage(ProviderContainer &container, QWidget *parent = nullptr);
    ~SimulatorRuntimesPage() override; // Shown is complete only in the source file

    // Keeps one 2-second reload pending while any runtime of a settled list is deleting,
    // and none otherwise.
    void checkAndSchedulePolling(const SimulatorRuntimeList &runtimes);
    // Asks before removing `runtimes`; a confirmation starts the run without waiting for it.
    void confirmDelete(const SimulatorRuntimeList &runtimes, std::shared_ptr<SimulatorRuntimeActions> actions);

    static QWidget *buildStateBadge(const SimulatorRuntimeEntity &runtime);
    static char16_t getPlatformIcon(const QString &platformIdentifier);
    static QString formatBytes(qint64 bytes);

    bool isPolling() const { return pollTimer_.isActive(); }
    // The confirmation being shown, if any.
    AlertDialog *confirmation() const { return confirmation_; }

private:
    struct Shown; // what the content area was last built from

    void render();
    void renderToolbar(bool busy, bool allSelected, bool reloading);
    QWidget *buildLoading();
    QWidget *buildError(const QString &failureText);
    QWidget *buildEmpty();
    QWidget *buildList(const SimulatorRuntimeList &runtimes, const QSet<QString> &selection,
                       const BatchReport &removal);
    void showContent(QWidget *next, bool scrolling);
    void refresh();
    void toggleAll();
    std::shared_ptr<SimulatorRuntimeActions> actions() const;

    Consumer *consumer_;
    QVBoxLayout *contentLayout_;
    QPointer<QWidget> content_;
    QPointer<QScrollArea> scroll_;
    PageToolbar *toolbar_;
    QAction *refreshAction_;
    QAction *selectAllAction_;
    BlockingOverlay *overlay_;
    BatchProgressPanel *panel_;
    QPointer<AlertDialog> confirmation_;
    QTimer pollTimer_;
    std::unique_ptr<Shown> shown_;
    // The last run's report ("Falha ao remover …", its reasons, a Stop), until the next run
    // or the user's own reload.
    BatchReport lastRemoval_;
};

} // namespace zazo
