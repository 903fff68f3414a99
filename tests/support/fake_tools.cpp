/*
 * Writes shell scripts into a temporary folder, so that code which launches external programs runs
 * these instead. The functions that write a tool all end in add or addScript, which both put the
 * logging line before anything else in the script. Canned output sits in separate data files that
 * the scripts print, and each call is appended to one shared log that calls() reads back. Scripts
 * embed absolute paths to the data and the log, so a tool keeps working after it is moved to
 * another folder.
 */
#include "support/fake_tools.h"

#include "core/process/tool_search_path.h"

#include <QDir>
#include <QFile>

namespace zazo::test {
namespace {

// Closes and reopens the quotes around each apostrophe, so it's becomes 'it'\''s' and the shell
// reads the path as one literal word.
QString quoted(const QString &path) {
    QString escaped = path;
    escaped.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// An existing tool of the same name is replaced. The file is closed before it is made executable,
// since Linux refuses to execute a file that is still open for writing.
void writeExecutable(const QString &path, const QString &text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write fake tool %s", qPrintable(path));
    file.write(text.toUtf8());
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                        | QFileDevice::ExeOther);
}

} // namespace

QString readFixture(const QString &relativePath) {
    QFile file(QStringLiteral(ZAZO_FIXTURES_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(relativePath));
    return QString::fromUtf8(file.readAll());
}

FakeTools::FakeTools() {
    QDir(dir_.path()).mkpath(QStringLiteral("bin"));
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    QDir(dir_.path()).mkpath(QStringLiteral("standard"));
    QDir(dir_.path()).mkpath(QStringLiteral("system"));
    // path_ is declared after dir_ and so destroyed before it: the environment override ends while
    // the folder still exists.
    path_ = std::make_unique<ScopedEnv>("PATH", binDir().toUtf8());
    setStandardToolFolderRoot(dir_.path() + QStringLiteral("/standard"));
    setSystemToolRoot(dir_.path() + QStringLiteral("/system"));
}

FakeTools::~FakeTools() {
    setStandardToolFolderRoot({});
    setSystemToolRoot({});
}

QString FakeTools::moveToStandardFolder(const QString &name, const QString &folder) {
    // The trailing slash makes the check exact: with the fakes in /tmp/a, /tmp/a/standard passes
    // while /tmp/ab does not.
    if (!folder.startsWith(dir_.path() + QLatin1Char('/'))) qFatal("%s is no tool folder of the fakes", qPrintable(folder));
    QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + name;
    if (!QFile::rename(binDir() + QLatin1Char('/') + name, target)) qFatal("cannot move fake %s", qPrintable(name));
    return target;
}

QString FakeTools::binDir() const { return dir_.path() + QStringLiteral("/bin"); }

QString FakeTools::writeData(const QString &name, const QString &suffix, const QString &text) {
    const QString path = dir_.path() + QStringLiteral("/data/") + name + suffix;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    file.write(text.toUtf8());
    return path;
}

// The line is put together first and appended with one write, so that tools running at the
// same time never interleave their lines.
static QString logLine(const QString &name, const QString &logPath) {
    // For df called with -h and /, the variable grows from df to df [-h] and then df [-h] [/]
    // before printf appends it.
    return QStringLiteral("zazo_call=") + quoted(name)
           + QStringLiteral("; for a in \"$@\"; do zazo_call=\"$zazo_call [$a]\"; done; printf '%s\\n' \"$zazo_call\" >> ")
           + quoted(logPath) + QLatin1Char('\n');
}

void FakeTools::add(const QString &name, const QString &stdoutText, int exitCode, const QString &stderrText) {
    const QString out = writeData(name, QStringLiteral(".stdout"), stdoutText);
    const QString err = writeData(name, QStringLiteral(".stderr"), stderrText);
    const QString script = QStringLiteral("#!/bin/sh\n") + logLine(name, dir_.path() + QStringLiteral("/calls.log"))
                           + QStringLiteral("/bin/cat ") + quoted(out) + QLatin1Char('\n')
                           + QStringLiteral("/bin/cat ") + quoted(err) + QStringLiteral(" >&2\n")
                           + QStringLiteral("exit ") + QString::number(exitCode) + QLatin1Char('\n');
    writeExecutable(binDir() + QLatin1Char('/') + name, script);
}

void FakeTools::addFromFixture(const QString &name, const QString &fixture, int exitCode) {
    add(name, readFixture(fixture), exitCode);
}

void FakeTools::addScript(const QString &name, const QString &body) {
    writeExecutable(binDir() + QLatin1Char('/') + name,
                    QStringLiteral("#!/bin/sh\n") + logLine(name, dir_.path() + QStringLiteral("/calls.log")) + body
                        + QLatin1Char('\n'));
}

void FakeTools::addRecordingScript(const QString &name, const QStringList &variables, const QString &body) {
    // Adjacent quoted pieces join into one shell word: for git and HOME the script assigns 'git'"
    // cwd=$PWD"" HOME=${HOME}", expanded when the tool runs.
    QString context = QStringLiteral("zazo_context=") + quoted(name) + QStringLiteral("\" cwd=$PWD\"");
    for (const QString &variable : variables)
        context += QStringLiteral("\" ") + variable + QStringLiteral("=${") + variable + QStringLiteral("}\"");
    context += QStringLiteral("; printf '%s\\n' \"$zazo_context\" >> ") + quoted(dir_.path() + QStringLiteral("/calls.log"));
    addScript(name, context + QLatin1Char('\n') + body);
}

void FakeTools::addByArguments(const QString &name, const QList<QPair<QString, QString>> &argumentsToFixture) {
    QList<QPair<QString, QString>> bodies;
    for (const auto &[arguments, fixture] : argumentsToFixture) {
        // The hash gives each argument string its own data file and keeps slashes and blanks in
        // the arguments out of the file name.
        const QString out = writeData(name + QLatin1Char('.') + QString::number(qHash(arguments)), QStringLiteral(".stdout"),
                                      readFixture(fixture));
        bodies.append({arguments, QStringLiteral("/bin/cat ") + quoted(out)});
    }
    addScriptByArguments(name, bodies);
}

void FakeTools::addScriptByArguments(const QString &name, const QList<QPair<QString, QString>> &argumentsToBody) {
    // The shell takes the first matching branch, so the pair with the empty key must come last or
    // it hides those after it. Other keys are quoted and match literally: a * in one is no
    // wildcard.
    QString body = QStringLiteral("case \"$*\" in\n");
    for (const auto &[arguments, code] : argumentsToBody)
        body += (arguments.isEmpty() ? QStringLiteral("*") : quoted(arguments)) + QStringLiteral(")\n") + code
                + QStringLiteral("\n;;\n");
    body += QStringLiteral("esac");
    addScript(name, body);
}

void FakeTools::addApplication(const QString &path) {
    QDir().mkpath(dir_.path() + QStringLiteral("/standard/Applications/") + path);
}

void FakeTools::addHanging(const QString &name, bool ignoreTerm) {
    // The trap stands before the sleep is started because a child inherits ignored signals. Both
    // the shell ($$) and the sleep ($!) are recorded, since ending the shell alone can leave the
    // sleep running.
    const QString pids = quoted(dir_.path() + QStringLiteral("/data/") + name + QStringLiteral(".pids"));
    addScript(name, (ignoreTerm ? QStringLiteral("trap '' TERM\n") : QString()) + QStringLiteral("echo $$ >> ") + pids
                        + QStringLiteral("\n/bin/sleep 1000 &\necho $! >> ") + pids + QStringLiteral("\nwait"));
}

QStringList FakeTools::startedPids(const QString &name) const {
    QFile file(dir_.path() + QStringLiteral("/data/") + name + QStringLiteral(".pids"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool processGone(const QString &pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.readAll();
    // The second field of stat is the program name in parentheses and may itself hold blanks or
    // parentheses, so the state letter is found from the last one: 42 (a) b) Z gives Z.
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && text.mid(close + 2, 1) == "Z";
}

void FakeTools::remove(const QString &name) { QFile::remove(binDir() + QLatin1Char('/') + name); }

QStringList FakeTools::calls() const {
    QFile file(dir_.path() + QStringLiteral("/calls.log"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace zazo::test
