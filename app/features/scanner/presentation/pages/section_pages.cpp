/*
 * Maps a sidebar index to a newly built page widget, owned by `parent` when one is given. The
 * indices follow the declaration order of SectionId, from 0 for overview to 7 for devCaches,
 * although the switch uses plain numbers. The same index also looks up the label in
 * homeSections(), so both orders have to change together.
 */
#include "features/scanner/presentation/pages/section_pages.h"

#include "features/dev_caches/presentation/pages/dev_caches_page.h"
#include "features/docker/presentation/pages/docker_usage_page.h"
#include "features/scanner/presentation/pages/downloads_page.h"
#include "features/scanner/presentation/pages/scanner_page.h"
#include "features/scanner/presentation/pages/storage_analysis_page.h"
#include "features/scanner/presentation/widgets/home_sidebar.h"
#include "features/simulators/presentation/pages/simulator_runtimes_page.h"

#include <QWidget>

namespace zazo {

QWidget *createSectionPage(int index, ProviderContainer &container, QWidget *parent) {
    QWidget *page = nullptr;
    switch (index) {
    case 0:
        page = new StorageAnalysisPage(container, parent);
        break;
    case 1:
        page = new SimulatorRuntimesPage(container, parent);
        break;
    case 2:
        page = new DockerUsagePage(container, parent);
        break;
    case 3:
        page = new DownloadsPage(container, parent);
        break;
    case 4:
        // Indices 4 to 6 share one page class and differ only in title and ScannerType.
        page = new ScannerPage(container, QStringLiteral("User Caches"), ScannerType::cache, parent);
        break;
    case 5:
        page = new ScannerPage(container, QStringLiteral("User Logs"), ScannerType::logs, parent);
        break;
    case 6:
        page = new ScannerPage(container, QStringLiteral("Xcode Data"), ScannerType::xcode, parent);
        break;
    case 7:
        page = new DevCachesPage(container, parent);
        break;
    default:
        // Only the sections above exist; anything else is an empty page.
        page = new QWidget(parent);
        break;
    }
    // Set here for all branches, so a new case gets its accessible name from the sidebar entry at
    // its index.
    page->setAccessibleName(homeSections().value(index).label);
    return page;
}

} // namespace zazo
