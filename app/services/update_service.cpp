#include "services/update_service.h"

namespace zazo {

// The manifest fetch and the update dialog are not built yet; until they are, the check only
// records that it ran, so the automatic check stays once per run.
QCoro::Task<> UpdateService::checkAndPrompt(QPointer<QWidget> context, bool force) {
    Q_UNUSED(context);
    if (hasChecked_ && !force) co_return;
    hasChecked_ = true;
    co_return;
}

const Provider<std::shared_ptr<UpdateService>> updateServiceProvider(
    [](Ref) { return std::make_shared<UpdateService>(); }, "updateServiceProvider");

} // namespace zazo
