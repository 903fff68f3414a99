#pragma once

#include "core/state/providers.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zazo {

// Finds out whether a newer version has been published and offers it. The home window asks
// once after its first frame (force false) and again on every use of the menu command.
class UpdateService {
public:
    virtual ~UpdateService() = default;

    // `context` is the home window the offer would open over; nothing is shown once it is gone.
    virtual QCoro::Task<> checkAndPrompt(QPointer<QWidget> context, bool force);

protected:
    bool hasChecked_ = false;
};

extern const Provider<std::shared_ptr<UpdateService>> updateServiceProvider;

} // namespace zazo
