/*
 * Sets the locale and the theme, then creates the home page on the state container and makes it
 * the main window's central widget.
 */
#include "my_app.h"

#include "core/app_constants.h"
#include "core/platform.h"
#include "core/state/provider_container.h"
#include "features/scanner/presentation/pages/home_page.h"
#include "widgets/app_theme.h"

#include <QLocale>
#include <QMainWindow>

namespace zazo {

MyApp::MyApp(Platform &platform, QMainWindow &window)
    : QObject(&window), container_(std::make_unique<ProviderContainer>()) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    AppTheme::apply(platform.isDarkAppearance());
    connect(&platform, &Platform::appearanceChanged, this, [](bool dark) { AppTheme::apply(dark); });

    window.setWindowTitle(AppConstants::appName);
    // The window owns the page and may delete it first; the QPointer is then null and the
    // destructor's delete does nothing.
    home_ = new HomePage(*container_, &window);
    window.setCentralWidget(home_);
}

MyApp::~MyApp() {
    // Pages hold subscriptions into the container: they go first.
    delete home_.data();
}

} // namespace zazo
