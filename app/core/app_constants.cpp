/*
 * Keeps the version text in one static string, which a single awaited host call fills.
 */
#include "core/app_constants.h"

#include "core/platform.h"

namespace zazo {

QString AppConstants::version_;

const QString &AppConstants::appVersion() { return version_; }

QCoro::Task<> AppConstants::loadPackageInfo(Platform &platform) {
    version_ = co_await platform.appVersion();
}

} // namespace zazo
