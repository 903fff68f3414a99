#pragma once

#include "core/platform.h"

namespace zazo {

// The host's services for App: the version this executable was built as, the desktop's URL
// opener, Qt's standard locations and the system appearance.
class RunnerPlatform : public Platform {
    Q_OBJECT
public:
    // Create after the QApplication and before App styles it: the appearance is read from
    // the system's own palette.
    explicit RunnerPlatform(QObject *parent = nullptr);

    QCoro::Task<QString> appVersion() override;
    bool openUrl(const QUrl &url) override;
    QString standardDirectory(StandardDirectory which) override;
    bool isDarkAppearance() const override { return dark_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool systemLooksDark();
    void refreshAppearance();

    bool dark_ = false;
    bool refreshPending_ = false;
};

} // namespace zazo
