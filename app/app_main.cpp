#include "app_main.h"

#include "core/app_constants.h"
#include "core/debug_log.h"
#include "core/platform.h"
#include "core/platform_services.h"
#include "my_app.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

#include <exception>

namespace zazo {

namespace {
// A registration that fails is reported and start-up goes on: only the feature that needs
// the service fails, later, where it is used.
template<typename Register>
void registerGuarded(const QString &service, Register registration) {
    try {
        registration();
    } catch (...) {
        debugLog(QStringLiteral("App"), QStringLiteral("Could not register the ") + service + QStringLiteral(": "),
                 std::current_exception());
    }
}
} // namespace

QCoro::Task<> appMain(Platform &platform, QMainWindow &window, std::vector<Override> overrides) {
    QPointer<Platform> host(&platform);
    QPointer<QMainWindow> target(&window);
    registerGuarded(QStringLiteral("URL opener"), [&] { PlatformServices::registerUrlOpener(host); });
    registerGuarded(QStringLiteral("standard-directory lookup"), [&] { PlatformServices::registerDirectoryLookup(host); });

    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw std::logic_error("appMain needs the host's QApplication");

    try {
        co_await AppConstants::loadPackageInfo(platform);
    } catch (...) {
        // The host answers from its own build; should it fail all the same, the window still
        // opens, with an empty version text.
        debugLog(QStringLiteral("App"), QStringLiteral("Could not read the application version: "),
                 std::current_exception());
    }
    if (!host || !target) co_return;
    new MyApp(*host, *target, std::move(overrides));
}

} // namespace zazo
