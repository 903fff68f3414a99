#pragma once

#include "features/docker/domain/entities/docker_quit_result.h"
#include "features/docker/domain/entities/docker_reset_result.h"
#include "features/docker/domain/entities/docker_usage_entity.h"
#include "features/docker/presentation/widgets/docker_option_row.h"

#include "widgets/alert_dialog.h"

#include <QPointer>

namespace zazo {

class Consumer;
class DockerResetNotifier;
class ProviderContainer;

// Deleting the virtual disk: quit Docker Desktop first, then "Apagar tudo" behind a
// confirmation that takes a deliberate click.
class NuclearCleanup : public DockerOptionRow {
    Q_OBJECT
public:
    NuclearCleanup(ProviderContainer &container, const DockerUsageEntity &usage, QWidget *parent = nullptr);

    void setUsage(const DockerUsageEntity &usage);
    AlertDialog *confirmation() const { return confirmation_; }

    // What the section says after a reset.
    static QString outcomeText(const DockerResetResult &result);
    // What it says when Docker Desktop could not be asked to quit.
    static QString quitFailureText(const DockerQuitResult &result);

private:
    void render();
    void confirm();

    Consumer *consumer_;
    DockerResetNotifier &notifier_;
    DockerUsageEntity usage_;
    QPointer<AlertDialog> confirmation_;
};

} // namespace zazo
