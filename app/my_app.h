#pragma once

#include "core/state/provider_container.h"
#include "features/scanner/presentation/pages/home_page.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QMainWindow;

namespace zazo {

class Platform;
class ProviderContainer;

// The application frame: the run's one state container, the home window in the main window,
// and a look that follows the system's light or dark appearance, also while running.
// A child of the main window; the home window and then the container go with it.
class MyApp : public QObject {
    Q_OBJECT
public:
    MyApp(Platform &platform, QMainWindow &window, std::vector<Override> overrides = {});
    ~MyApp() override;

    ProviderContainer &container() const { return *container_; }
    HomePage *homePage() const { return home_; }

private:
    std::unique_ptr<ProviderContainer> container_;
    QPointer<HomePage> home_;
};

} // namespace zazo
