#pragma once

#include "support/scoped_env.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace zazo::test {

// A folder of small /bin/sh programs standing in for the platform's tools (df, xcrun, docker…).
// Each prints its canned stdout and stderr, exits with a chosen code, and appends its
// arguments to calls.log as one line: the program name, then every argument in [brackets].
// While the object lives, PATH is that folder alone and the standard and system tool folders
// lie under empty folders of its own, so nothing real can answer instead.
class FakeTools {
public:
    FakeTools();
    ~FakeTools();

    void add(const QString &name, const QString &stdoutText, int exitCode = 0, const QString &stderrText = {});
    // Reads stdout from a file under tests/fixtures.
    void addFromFixture(const QString &name, const QString &fixture, int exitCode = 0);
    // A tool whose body is your own shell code (after the call is logged). Only builtins and
    // absolute paths work: PATH holds nothing but the fakes.
    void addScript(const QString &name, const QString &body);
    // Like addScript, and the call's line is followed by one telling where and with what it
    // ran: "<name> cwd=<working folder> VAR=<value> …" for each of `variables` (empty when
    // unset).
    void addRecordingScript(const QString &name, const QStringList &variables, const QString &body = {});
    // A tool that answers by its arguments: prints the fixture whose key equals all arguments
    // joined by one blank; an empty key answers any other call.
    void addByArguments(const QString &name, const QList<QPair<QString, QString>> &argumentsToFixture);
    // The same with shell code (as addScript takes it) instead of a fixture; a call no key
    // matches prints nothing and succeeds.
    void addScriptByArguments(const QString &name, const QList<QPair<QString, QString>> &argumentsToBody);
    // A tool that never answers, as on a dead network share or a wedged engine: it starts a
    // child of its own and waits for it. Every process it starts is listed by startedPids().
    // With ignoreTerm, SIGTERM is ignored (by the child too), so only SIGKILL ends them.
    void addHanging(const QString &name, bool ignoreTerm = false);
    QStringList startedPids(const QString &name) const;
    void remove(const QString &name);
    // Moves a fake out of PATH into `folder`, one of standardToolFolders() (as under launchd's
    // PATH, where only the standard folders hold it) or systemToolFolders(); returns its new
    // path.
    QString moveToStandardFolder(const QString &name, const QString &folder);
    // An app in the Applications folder under the fakes' standard folder root
    // (applicationsFolder()): the folders of `path`, such as "Xcode.app/Contents/Developer".
    void addApplication(const QString &path);

    // Every logged call, in order, e.g. "df [-h] [/]".
    QStringList calls() const;
    QString binDir() const;
    QString dir() const { return dir_.path(); }

private:
    QString writeData(const QString &name, const QString &suffix, const QString &text);

    QTemporaryDir dir_;
    std::unique_ptr<ScopedEnv> path_;
};

QString readFixture(const QString &relativePath);

// True once the process has ended: gone, or a zombie left for a parent other than ours.
bool processGone(const QString &pid);

} // namespace zazo::test
