#pragma once

#include <QObject>

class QApplication;

namespace zazo {

// Application-level policy of the host: the program's identity, and how it ends (closing
// the last window quits; so do SIGTERM and SIGINT, cleanly and with status 0).
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QApplication &app);
};

} // namespace zazo
