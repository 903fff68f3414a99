#include "support/fake_platform.h"

#include "core/failure.h"

namespace zazo::test {

QCoro::Task<QString> FakePlatform::appVersion() {
    if (versionLookupFails) throw Failure(QStringLiteral("package information unavailable"));
    co_return QString(version); // a copy: co_return would move out of the member
}

bool FakePlatform::openUrl(const QUrl &url) {
    openedUrls.append(url);
    return openUrlSucceeds;
}

void FakePlatform::setDarkAppearance(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    emit appearanceChanged(dark);
}

} // namespace zazo::test
