#pragma once

#include "features/docker/domain/entities/docker_usage_entity.h"
#include "widgets/tinted_panel.h"

class QLabel;

namespace zazo {

class NuclearCleanup;
class ProviderContainer;
class SafeCleanup;

// "Liberar espaço": the safe prune and the radical reset, one above the other.
class DockerCleanupSection : public TintedPanel {
    Q_OBJECT
public:
    DockerCleanupSection(ProviderContainer &container, const DockerUsageEntity &usage, QWidget *parent = nullptr);

    void setUsage(const DockerUsageEntity &usage);
    SafeCleanup *safe() const { return safe_; }
    NuclearCleanup *nuclear() const { return nuclear_; }

private:
    QLabel *title_;
    QLabel *lead_;
    TintedPanel *divider_;
    SafeCleanup *safe_;
    NuclearCleanup *nuclear_;
};

} // namespace zazo
