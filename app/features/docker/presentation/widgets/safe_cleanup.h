#pragma once

#include "features/docker/domain/entities/docker_usage_entity.h"
#include "features/docker/presentation/widgets/docker_option_row.h"

#include "widgets/alert_dialog.h"

#include <QPointer>

namespace zazo {

class Consumer;
class ProviderContainer;

// The prune: what it removes, what it would free, and "Limpar" behind a confirmation.
class SafeCleanup : public DockerOptionRow {
    Q_OBJECT
public:
    SafeCleanup(ProviderContainer &container, const DockerUsageEntity &usage, QWidget *parent = nullptr);

    void setUsage(const DockerUsageEntity &usage);
    AlertDialog *confirmation() const { return confirmation_; }

private:
    void render();
    void confirm();

    Consumer *consumer_;
    DockerUsageEntity usage_;
    QPointer<AlertDialog> confirmation_;
};

} // namespace zazo
