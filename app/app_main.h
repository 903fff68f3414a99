#pragma once

#include "core/state/provider_container.h"

#include <qcoro/qcorotask.h>

#include <vector>

class QMainWindow;

namespace zazo {

class Platform;

// The library's entry point. The host calls it once, with its services and the main window
// it created, after the Qt application exists: it registers the host's URL opener and
// directory lookup, awaits the application's version, and then builds the frame (MyApp) with
// the run's one state container and the home window inside `window`.
// `platform` and `window` must outlive the run. `overrides` replace holders of the run's
// container; the host passes none (tests use them to keep the program off the network).
QCoro::Task<> appMain(Platform &platform, QMainWindow &window, std::vector<Override> overrides = {});

} // namespace zazo
