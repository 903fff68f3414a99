#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace zazo {

class PageToolbar;
class ProviderContainer;
class StorageAnalysisSection;

// The overview section, in one vertically scrolling area under its toolbar: the machine's
// disk figures (the main-disk card, then the mounted devices), then the analysis of caches,
// logs and DerivedData by category. The disk cards keep their own watchers: a new analysis
// never rebuilds them.
class StorageAnalysisPage : public QWidget {
    Q_OBJECT
public:
    explicit StorageAnalysisPage(ProviderContainer &container, QWidget *parent = nullptr);

    PageToolbar *toolbar() const { return toolbar_; }
    QScrollArea *scrollArea() const { return scroll_; }
    StorageAnalysisSection *analysisSection() const { return section_; }

private:
    PageToolbar *toolbar_;
    QScrollArea *scroll_;
    QVBoxLayout *content_;
    StorageAnalysisSection *section_;
};

} // namespace zazo
