#include "features/scanner/presentation/pages/section_pages.h"

#include "features/scanner/presentation/widgets/home_sidebar.h"

#include <QWidget>

namespace zazo {

QWidget *createSectionPage(int index, ProviderContainer &container, QWidget *parent) {
    Q_UNUSED(container);
    // Sections whose feature pages are not built yet show an empty page.
    auto *page = new QWidget(parent);
    page->setAccessibleName(homeSections().value(index).label);
    return page;
}

} // namespace zazo
