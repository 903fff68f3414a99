#pragma once

#include "support/scoped_env.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

namespace zazo::test {

// A fresh HOME for one test: a real folder, removed afterwards; HOME points at it meanwhile.
class TempHome {
public:
    TempHome();

    QString path() const { return dir_.path(); }
    // Creates every folder on the way; returns the absolute path.
    QString mkdir(const QString &relative) const;
    // Writes a file of `size` bytes (folders created as needed); returns the absolute path.
    QString writeFile(const QString &relative, qint64 size) const;
    QString symlink(const QString &target, const QString &relativeLink) const;
    // Sets the modification time of the file or folder at `relative` (not through a link).
    void setModified(const QString &relative, const QDateTime &when) const;

private:
    QTemporaryDir dir_;
    ScopedEnv home_;
};

} // namespace zazo::test
