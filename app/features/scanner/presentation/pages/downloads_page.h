#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace zazo {

class Consumer;
class DownloadsFilterProxy;
class DownloadsListView;
class BatchReportView;
class FailureLine;
class PageToolbar;
class ProviderContainer;
class ScannerItemModel;
class TintedPanel;

// The Downloads section: the folder's entries, narrowed to one kind of file by a filter
// that lasts as long as the page, ticked by a click on their rows and moved to the Trash.
// The folder is scanned again only after a removal from here.
class DownloadsPage : public QWidget {
    Q_OBJECT
public:
    explicit DownloadsPage(ProviderContainer &container, QWidget *parent = nullptr);

    int filterIndex() const;
    void setFilterIndex(int index);

    PageToolbar *toolbar() const { return toolbar_; }
    const QList<QPushButton *> &filterButtons() const { return filters_; }
    QLabel *shownText() const { return shown_; }
    QWidget *selectionPart() const { return selectionPart_; }
    QLabel *selectedText() const { return selected_; }
    QPushButton *cancelButton() const { return cancel_; }
    QPushButton *trashButton() const { return trash_; }
    DownloadsListView *listView() const { return list_; }
    QLabel *noneInCategoryText() const { return noneInCategory_; }
    QLabel *stateText() const { return stateText_; }
    // "Could not remove N of M items." after a removal that left entries behind.
    BatchReportView *report() const { return report_; }
    FailureLine *failureLine() const;
    // Which of loading, message (error or empty folder) and content the page shows.
    QWidget *currentBody() const;
    QWidget *contentBody() const { return content_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void renderFilterState();
    void fitFilterBar();

    Consumer *consumer_;
    PageToolbar *toolbar_;
    BatchReportView *report_;
    QStackedWidget *body_;
    QWidget *loading_;
    QLabel *stateText_;
    QWidget *content_;
    QScrollArea *filterBar_;
    QList<QPushButton *> filters_;
    QWidget *statusBar_;
    TintedPanel *divider_;
    QLabel *shown_;
    QWidget *selectionPart_;
    QLabel *selected_;
    QPushButton *cancel_;
    QPushButton *trash_;
    QStackedWidget *listArea_;
    ScannerItemModel *model_;
    DownloadsFilterProxy *proxy_;
    DownloadsListView *list_;
    QLabel *noneInCategory_;
};

} // namespace zazo
