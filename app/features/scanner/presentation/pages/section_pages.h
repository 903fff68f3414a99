#pragma once

class QWidget;

namespace zazo {

class ProviderContainer;

// Builds the page of one sidebar section (0 to 7). The home window calls it once per section
// when it is built and keeps every page alive for the whole run.
QWidget *createSectionPage(int index, ProviderContainer &container, QWidget *parent);

} // namespace zazo
