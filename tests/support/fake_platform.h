#pragma once

#include "core/platform.h"

#include <QList>
#include <QMap>
#include <QUrl>

namespace zazo::test {

// A host for App under test: answers with what the test set and records what App asked for.
class FakePlatform : public Platform {
    Q_OBJECT
public:
    QString version = QStringLiteral("1.0.0");
    bool versionLookupFails = false;
    bool openUrlSucceeds = true;
    QMap<StandardDirectory, QString> directories;
    QList<QUrl> openedUrls;

    QCoro::Task<QString> appVersion() override;
    bool openUrl(const QUrl &url) override;
    QString standardDirectory(StandardDirectory which) override { return directories.value(which); }
    bool isDarkAppearance() const override { return dark_; }

    // As the system switching its appearance while the program runs.
    void setDarkAppearance(bool dark);

private:
    bool dark_ = false;
};

} // namespace zazo::test
