#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace zazo {

enum class StandardDirectory { downloads, temporary };

// What the host executable offers the application library. App reaches the host only
// through this object; tests hand App a fake of it.
class Platform : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The running application's version text, such as "1.4.2".
    virtual QCoro::Task<QString> appVersion() = 0;
    // Opens a web address in the default browser; false when nothing could open it.
    virtual bool openUrl(const QUrl &url) = 0;
    // Absolute path of a standard folder, or an empty text when the system names none.
    virtual QString standardDirectory(StandardDirectory which) = 0;
    // The system appearance right now.
    virtual bool isDarkAppearance() const = 0;

Q_SIGNALS:
    // The system switched between light and dark while the program runs.
    void appearanceChanged(bool dark);
};

} // namespace zazo
