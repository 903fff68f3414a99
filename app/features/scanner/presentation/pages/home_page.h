#pragma once

#include "features/scanner/presentation/pages/section_id.h"
#include "features/scanner/presentation/widgets/about_dialog.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QMenuBar;
class QSplitter;
class QStackedWidget;

namespace zazo {

class HomeSidebar;
class ProviderContainer;

// The one window of the program: menu bar, sidebar of sections and a stack holding
// every section's page, kept alive so each keeps its state while another section is shown.
// The first page is built with the window, the others right after its first frame, so every
// page starts loading as the window opens.
class HomePage : public QWidget {
    Q_OBJECT
public:
    // At this window width or less the sidebar hides and the page takes the whole width.
    static constexpr int kSidebarHideWidth = 556;

    explicit HomePage(ProviderContainer &container, QWidget *parent = nullptr);

    SectionId selectedSection() const { return selectedSection_; }
    // As choosing the section in the sidebar.
    void selectSection(SectionId id);

    // The section's page, built now if the window has not got to it yet.
    QWidget *sectionPage(SectionId id);
    QWidget *currentPage() const;
    HomeSidebar *sidebar() const { return sidebar_; }
    QMenuBar *menuBar() const { return menuBar_; }
    QAction *aboutAction() const { return aboutAction_; }
    QAction *checkForUpdatesAction() const { return updateAction_; }

    // Opens the About dialog over the window (brings it forward when it is already open).
    void showAboutDialog();
    AboutDialog *aboutDialog() const { return about_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenus();
    void buildRemainingPages();
    void render();
    void runUpdateCheck(bool force);

    ProviderContainer &container_;
    SectionId selectedSection_ = SectionId::overview;
    QList<QWidget *> pages_; // in homeSections() order; null until built
    bool firstFrameSeen_ = false;
    QMenuBar *menuBar_;
    QAction *aboutAction_ = nullptr;
    QAction *updateAction_ = nullptr;
    QSplitter *splitter_;
    HomeSidebar *sidebar_;
    QStackedWidget *stack_;
    QPointer<AboutDialog> about_;
};

} // namespace zazo
