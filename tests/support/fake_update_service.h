#pragma once

#include "services/update_service.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace zazo::test {

// The real update service, with the dialog it would open recorded instead of shown.
class RecordingUpdateService : public UpdateService {
public:
    using UpdateService::UpdateService;
    explicit RecordingUpdateService(const QUrl &manifest) : UpdateService(UpdateEnvironment{.manifestUrl = manifest}) {}

    QList<UpdateInfo> shown;
    QList<QWidget *> contexts;

    void showUpdateDialog(QWidget *context, const UpdateInfo &info) override {
        contexts.append(context);
        shown.append(info);
    }
};

// A service that never checks: windows under test reach no network.
class SilentUpdateService : public UpdateService {
public:
    QCoro::Task<> checkAndPrompt(QPointer<QWidget>, bool) override { co_return; }
};

} // namespace zazo::test
