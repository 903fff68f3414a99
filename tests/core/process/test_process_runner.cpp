/*
 * Starts real child processes through runProcess and checks what the caller gets from a program
 * that ends, hangs, crashes or is missing, and in which folders a bare program name is looked up.
 * FakeTools supplies small scripts under the names of real tools and records their calls. A
 * non-zero exit, a crash and a passed time limit all arrive as a value with an exit code; a
 * program that cannot be started arrives as an error. PATH, HOME and the folder roots belong to
 * the whole process, so they are changed only for as long as a test needs them.
 */
#include "core/failure.h"
#include "core/process/process_runner.h"
#include "core/process/tool_search_path.h"
#include "support/await.h"
#include "support/fake_tools.h"
#include "support/scoped_env.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

using namespace zazo;
using namespace std::chrono_literals;
using zazo::test::FakeTools;
using zazo::test::ScopedEnv;


class TestProcessRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Exit code 3 is an ordinary result, not an error, and the two output streams stay apart.
    void capturesOutputsAndExitCode() {
        FakeTools tools;
        tools.add(QStringLiteral("df"), QStringLiteral("line one\nline two\n"), 3, QStringLiteral("df: oops\n"));
        auto result = test::await(runProcess(QStringLiteral("df"), {QStringLiteral("-h")}));
        QVERIFY(!result.error);
        QCOMPARE(result.value->exitCode, 3);
        QCOMPARE(result.value->stdoutText, QStringLiteral("line one\nline two\n"));
        QCOMPARE(result.value->stderrText, QStringLiteral("df: oops\n"));
        QCOMPARE(tools.calls(), QStringList{QStringLiteral("df [-h]")});
    }

    // Passes text that a shell would act on. Were the arguments joined into a command line, one of
    // the touch commands would create the marker file.
    void argumentsReachTheProgramVerbatim() {
        FakeTools tools;
        QTemporaryDir scratch;
        const QString marker = scratch.path() + QStringLiteral("/pwned");
        tools.add(QStringLiteral("xcrun"), QString());
        // Covers both spellings of command substitution, a space, a semicolon and a pipe. The
        // empty argument at the end must arrive as [] and not be dropped.
        const QStringList arguments{QStringLiteral("two words"), QStringLiteral("$(touch ") + marker + QLatin1Char(')'),
                                    QStringLiteral("`touch ") + marker + QLatin1Char('`'), QStringLiteral("a;b|c"),
                                    QString()};
        auto result = test::await(runProcess(QStringLiteral("xcrun"), arguments));
        QVERIFY(!result.error);
        QCOMPARE(result.value->exitCode, 0);
        QCOMPARE(tools.calls(), QStringList{QStringLiteral("xcrun [two words] [$(touch %1)] [`touch %1`] [a;b|c] []").arg(marker)});
        QVERIFY2(!QFile::exists(marker), "an argument was run as a command");
    }

    // The output is about 289,000 characters, more than a pipe usually holds. It must be read
    // while the program runs, or the program would block on writing and never end.
    void absolutePathAndLargeOutput() {
        FakeTools tools;
        QString big;
        for (int i = 0; i < 20000; ++i) big += QStringLiteral("{\"line\":%1}\n").arg(i);
        tools.add(QStringLiteral("docker"), big);
        auto result = test::await(runProcess(tools.binDir() + QStringLiteral("/docker"), {}));
        QVERIFY(!result.error);
        QCOMPARE(result.value->stdoutText, big);
    }

    // Everything but PATH passes unchanged; PATH is the inherited one, then the standard
    // tool folders.
    void environmentIsPassedOnUnchanged() {
        FakeTools tools;
        qputenv("ZAZO_PROBE", "kept as is");
        // The script prints its own environment, so the check sees what the child really received.
        tools.addScript(QStringLiteral("probe"), QStringLiteral("printf '%s|%s' \"$ZAZO_PROBE\" \"$PATH\""));
        auto result = test::await(runProcess(QStringLiteral("probe"), {}));
        // Removed before the checks, since a failed one returns from the test at once.
        qunsetenv("ZAZO_PROBE");
        QVERIFY(!result.error);
        QCOMPARE(result.value->stdoutText,
                 QStringLiteral("kept as is|") + (QStringList{tools.binDir()} + standardToolFolders()).join(QLatin1Char(':')));
    }

    // Started from Finder, PATH lacks the tool: it is found in a standard folder, and its
    // children search the same folders. The inherited PATH always wins.
    void programsInStandardFolders_data() {
        QTest::addColumn<bool>("alsoOnPath");
        QTest::newRow("standard folder only") << false;
        QTest::newRow("on PATH too") << true;
    }
    void programsInStandardFolders() {
        QFETCH(bool, alsoOnPath);
        FakeTools tools;
        const QStringList folders = standardToolFolders();
        // The test places tools by index in this list, so its length is checked first.
        QCOMPARE(folders.size(), 10);
        tools.addScript(QStringLiteral("helper"), QStringLiteral("echo helper ran"));
        // The helper lies in another standard folder than docker, which calls it by its bare name.
        // It can run only if the child's own PATH has the standard folders too.
        tools.moveToStandardFolder(QStringLiteral("helper"), folders.at(2));
        // $0 is the path the script was started by, so the output tells which copy ran.
        tools.addScript(QStringLiteral("docker"), QStringLiteral("printf 'standard %s\\n' \"$0\"; helper"));
        const QString inStandard = tools.moveToStandardFolder(QStringLiteral("docker"), folders.at(1));
        // The first docker has been moved out of the bin folder, so this adds a second one beside
        // it instead of replacing it.
        if (alsoOnPath) tools.addScript(QStringLiteral("docker"), QStringLiteral("echo from PATH"));

        // findProgram and runProcess are checked one after the other because both must choose the
        // same copy.
        QCOMPARE(findProgram(QStringLiteral("docker")), alsoOnPath ? tools.binDir() + QStringLiteral("/docker") : inStandard);
        auto result = test::await(runProcess(QStringLiteral("docker"), {}));
        QVERIFY(!result.error);
        QCOMPARE(result.value->exitCode, 0);
        QCOMPARE(result.value->stdoutText, alsoOnPath ? QStringLiteral("from PATH\n")
                                                      : QStringLiteral("standard %1\nhelper ran\n").arg(inStandard));
    }

    // The folders and their order, HOME expanded under the root; none outside macOS until a
    // root is set, so nothing reaches the machine's own /usr/local/bin.
    void standardFolderList() {
        ScopedEnv home("HOME", QByteArray("/Users/dev"));
#if !defined(Q_OS_MACOS)
        QVERIFY(standardToolFolders().isEmpty());
        QVERIFY(systemToolFolders().isEmpty());
        {
            // With no folders to add, PATH comes back exactly as it was, without a trailing colon,
            // which would stand for the current folder.
            ScopedEnv path("PATH", QByteArray("/usr/bin:/bin"));
            QCOMPARE(toolSearchPath(), QStringLiteral("/usr/bin:/bin"));
        }
#endif
        // The root ends in a slash, yet the expected paths have single slashes: it is joined
        // without doubling them.
        setStandardToolFolderRoot(QStringLiteral("/fake/root/"));
        const QStringList expected{QStringLiteral("/fake/root/usr/local/bin"),
                                   QStringLiteral("/fake/root/opt/homebrew/bin"),
                                   QStringLiteral("/fake/root/Users/dev/.docker/bin"),
                                   QStringLiteral("/fake/root/Applications/Docker.app/Contents/Resources/bin"),
                                   QStringLiteral("/fake/root/opt/local/bin"),
                                   QStringLiteral("/fake/root/usr/local/go/bin"),
                                   QStringLiteral("/fake/root/Users/dev/.cargo/bin"),
                                   QStringLiteral("/fake/root/Users/dev/.volta/bin"),
                                   QStringLiteral("/fake/root/Users/dev/Library/pnpm"),
                                   QStringLiteral("/fake/root/Users/dev/.orbstack/bin")};
        QCOMPARE(standardToolFolders(), expected);
        {
            // A standard folder already on PATH keeps its place there and is not added again, so
            // entry 1 is taken out of the expected rest.
            ScopedEnv path("PATH", QByteArray("/usr/bin:/fake/root/opt/homebrew/bin:/bin"));
            QStringList rest = expected;
            rest.removeAt(1);
            QCOMPARE(toolSearchPath(), QStringLiteral("/usr/bin:/fake/root/opt/homebrew/bin:/bin:") + rest.join(QLatin1Char(':')));
        }
        {
            // Without HOME the per-user folders are left out, never read against the root.
            ScopedEnv noHome("HOME", std::nullopt);
            QCOMPARE(standardToolFolders(),
                     (QStringList{QStringLiteral("/fake/root/usr/local/bin"), QStringLiteral("/fake/root/opt/homebrew/bin"),
                                  QStringLiteral("/fake/root/Applications/Docker.app/Contents/Resources/bin"),
                                  QStringLiteral("/fake/root/opt/local/bin"), QStringLiteral("/fake/root/usr/local/go/bin")}));
        }
        // An empty root undoes the setting. The system folders have a root of their own, set and
        // cleared separately.
        setStandardToolFolderRoot({});
        setSystemToolRoot(QStringLiteral("/fake/system/"));
        QCOMPARE(systemToolFolders(), (QStringList{QStringLiteral("/fake/system/usr/bin"), QStringLiteral("/fake/system/bin"),
                                                   QStringLiteral("/fake/system/usr/sbin"), QStringLiteral("/fake/system/sbin")}));
        setSystemToolRoot({});
#if !defined(Q_OS_MACOS)
        QVERIFY(standardToolFolders().isEmpty());
        QVERIFY(systemToolFolders().isEmpty());
        // This machine has a real docker in /usr/local/bin: a program such as the end-to-end
        // runs start, with PATH on fakes alone, must not find it.
        QTemporaryDir emptyBin;
        ScopedEnv path("PATH", emptyBin.path().toUtf8());
        QCOMPARE(findProgram(QStringLiteral("docker")), QString());
        QCOMPARE(findProgram(QStringLiteral("df")), QString());
#else
        // On macOS an empty root means the real system folders, in the same order as under the
        // fake root.
        QCOMPARE(systemToolFolders(), (QStringList{QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
                                                   QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")}));
#endif
    }

    // A terminal whose PATH puts GNU coreutils first (Homebrew's gnubin) must not hand the
    // program a GNU df: the system's tools come from the system folders whenever they are
    // there. Developer tools keep the inherited PATH first, and a system tool the system
    // folders lack is still found on PATH.
    void systemToolsComeFromTheSystemFolders_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("systemFolder"); // empty: not in the system folders
        QTest::addColumn<bool>("fromSystem");
        // These five rows put a system tool in each of the four system folders, so leaving one
        // folder out of the search would fail a row.
        QTest::newRow("df in /bin") << "df" << "/bin" << true;
        QTest::newRow("du in /usr/bin") << "du" << "/usr/bin" << true;
        QTest::newRow("lsof in /usr/sbin") << "lsof" << "/usr/sbin" << true;
        QTest::newRow("mount in /sbin") << "mount" << "/sbin" << true;
        QTest::newRow("osascript in /usr/bin") << "osascript" << "/usr/bin" << true;
        QTest::newRow("df only on PATH") << "df" << "" << false;
        // git lies in the same folder as du above, yet PATH wins: the tool's name decides the
        // order, not the folder it is found in.
        QTest::newRow("git: PATH first") << "git" << "/usr/bin" << false;
        QTest::newRow("docker: PATH first") << "docker" << "/usr/bin" << false;
    }
    void systemToolsComeFromTheSystemFolders() {
        QFETCH(QString, tool);
        QFETCH(QString, systemFolder);
        QFETCH(bool, fromSystem);
        FakeTools tools;
        QString inSystem;
        if (!systemFolder.isEmpty()) {
            // Made in the bin folder and then moved, which leaves the name free for the second
            // script of that name below.
            tools.addScript(tool, QStringLiteral("echo system"));
            const QString folder = tools.dir() + QStringLiteral("/system") + systemFolder;
            // Makes sure the folder is one that is searched; otherwise the script would lie where
            // nothing looks and the row would test something else.
            QVERIFY(systemToolFolders().contains(folder));
            inSystem = tools.moveToStandardFolder(tool, folder);
        }
        // The GNU one, first on PATH: another column layout, other units.
        tools.addScript(tool, QStringLiteral("echo gnu"));
        const QString onPath = tools.binDir() + QLatin1Char('/') + tool;

        // The system copy is expected only for a system tool that has one; in the other rows the
        // copy on PATH is.
        QCOMPARE(findProgram(tool), fromSystem ? inSystem : onPath);
        auto result = test::await(runProcess(tool, {QStringLiteral("-k")}));
        QVERIFY(!result.error);
        QCOMPARE(result.value->stdoutText, fromSystem ? QStringLiteral("system\n") : QStringLiteral("gnu\n"));
    }

    // Installers of developer tools put them in folders of their own that launchd's PATH lacks:
    // each is searched, HOME expanded.
    void perUserToolFoldersAreSearched_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("tool");
        // HOME is a mark in the row's text that the test replaces with the home folder it sets.
        QTest::newRow("rustup") << "HOME/.cargo/bin" << "cargo";
        QTest::newRow("Go") << "/usr/local/go/bin" << "go";
        QTest::newRow("pnpm") << "HOME/Library/pnpm" << "pnpm";
        QTest::newRow("Volta") << "HOME/.volta/bin" << "node";
        QTest::newRow("MacPorts") << "/opt/local/bin" << "port";
        QTest::newRow("OrbStack") << "HOME/.orbstack/bin" << "docker";
    }
    void perUserToolFoldersAreSearched() {
        QFETCH(QString, folder);
        QFETCH(QString, tool);
        ScopedEnv home("HOME", QByteArray("/Users/dev"));
        FakeTools tools;
        folder.replace(QStringLiteral("HOME"), QStringLiteral("/Users/dev"));
        // Under FakeTools the standard folders lie below its own standard folder, home included:
        // the rustup row becomes standard/Users/dev/.cargo/bin there.
        const QString standard = tools.dir() + QStringLiteral("/standard") + folder;
        QVERIFY2(standardToolFolders().contains(standard), qPrintable(standard));
        // The script is moved away from the bin folder next, so only the standard folder can
        // supply the tool.
        tools.addScript(tool, QStringLiteral("echo found"));
        const QString placed = tools.moveToStandardFolder(tool, standard);
        QCOMPARE(findProgram(tool), placed);
        auto result = test::await(runProcess(tool, {}));
        QVERIFY(!result.error);
        QCOMPARE(result.value->stdoutText, QStringLiteral("found\n"));
    }

    void missingProgramFailsAtOnce() {
        FakeTools tools; // PATH holds only the empty fake folder
        QElapsedTimer clock;
        clock.start();
        auto result = test::await(runProcess(QStringLiteral("df"), {QStringLiteral("-h")}));
        QVERIFY(result.error);
        // The bound is wide so that a slow machine does not fail the test; it only has to tell a
        // failure at the start from a long wait.
        QVERIFY2(clock.elapsed() < 20000, "a missing program must fail at once, not after a time-out");
        // An exception_ptr does not show its type, so it is thrown again and caught to tell a
        // ProcessStartFailure from anything else.
        try {
            std::rethrow_exception(result.error);
        } catch (const ProcessStartFailure &failure) {
            QVERIFY(failure.toString().startsWith(QStringLiteral("ProcessException: df")));
        } catch (...) {
            QFAIL("expected a ProcessStartFailure");
        }
    }

    void timeLimitEndsTheWholeGroup_data() {
        QTest::addColumn<bool>("ignoreTerm");
        QTest::newRow("stops on SIGTERM") << false;
        // Here asking the program to stop is not enough; it has to be killed by a signal that it
        // cannot ignore.
        QTest::newRow("ignores SIGTERM") << true;
    }

    // A tool that never answers, with a child of its own: both are gone when the call returns,
    // and the caller sees the time-limit text instead of waiting for ever.
    void timeLimitEndsTheWholeGroup() {
        QFETCH(bool, ignoreTerm);
        FakeTools tools;
        tools.addHanging(QStringLiteral("df"), ignoreTerm);
        QElapsedTimer clock;
        clock.start();
        auto result = test::await(runProcess(QStringLiteral("df"), {QStringLiteral("-h")}, 300ms));
        const qint64 elapsed = clock.elapsed();
        QVERIFY(!result.error);
        // The time limit is told through the result, not an error: exit code -1, with the text in
        // place of the program's error output.
        QCOMPARE(result.value->exitCode, -1);
        QCOMPARE(result.value->stderrText, QStringLiteral("df não respondeu em 0.3 s"));
        // The lower bound proves that the limit was waited for. The upper one, 300 + 10 * 2200 =
        // 22300 ms, leaves ample room for ending the processes on a busy machine.
        QVERIFY2(elapsed >= 300 && elapsed < 300 + 10 * 2200, qPrintable(QString::number(elapsed)));
        const QStringList started = tools.startedPids(QStringLiteral("df"));
        // Two processes were recorded, the tool and its child; ending only the tool would leave
        // the second one running.
        QCOMPARE(started.size(), 2);
        for (const QString &pid : started) QTRY_VERIFY2_WITH_TIMEOUT(test::processGone(pid), qPrintable(pid), 20000);
    }

    // A limit that is not reached changes nothing: exit code and both outputs arrive as they do
    // without one.
    void timeLimitLeavesQuickToolsAlone() {
        FakeTools tools;
        tools.add(QStringLiteral("df"), QStringLiteral("fine\n"), 2, QStringLiteral("warn\n"));
        auto result = test::await(runProcess(QStringLiteral("df"), {}, 5s));
        QVERIFY(!result.error);
        QCOMPARE(result.value->exitCode, 2);
        QCOMPARE(result.value->stdoutText, QStringLiteral("fine\n"));
        QCOMPARE(result.value->stderrText, QStringLiteral("warn\n"));
        // Whole seconds are written without a decimal, 30 s, while 300 ms above became 0.3 s.
        QCOMPARE(timedOutText(QStringLiteral("df"), 30s), QStringLiteral("df não respondeu em 30 s"));
    }

    void crashIsNotSuccess() {
        FakeTools tools;
        // $$ is the script's own process, so the program itself dies from the signal. It then has
        // no exit code of its own, and -1 keeps it from being taken for success.
        tools.addScript(QStringLiteral("crashy"), QStringLiteral("kill -SEGV $$"));
        auto result = test::await(runProcess(QStringLiteral("crashy"), {}));
        QVERIFY(!result.error);
        QCOMPARE(result.value->exitCode, -1);
    }
};

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "test_process_runner.moc"
