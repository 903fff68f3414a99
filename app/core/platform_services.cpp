/*
 * Keeps one registered host object per service and forwards calls to it. The same null check
 * guards registration and use, so both fail with the same text.
 */
#include "core/platform_services.h"

#include "core/failure.h"

#include <QPointer>

namespace zazo::PlatformServices {

namespace {
// A QPointer turns null when its object is destroyed, so a later call throws instead of reaching a
// dead host.
QPointer<Platform> &urlOpener() {
    static QPointer<Platform> instance;
    return instance;
}
QPointer<Platform> &directoryLookup() {
    static QPointer<Platform> instance;
    return instance;
}
Platform *required(Platform *platform, const char *service) {
    if (!platform) throw Failure(QStringLiteral("no host implementation of the %1").arg(QLatin1String(service)));
    return platform;
}
} // namespace

void registerUrlOpener(Platform *platform) { urlOpener() = required(platform, "URL opener"); }

// A null platform throws before the assignment, leaving any earlier registration in place; a valid
// one replaces it.
void registerDirectoryLookup(Platform *platform) {
    directoryLookup() = required(platform, "standard-directory lookup");
}

void reset() {
    urlOpener() = nullptr;
    directoryLookup() = nullptr;
}

void openUrl(const QUrl &url) {
    Platform *platform = required(urlOpener(), "URL opener");
    if (!platform->openUrl(url)) throw Failure(QStringLiteral("could not open ") + url.toString());
}

QString standardDirectory(StandardDirectory which) {
    return required(directoryLookup(), "standard-directory lookup")->standardDirectory(which);
}

} // namespace zazo::PlatformServices
