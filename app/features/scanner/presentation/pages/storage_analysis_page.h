#pragma once

#include <QWidget>

class QVBoxLayout;

namespace zazo {

class ProviderContainer;

// The overview section: the machine's disk figures on top (the main-disk card, then the
// mounted devices), in one vertically scrolling area.
class StorageAnalysisPage : public QWidget {
    Q_OBJECT
public:
    explicit StorageAnalysisPage(ProviderContainer &container, QWidget *parent = nullptr);

private:
    QVBoxLayout *content_;
};

} // namespace zazo
