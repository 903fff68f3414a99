#include "features/scanner/presentation/pages/section_pages.h"

#include "features/docker/presentation/pages/docker_usage_page.h"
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
    default:
        // Sections whose feature pages are not built yet show an empty page.
        page = new QWidget(parent);
        break;
    }
    page->setAccessibleName(homeSections().value(index).label);
    return page;
}

} // namespace zazo
