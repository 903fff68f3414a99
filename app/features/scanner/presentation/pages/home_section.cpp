/*
 * Keeps the table of home sections and finds a section's position in it. Each row pairs an id with
 * its sidebar texts and a function that creates the page, so building the table creates no
 * widgets. HomePage calls that function when it needs the page and stores the result at the same
 * position in its own list.
 */
#include "features/scanner/presentation/pages/home_section.h"

#include "features/dev_caches/presentation/pages/dev_caches_page.h"
#include "features/docker/presentation/pages/docker_usage_page.h"
#include "features/scanner/presentation/pages/downloads_page.h"
#include "features/scanner/presentation/pages/scanner_page.h"
#include "features/scanner/presentation/pages/storage_analysis_page.h"
#include "features/simulators/presentation/pages/simulator_runtimes_page.h"
#include "widgets/material_icon.h"

namespace zazo {

namespace {

// Fits pages whose constructor takes just the container and the parent.
template<typename Page>
std::function<QWidget *(ProviderContainer &, QWidget *)> page() {
    return [](ProviderContainer &container, QWidget *parent) { return new Page(container, parent); };
}

// The function keeps its own title and type, and copies the title on each call, so it can be
// called more than once.
std::function<QWidget *(ProviderContainer &, QWidget *)> scannerPage(QString title, ScannerType type) {
    return [title = std::move(title), type](ProviderContainer &container, QWidget *parent) {
        return new ScannerPage(container, title, type, parent);
    };
}

} // namespace

const QList<HomeSection> &homeSections() {
    // Built on the first call and then shared, so references to it stay valid.
    static const QList<HomeSection> sections{
        {SectionId::overview, MaterialIcon::dashboard, QStringLiteral("Visão Geral & Discos"), page<StorageAnalysisPage>()},
        {SectionId::runtimes, MaterialIcon::phone, QStringLiteral("iOS Runtimes"), page<SimulatorRuntimesPage>()},
        {SectionId::docker, MaterialIcon::inventory, QStringLiteral("Docker"), page<DockerUsagePage>()},
        {SectionId::downloads, MaterialIcon::download, QStringLiteral("Downloads"), page<DownloadsPage>()},
        {SectionId::userCaches, MaterialIcon::cached, QStringLiteral("User Caches"),
         scannerPage(QStringLiteral("User Caches"), ScannerType::cache)},
        {SectionId::userLogs, MaterialIcon::history, QStringLiteral("User Logs"),
         scannerPage(QStringLiteral("User Logs"), ScannerType::logs)},
        // The sidebar says "Xcode DerivedData"; the page's own title is shorter.
        {SectionId::xcode, MaterialIcon::developerMode, QStringLiteral("Xcode DerivedData"),
         scannerPage(QStringLiteral("Xcode Data"), ScannerType::xcode)},
        {SectionId::devCaches, MaterialIcon::build, QStringLiteral("Dev Caches"), page<DevCachesPage>()},
    };
    return sections;
}

// SectionId::docker gives 2, for example. An id without a row gives -1; HomePage indexes its pages
// with the result, so an id used there needs a row above.
int sectionIndex(SectionId id) {
    const QList<HomeSection> &sections = homeSections();
    for (int i = 0; i < sections.size(); ++i)
        if (sections[i].id == id) return i;
    return -1;
}

} // namespace zazo
