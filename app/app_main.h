#pragma once

#include <qcoro/qcorotask.h>

class QMainWindow;

namespace zazo {

class Platform;

// The library's entry point. The host calls it once, with its services and the main window
// it created, after the Qt application exists: it registers the host's URL opener and
// directory lookup, awaits the application's version, and then builds the frame (MyApp) with
// the run's one state container and the home window inside `window`.
// `platform` and `window` must outlive the run.
QCoro::Task<> appMain(Platform &platform, QMainWindow &window);

} // namespace zazo
