#include "features/scanner/presentation/pages/home_page.h"

#include "core/app_constants.h"
#include "core/state/provider_container.h"
#include "features/scanner/presentation/pages/home_section.h"
#include "features/scanner/presentation/widgets/about_dialog.h"
#include "features/scanner/presentation/widgets/home_sidebar.h"
#include "services/update_service.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zazo {

HomePage::HomePage(ProviderContainer &container, QWidget *parent) : QWidget(parent), container_(container) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The layout's menu bar becomes the window's: the global menu bar on macOS, a bar at
    // the top elsewhere.
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    buildMenus();

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(1);
    sidebar_ = new HomeSidebar(splitter_);
    stack_ = new QStackedWidget(splitter_);
    stack_->setAccessibleName(QStringLiteral("Content"));
    // Only the page shown first is built before the first frame; the others follow in the
    // next turns of the event loop (buildRemainingPages), each starting its loads as it is
    // built, so the window appears sooner and nothing a user sees changes.
    pages_.resize(homeSections().size());
    splitter_->addWidget(sidebar_);
    splitter_->addWidget(stack_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    layout->addWidget(splitter_, 1);

    connect(sidebar_, &HomeSidebar::sectionChosen, this, &HomePage::selectSection);
    connect(sidebar_, &HomeSidebar::aboutRequested, this, &HomePage::showAboutDialog);

    render();
}

void HomePage::buildMenus() {
    QMenu *appMenu = menuBar_->addMenu(AppConstants::appName);
    aboutAction_ = appMenu->addAction(QStringLiteral("About ") + AppConstants::appName, this, &HomePage::showAboutDialog);
    aboutAction_->setMenuRole(QAction::AboutRole);
    updateAction_ = appMenu->addAction(QStringLiteral("Verificar atualizações..."), this, [this] { runUpdateCheck(true); });
    updateAction_->setMenuRole(QAction::ApplicationSpecificRole);
    appMenu->addSeparator();
    // On macOS the system supplies Quit's label and places it by its role.
    QAction *quit = appMenu->addAction(QStringLiteral("Quit ") + AppConstants::appName, qApp, &QCoreApplication::quit);
    quit->setShortcut(QKeySequence::Quit);
    // From any of the program's windows, the About window included, as the Mac's menu bar does.
    quit->setShortcutContext(Qt::ApplicationShortcut);
    quit->setMenuRole(QAction::QuitRole);

    QMenu *windowMenu = menuBar_->addMenu(QStringLiteral("Window"));
    QAction *minimize = windowMenu->addAction(QStringLiteral("Minimize"), this, [this] { window()->showMinimized(); });
    minimize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    windowMenu->addAction(QStringLiteral("Zoom"), this, [this] {
        QWidget *w = window();
        if (w->isMaximized()) w->showNormal();
        else w->showMaximized();
    });
    // Cmd+W (Ctrl+W elsewhere) closes the window, which ends the program.
    QAction *close = windowMenu->addAction(QStringLiteral("Close"), this, [this] { window()->close(); });
    close->setShortcuts(QKeySequence::Close);
}

void HomePage::selectSection(SectionId id) {
    if (id == selectedSection_) return;
    selectedSection_ = id;
    render();
}

QWidget *HomePage::sectionPage(SectionId id) {
    const int index = sectionIndex(id);
    if (!pages_[index]) {
        const HomeSection &section = homeSections()[index];
        pages_[index] = section.createPage(container_, stack_);
        pages_[index]->setAccessibleName(section.label);
        stack_->addWidget(pages_[index]);
    }
    return pages_[index];
}

void HomePage::buildRemainingPages() {
    const auto next = std::find(pages_.begin(), pages_.end(), nullptr);
    if (next == pages_.end()) return;
    sectionPage(homeSections()[int(next - pages_.begin())].id);
    QTimer::singleShot(0, this, &HomePage::buildRemainingPages);
}

QWidget *HomePage::currentPage() const { return stack_->currentWidget(); }

void HomePage::render() {
    stack_->setCurrentWidget(sectionPage(selectedSection_));
    sidebar_->setSelectedSection(selectedSection_);
    sidebar_->setVisible(width() > kSidebarHideWidth);
}

void HomePage::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    render();
}

void HomePage::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    if (firstFrameSeen_) return;
    firstFrameSeen_ = true;
    // Called back once the first frame is out, so neither delays it.
    QTimer::singleShot(0, this, &HomePage::buildRemainingPages);
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) runUpdateCheck(false);
    });
}

void HomePage::showAboutDialog() {
    if (about_) {
        about_->raise();
        about_->activateWindow();
        return;
    }
    // One at a time, non-modal: a window of its own, not a sheet attached to the main one.
    about_ = new AboutDialog(this);
    about_->setAttribute(Qt::WA_DeleteOnClose);
    about_->show();
}

void HomePage::runUpdateCheck(bool force) {
    // The service logs its own failures and never throws; the task holds the service until
    // the check ends, whatever happens to the container meanwhile.
    auto check = [](std::shared_ptr<UpdateService> service, QPointer<QWidget> context, bool force) -> QCoro::Task<> {
        co_await service->checkAndPrompt(std::move(context), force);
    };
    check(container_.read(updateServiceProvider), QPointer<QWidget>(this), force);
}

} // namespace zazo
