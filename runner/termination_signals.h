#pragma once

#include <QObject>

namespace zazo {

// SIGTERM and SIGINT end the program as the Quit command does: the event loop finishes, the
// window and the application close in order, and the exit status is 0. A second signal
// before that is done ends the process at once (status 128 + the signal).
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; call first thing in main so that no early signal is lost.
    static void install();
    // Quits the application once a signal arrives (also one that came before this existed).
    explicit TerminationSignals(QObject *parent = nullptr);
};

} // namespace zazo
