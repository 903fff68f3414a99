#pragma once

#include "features/scanner/presentation/pages/section_id.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace zazo {

class ProviderContainer;

// One section of the home window: its sidebar entry and the page it shows. The home window
// builds every page once, when it is built, and keeps them alive for the whole run.
struct HomeSection {
    SectionId id;
    char16_t icon;
    QString label;
    std::function<QWidget *(ProviderContainer &, QWidget *parent)> createPage;
};

// Every section, in sidebar order: the one table the sidebar and the page stack are built from.
const QList<HomeSection> &homeSections();
// The position of `id` in homeSections().
int sectionIndex(SectionId id);

} // namespace zazo
