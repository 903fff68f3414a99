#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QVBoxLayout;

namespace zazo {

class Consumer;
class DockerCleanupSection;
class DockerFootprintCard;
class DockerInventoryView;
class DockerRelocationNotice;
struct DockerUsageEntity;
class PageToolbar;
class ProviderContainer;

// The Docker section: the footprint, what is stored, the two ways of freeing space and the
// advice on moving the data, all from one measurement. A remeasurement updates the sections
// in place; the old figures stay on screen until the new ones arrive.
class DockerUsagePage : public QWidget {
    Q_OBJECT
public:
    explicit DockerUsagePage(ProviderContainer &container, QWidget *parent = nullptr);

    QAction *refreshAction() const { return refreshAction_; }

private:
    enum class Shown { nothing, loading, error, empty, sections };

    void render();
    void showContent(Shown shown, QWidget *content);
    QWidget *buildError(const QString &failureText);
    QWidget *buildEmpty();
    QWidget *buildSections(const DockerUsageEntity &usage);
    void measureAgain();

    Consumer *consumer_;
    PageToolbar *toolbar_;
    QAction *refreshAction_;
    QVBoxLayout *contentLayout_;
    QPointer<QWidget> content_;
    Shown shown_ = Shown::nothing;
    QString shownFailure_;
    QPointer<DockerFootprintCard> footprint_;
    QPointer<DockerInventoryView> inventory_;
    QPointer<DockerCleanupSection> cleanup_;
    QPointer<DockerRelocationNotice> relocation_;
};

} // namespace zazo
