#include "widgets/update_dialog.h"

#include "core/app_constants.h"
#include "core/platform_services.h"
#include "services/installer_download.h"
#include "support/await.h"
#include "support/fake_platform.h"
#include "support/fake_tools.h"
#include "support/http_test_server.h"
#include "support/quick_waits.h"
#include "support/stdout_capture.h"
#include "support/temp_home.h"
#include "widgets/elided_label.h"
#include "widgets/update_dialog_sections.h"
#include "widgets/usage_bar.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

using namespace zazo;
using test::HttpAnswer;

// The data table of download_data() carries whole server answers in a column, which needs
// HttpAnswer to be a registered metatype.
Q_DECLARE_METATYPE(zazo::test::HttpAnswer)

namespace {

// The last segment is the name the download is saved under, so tests look for
// CorvaneDisc-1.5.0.dmg in Downloads after asking for this path.
const QString kInstallerPath = QStringLiteral("/downloads/disc/CorvaneDisc-1.5.0.dmg");
// Differs from every body the server sends, so reading it back shows that the file was not
// touched.
const QByteArray kOlderInstaller = "older installer, must survive a failed download";

// The body is the first thing sent. Tests that need a pause append further parts to the result,
// each with its own delay in milliseconds.
HttpAnswer installer(QByteArray body) { return HttpAnswer::ok(std::move(body), "application/x-apple-diskimage"); }

// Every state the dialog drew, with the time it was drawn.
struct StateLog {
    // Runs parallel to times: entry i of both lists belongs to the same redraw, so the two must be
    // appended together.
    QList<UpdateDialogState> states;
    QList<qint64> times;
};

} // namespace

// QtTest runs init() and cleanup() around every data row, so the home, tools, server and window
// are new for each one. Only platform_ lives through the whole run, and what a row changes in it
// has to be put back.
class TestUpdateDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The version loaded here is the one coversTheWindow() expects in the header as v1.4.2. The
    // platform is registered by address, so it has to outlive every test, which it does as a plain
    // member.
    void initTestCase() {
        platform_.version = QStringLiteral("1.4.2");
        QVERIFY(!test::awaitVoid(AppConstants::loadPackageInfo(platform_)));
        PlatformServices::registerDirectoryLookup(&platform_);
        PlatformServices::registerUrlOpener(&platform_);
    }

    void init() {
        home_ = std::make_unique<test::TempHome>();
        tools_ = std::make_unique<test::FakeTools>();
        tools_->add(QStringLiteral("open"), QString());
        // With a fake xattr in place too, the call list that download() compares can show that it
        // was not run.
        tools_->add(QStringLiteral("xattr"), QString());
        server_ = std::make_unique<test::HttpTestServer>();
        downloads_ = home_->mkdir(QStringLiteral("Downloads"));
        // Points Downloads and the temporary folder into this row's home, so nothing is written to
        // the real user folders.
        platform_.directories[StandardDirectory::downloads] = downloads_;
        platform_.directories[StandardDirectory::temporary] = home_->mkdir(QStringLiteral("tmp"));
        // The platform outlives the row, so addresses opened by an earlier row would otherwise be
        // counted again.
        platform_.openedUrls.clear();
        window_ = std::make_unique<QWidget>();
        window_->resize(900, 700);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        exits_.clear();
        // Goes back to the schedule's own limit, since stalledServerFailsNamingTheSilence()
        // shortens it for itself.
        silenceLimit_ = WaitSchedule{}.downloadSilenceLimit;
        // Exit times and recorded states are both read from this clock, which is what makes their
        // difference meaningful in download().
        clock_.start();
    }

    // The window goes first and takes along any dialog still open, which is its child. The server,
    // tools and home the dialog works with are released after it.
    void cleanup() {
        window_.reset();
        server_.reset();
        tools_.reset();
        home_.reset();
    }

    // A last path segment that decodes to a usable name is kept; one that is empty, climbs or
    // holds a separator or NUL gives the fixed fallback name. A name without a known installer
    // ending gets .dmg added, so it cannot be opened as a script or application.
    void installerNames_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "https://h/downloads/disc/CorvaneDisc-1.5.0.dmg" << "CorvaneDisc-1.5.0.dmg";
        // The bytes C3 A7 are the UTF-8 form of ç, so decoding has to work on UTF-8 and not byte
        // by byte.
        QTest::newRow("percent-decoded") << "https://h/Corvane%20Disc%C3%A7.dmg" << "Corvane Discç.dmg";
        QTest::newRow("other installer kinds, any case") << "https://h/Setup.PKG" << "Setup.PKG";
        QTest::newRow("archive") << "https://h/a/CorvaneDisc.zip" << "CorvaneDisc.zip";
        // The last segment as written has no slash, but it decodes to /../../evil.dmg. The name
        // must therefore be judged after decoding.
        QTest::newRow("encoded slash climbs out") << "https://h/d/%2F..%2F..%2Fevil.dmg" << "CorvaneDisc-update.dmg";
        QTest::newRow("encoded backslash") << "https://h/d/..%5Cevil.dmg" << "CorvaneDisc-update.dmg";
        QTest::newRow("encoded NUL") << "https://h/d/a%00.dmg" << "CorvaneDisc-update.dmg";
        QTest::newRow("dot-dot segment") << "https://h/d/%2E%2E" << "CorvaneDisc-update.dmg";
        QTest::newRow("no path") << "https://h" << "CorvaneDisc-update.dmg";
        QTest::newRow("folder") << "https://h/downloads/" << "CorvaneDisc-update.dmg";
        // The ending is added, not swapped: run.command becomes run.command.dmg, which leaves the
        // original name readable.
        QTest::newRow("script") << "https://h/run.command" << "run.command.dmg";
        QTest::newRow("shell") << "https://h/install.sh" << "install.sh.dmg";
        QTest::newRow("application") << "https://h/Corvane.app" << "Corvane.app.dmg";
        QTest::newRow("query ignored") << "https://h/a/CorvaneDisc.dmg?token=1" << "CorvaneDisc.dmg";
    }
    void installerNames() {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(InstallerDownload::fileNameFor(QUrl(url)), name);
    }

    // Installer addresses that are refused send the user to the download page instead.
    void installerAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("manifest");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https from https") << "https://h/a.dmg" << "https://m/v.json" << true;
        // Plain http is accepted only when the manifest itself came over http, so an https
        // manifest cannot lead to an unencrypted download.
        QTest::newRow("http from https") << "http://h/a.dmg" << "https://m/v.json" << false;
        QTest::newRow("http from http") << "http://h/a.dmg" << "http://m/v.json" << true;
        QTest::newRow("file") << "file:///Users/ana/evil.dmg" << "http://m/v.json" << false;
        QTest::newRow("ftp") << "ftp://h/a.dmg" << "http://m/v.json" << false;
        // A relative address is refused and not resolved against the manifest's own address.
        QTest::newRow("relative") << "/downloads/a.dmg" << "https://m/v.json" << false;
        // The word parses as a relative URL without a scheme, so it is refused by the same rule as
        // a path.
        QTest::newRow("not an address") << "null" << "https://m/v.json" << false;
        QTest::newRow("empty") << "" << "https://m/v.json" << false;
        // A space as a person types it is read as %20 before the scheme is judged.
        QTest::newRow("space in the name") << "https://h/Corvane Zazo 1.5.0.dmg" << "https://m/v.json" << true;
        QTest::newRow("space around the address") << " https://h/a.dmg " << "https://m/v.json" << true;
        QTest::newRow("space does not hide http from https") << "http://h/a b.dmg" << "https://m/v.json" << false;
    }
    void installerAddresses() {
        QFETCH(QString, address);
        QFETCH(QString, manifest);
        QFETCH(bool, accepted);
        const std::optional<QUrl> url = InstallerDownload::acceptedInstallerUrl(address, QUrl(manifest));
        QCOMPARE(url.has_value(), accepted);
        // Only the row with spaces in its name gets here, and it expects acceptance, so the
        // comparison above has already made sure that url holds a value. The %20 must turn back
        // into a space in the file name.
        if (address.contains(QLatin1String("Corvane Zazo")))
            QCOMPARE(InstallerDownload::fileNameFor(*url), QStringLiteral("Corvane Zazo 1.5.0.dmg"));
    }

    // No acceptable installer: the download page opens, the dialog closes, the program stays.
    void withoutAnInstallerTheDownloadPageOpens_data() {
        QTest::addColumn<QString>("installer"); // "-": none in the manifest
        // False makes the platform report that the address could not be opened; the dialog must
        // close all the same.
        QTest::addColumn<bool>("browserOpens");
        QTest::newRow("none") << "-" << true;
        QTest::newRow("file address") << "file:///etc/passwd" << true;
        QTest::newRow("browser fails silently") << "-" << false;
    }
    void withoutAnInstallerTheDownloadPageOpens() {
        QFETCH(QString, installer);
        QFETCH(bool, browserOpens);
        platform_.openUrlSucceeds = browserOpens;
        UpdateInfo info = offer();
        // The dash leaves the manifest without any installer; other values are offered under the
        // macos key, where the dialog has to refuse them.
        if (installer == QLatin1String("-")) info.downloads.clear();
        else info.downloads[QStringLiteral("macos")] = installer;
        QPointer<UpdateDialog> dialog = openDialog(info);

        QTest::mouseClick(dialog->actions()->button(QStringLiteral("Atualizar Agora")), Qt::LeftButton);
        // The QPointer turns null when the dialog is destroyed, so this waits for its deletion and
        // not just for it to be hidden.
        QTRY_VERIFY(!dialog);
        // The refused file address must not reach the browser: the one address opened is the
        // download page.
        QCOMPARE(platform_.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://zazo.corvane.app/downloads"))});
        // Waits 200 ms longer than the exit delay, so an exit scheduled by mistake would have been
        // recorded before the check.
        QTest::qWait(int(test::quickWaits().installerExitDelay.count()) + 200);
        QVERIFY(exits_.isEmpty());
        QVERIFY(server_->requests().isEmpty());
        QVERIFY(tools_->calls().isEmpty());
        // init() does not touch this flag, and the platform is shared with the tests that follow.
        platform_.openUrlSucceeds = true;
    }

    // One download against the server: what is saved, shown, opened, and whether the
    // program ends. An older installer of the same name survives every failure, and no
    // file is left behind outside it.
    void download_data() {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("savedAs"); // empty: nothing saved
        QTest::addColumn<QString>("failure"); // the line shown after a failed try

        // Must stay equal to the body in download(), which compares the saved file with its own
        // copy.
        const QByteArray body(300000, 'i');
        QTest::newRow("saved under its name, replacing the older one")
            << installer(body) << kInstallerPath << "CorvaneDisc-1.5.0.dmg" << "";
        HttpAnswer unsized = installer(body);
        unsized.sendContentLength = false;
        QTest::newRow("no content length") << unsized << kInstallerPath << "CorvaneDisc-1.5.0.dmg" << "";
        // The second address ends in blob, so a name taken from the redirect's target would not
        // match the one expected here.
        QTest::newRow("redirect keeps the first name")
            << HttpAnswer::redirect(QUrl(QStringLiteral("/cdn/blob"))) << kInstallerPath << "CorvaneDisc-1.5.0.dmg" << "";
        QTest::newRow("climbing name lands in Downloads under the fallback name")
            << installer(body) << "/downloads/disc/%2F..%2FCorvaneDisc-1.5.0.dmg" << "CorvaneDisc-update.dmg" << "";
        QTest::newRow("not found") << HttpAnswer::withStatus(404, "<html>missing</html>") << kInstallerPath << ""
                                   << "Erro ao baixar: Exception: o servidor respondeu com o status 404";
        QTest::newRow("server error") << HttpAnswer::withStatus(500) << kInstallerPath << ""
                                      << "Erro ao baixar: Exception: o servidor respondeu com o status 500";
        // Announces 300000 bytes but stops after 100000, so the download has to notice that the
        // body is incomplete.
        HttpAnswer cut = installer(body);
        cut.cutAfterBytes = 100000;
        // Only the start of the line is given, because the rest is the network layer's own
        // wording.
        QTest::newRow("cut stream") << cut << kInstallerPath << "" << "Erro ao baixar: Exception: ";
        // The path is a marker, not an address: download() replaces it with the address of a
        // server that is already gone.
        QTest::newRow("nobody listening") << HttpAnswer() << "closed" << "" << "Erro ao baixar: Exception: Connection refused";
    }
    // Rows with an empty savedAs take the failure branch and return there; the others go on
    // through the completed state, its buttons and the exit.
    void download() {
        QFETCH(HttpAnswer, answer);
        QFETCH(QString, path);
        QFETCH(QString, savedAs);
        QFETCH(QString, failure);
        const QByteArray body(300000, 'i');
        server_->setAnswer(path, answer);
        // Set for every row, though only the redirect row asks for it.
        server_->setAnswer(QStringLiteral("/cdn/blob"), installer(body));
        const QString older = writeFile(downloads_ + QStringLiteral("/CorvaneDisc-1.5.0.dmg"), kOlderInstaller);
        // A climbing name would land beside Downloads, directly in the home folder, and show up as
        // a new entry when this list is compared again.
        const QStringList outsideBefore = QDir(home_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        QUrl url = server_->url(path);
        if (path == QLatin1String("closed")) {
            // This server is destroyed at the end of the block, so its address is well formed but
            // nothing listens on its port.
            test::HttpTestServer gone;
            url = gone.url(kInstallerPath);
        }
        // Full encoding keeps %2F as it is in the climbing row; a decoded slash would make it an
        // ordinary path separator.
        QPointer<UpdateDialog> dialog = openDialog(offer(url.toString(QUrl::FullyEncoded)));
        auto log = recordStates(dialog);
        // A failed download also ends without an error here, as it is reported through the
        // dialog's state. On success the wait covers the exit as well, so exits_ can be checked
        // below without waiting.
        QVERIFY(!test::awaitVoid(dialog->startDownloadAndInstall()));
        QVERIFY(dialog);

        QCOMPARE(QDir(home_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outsideBefore);
        if (savedAs.isEmpty()) {
            QCOMPARE(readFile(older), kOlderInstaller);
            // Hidden files are listed too, so a partial download kept under a dot name would be
            // found.
            QCOMPARE(QDir(downloads_).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("CorvaneDisc-1.5.0.dmg")});
            QVERIFY(!dialog->state().isDownloading && !dialog->state().isCompleted);
            QVERIFY2(dialog->state().statusText.startsWith(failure), qPrintable(dialog->state().statusText));
            QVERIFY(dialog->failureLabel()->isVisible());
            QCOMPARE(dialog->failureLabel()->text(), dialog->state().statusText);
            QVERIFY(!dialog->progressSection()->isVisible());
            QCOMPARE(buttonTexts(dialog), (QStringList{QStringLiteral("Lembrar mais tarde"), QStringLiteral("Atualizar Agora")}));
            QVERIFY(tools_->calls().isEmpty());
            QVERIFY(exits_.isEmpty());

            // A new try clears the line.
            server_->setAnswer(path, installer(body));
            // The click is followed by an immediate check, so the line must disappear as the new
            // try starts and not when its answer arrives.
            QTest::mouseClick(dialog->actions()->button(QStringLiteral("Atualizar Agora")), Qt::LeftButton);
            QVERIFY(!dialog->failureLabel()->isVisible());
            return;
        }

        const QString saved = downloads_ + QLatin1Char('/') + savedAs;
        QCOMPARE(readFile(saved), body);
        // The older installer is always there: saving under its name leaves one file, while the
        // fallback name adds a second.
        QCOMPARE(QDir(downloads_).entryList(QDir::Files | QDir::Hidden).size(), savedAs == QLatin1String("CorvaneDisc-1.5.0.dmg") ? 1 : 2);
        QVERIFY(dialog->state().isCompleted && !dialog->state().isDownloading);
        QCOMPARE(dialog->state().downloadedPath, std::optional<QString>(saved));
        QCOMPARE(dialog->state().statusText, QStringLiteral("Download concluído! Abrindo instalador e encerrando..."));
        QVERIFY(dialog->completedSection()->isVisible());
        QCOMPARE(dialog->completedSection()->pathLabel()->text(), QStringLiteral("Arquivo: ") + saved);
        QVERIFY(dialog->completedSection()->statusLabel()->isVisible());
        QCOMPARE(dialog->completedSection()->statusLabel()->text(),
                 QStringLiteral("Download concluído! Abrindo instalador e encerrando..."));
        QCOMPARE(buttonTexts(dialog),
                 (QStringList{QStringLiteral("Fechar"), QStringLiteral("No Finder"), QStringLiteral("Abrir Instalador")}));
        // The quarantine mark stays: no xattr, the installer opened, then shown in Finder.
        QCOMPARE(tools_->calls(), (QStringList{QStringLiteral("open [%1]").arg(saved), QStringLiteral("open [-R] [%1]").arg(saved)}));
        QCOMPARE(exits_, QList<int>{0});
        // The delay counts from the redraw that showed the completed state, which gives the user
        // time to read it before the program ends.
        QVERIFY(exitAt_ - completedAt(*log) >= test::quickWaits().installerExitDelay.count());

        // The buttons of the completed state run their commands again.
        QTest::mouseClick(dialog->actions()->button(QStringLiteral("No Finder")), Qt::LeftButton);
        // Two calls came from the automatic opening, and showing the file again adds one.
        QTRY_COMPARE(tools_->calls().size(), 3);
        QCOMPARE(tools_->calls().last(), QStringLiteral("open [-R] [%1]").arg(saved));
        QTest::mouseClick(dialog->actions()->button(QStringLiteral("Abrir Instalador")), Qt::LeftButton);
        // Opening again repeats both steps, the installer and then Finder, so the count goes from
        // 3 to 5.
        QTRY_COMPARE(tools_->calls().size(), 5);
        QTest::mouseClick(dialog->actions()->button(QStringLiteral("Fechar")), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        // Still the single exit from the download: neither the two commands nor closing added
        // another.
        QCOMPARE(exits_, QList<int>{0});
    }

    // A server that sends part of the body and then nothing: the download fails once the
    // silence lasts the schedule's limit, names that silence, and leaves no file behind.
    void stalledServerFailsNamingTheSilence() {
        // Has to come before openDialog(), which copies the limit into the dialog's environment.
        silenceLimit_ = std::chrono::milliseconds(400);
        HttpAnswer stalled = installer(QByteArray(1000, 'a'));
        // The second part would come after 60 s, far beyond the 400 ms limit, so the silence is
        // what ends the download.
        stalled.parts.append({QByteArray(1000, 'b'), 60000});
        server_->setAnswer(kInstallerPath, stalled);
        QPointer<UpdateDialog> dialog = openDialog(offer(server_->url(kInstallerPath).toString()));
        QVERIFY(!test::awaitVoid(dialog->startDownloadAndInstall()));
        QVERIFY(dialog);
        QCOMPARE(dialog->state().statusText,
                 QStringLiteral("Erro ao baixar: Exception: o servidor parou de responder por 0.4 s"));
        QCOMPARE(dialog->failureLabel()->text(), dialog->state().statusText);
        // No older installer is written in this test, so the folder must be completely empty.
        QVERIFY(QDir(downloads_).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(exits_.isEmpty());
    }

    // The real limit's text, as a person sees it.
    void silenceTextNamesTheLimit() {
        // Uses the schedule's own limit, not the shortened test waits, and shows that whole
        // seconds are written without a decimal: 60 s beside 0.4 s above.
        QCOMPARE(InstallerDownload::silenceText(WaitSchedule{}.downloadSilenceLimit),
                 QStringLiteral("o servidor parou de responder por 60 s"));
    }

    // 10 MiB with a pause at the half: a half-full bar and its line while the server waits;
    // redraws at most once per 80 ms, plus the one that reaches the expected size.
    void progressWhileDownloading() {
        // One byte short of 5 MiB. The missing byte comes 600 ms later, well past the 80 ms redraw
        // interval, so its arrival is drawn at once and the count stands at exactly 5242880 of
        // 10485760, which is 0.5.
        HttpAnswer halves = installer(QByteArray(5242879, 'a'));
        // Long enough that the last bytes before it are read on their own even on a busy machine.
        halves.parts.append({QByteArray(1, 'b'), 600});
        // The pause of 1500 ms is the time in which the half-full state below can be observed.
        halves.parts.append({QByteArray(5242880, 'c'), 1500});
        server_->setAnswer(kInstallerPath, halves);
        QPointer<UpdateDialog> dialog = openDialog(offer(server_->url(kInstallerPath).toString()));
        auto log = recordStates(dialog);

        QTest::mouseClick(dialog->actions()->button(QStringLiteral("Atualizar Agora")), Qt::LeftButton);
        QVERIFY(dialog->state().isDownloading);
        QCOMPARE(buttonTexts(dialog), QStringList{QStringLiteral("Baixando...")});
        QVERIFY(!dialog->actions()->buttons()[0]->isEnabled());
        QCOMPARE(log->states.first().statusText, QStringLiteral("Iniciando download..."));
        // Until the first bytes are counted there is no fraction to show, so the bar sweeps.
        QVERIFY(dialog->progressSection()->bar()->isSweeping());

        QTRY_COMPARE_WITH_TIMEOUT(dialog->state().statusText, QStringLiteral("Baixando: 5.0 MB / 10.0 MB (50%)"), 5000);
        QCOMPARE(dialog->state().progress, 0.5);
        QCOMPARE(dialog->progressSection()->bar()->fraction(), 0.5);
        QVERIFY(!dialog->progressSection()->bar()->isSweeping());
        QCOMPARE(dialog->progressSection()->statusLabel()->text(), QStringLiteral("Baixando: 5.0 MB / 10.0 MB (50%)"));

        // Waits for the exit, by which time the log holds every redraw of the download.
        QTRY_VERIFY_WITH_TIMEOUT(exits_.size() == 1, 8000);
        checkRedrawPace(*log);
    }

    // Without a content length the count runs against 53 MiB: a full bar at 100 % while
    // more keeps arriving.
    void unknownLengthIsMeasuredAgainst53MiB() {
        HttpAnswer unsized;
        unsized.sendContentLength = false;
        // Past 53 MiB the rest comes after a pause longer than the redraw interval, so a
        // redraw past the expected size is certain however fast the loopback is.
        unsized.parts = {{QByteArray(54 * 1048576, 'x'), 0}, {QByteArray(6 * 1048576, 'y'), 250}};
        // No length is announced, and the body is larger than the assumed size: 54 MiB, then 6 MiB
        // more.
        server_->setAnswer(kInstallerPath, unsized);
        QPointer<UpdateDialog> dialog = openDialog(offer(server_->url(kInstallerPath).toString()));
        auto log = recordStates(dialog);
        QVERIFY(!test::awaitVoid(dialog->startDownloadAndInstall()));
        QVERIFY(dialog->state().isCompleted);

        // Becomes true at a redraw that is full but whose count has moved past 53.0 MB, for
        // example 54.0 MB / 53.0 MB (100%). The percentage has to stop at 100, although 54 / 53
        // would give about 102.
        bool fullWhileMoreArrived = false;
        for (const UpdateDialogState &state : log->states) {
            if (!state.isDownloading || state.progress < 1.0) continue;
            QVERIFY2(state.statusText.endsWith(QStringLiteral(" / 53.0 MB (100%)")), qPrintable(state.statusText));
            fullWhileMoreArrived = fullWhileMoreArrived || !state.statusText.startsWith(QStringLiteral("Baixando: 53.0 MB"));
        }
        QVERIFY(fullWhileMoreArrived);
        // 54 MiB and 6 MiB make 60: passing the assumed size must not cut the file short.
        QCOMPARE(QFileInfo(downloads_ + QStringLiteral("/CorvaneDisc-1.5.0.dmg")).size(), 60 * 1048576);
        checkRedrawPace(*log);
    }

    // Closing the dialog midway stops neither the download nor the exit, and an `open`
    // that cannot start is logged and skipped, with the exit still following.
    void theExitFollowsWhateverHappensToTheDialog_data() {
        QTest::addColumn<bool>("closeMidway");
        QTest::addColumn<bool>("openStarts");
        QTest::newRow("closed midway") << true << true;
        QTest::newRow("open cannot start") << false << false;
        QTest::newRow("closed midway, open cannot start") << true << false;
    }
    void theExitFollowsWhateverHappensToTheDialog() {
        QFETCH(bool, closeMidway);
        QFETCH(bool, openStarts);
        HttpAnswer slow = installer(QByteArray(100000, 'a'));
        slow.parts.append({QByteArray(100000, 'b'), 400});
        server_->setAnswer(kInstallerPath, slow);
        // Built by hand and not through openDialog(), because one row needs a different open
        // program before the dialog exists.
        UpdateEnvironment environment = testEnvironment();
        if (!openStarts) environment.openProgram = tools_->binDir() + QStringLiteral("/missing-open");
        QPointer<UpdateDialog> dialog = new UpdateDialog(offer(server_->url(kInstallerPath).toString()), environment, window_.get());
        dialog->show();

        test::StdoutCapture log;
        QTest::mouseClick(dialog->actions()->button(QStringLiteral("Atualizar Agora")), Qt::LeftButton);
        if (closeMidway) {
            // Progress above zero means the first 100000 bytes are being read while the rest is
            // held back for 400 ms, so closing now falls in the middle of the download.
            QTRY_VERIFY(dialog->state().progress > 0);
            dialog->close();
            QTRY_VERIFY(!dialog);
        }
        QTRY_COMPARE_WITH_TIMEOUT(exits_, QList<int>{0}, 8000);
        const QString saved = downloads_ + QStringLiteral("/CorvaneDisc-1.5.0.dmg");
        // Both parts of 100000 bytes are there, so the download went on after the dialog was
        // destroyed.
        QCOMPARE(QFileInfo(saved).size(), 200000);
        if (openStarts) {
            QCOMPARE(tools_->calls(), (QStringList{QStringLiteral("open [%1]").arg(saved), QStringLiteral("open [-R] [%1]").arg(saved)}));
            QCOMPARE(log.logLines(), QStringList());
        } else {
            QVERIFY(tools_->calls().isEmpty());
            // A successful run starts open twice, but a failed start leaves just one line.
            QCOMPARE(log.logLines().size(), 1);
            QVERIFY2(log.logLines()[0].startsWith(QStringLiteral(">>> [UpdateDialog] Erro ao abrir instalador: ProcessException: ")),
                     qPrintable(log.logLines()[0]));
        }
    }

    // "Lembrar mais tarde" always closes; a press on the backdrop or Escape only when the
    // update is not mandatory. A press on the card itself never does.
    void closing_data() {
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        for (bool mandatory : {false, true}) {
            const char *kind = mandatory ? "mandatory" : "optional";
            QTest::addRow("%s, Lembrar mais tarde", kind) << mandatory << "remind" << true;
            // The expected result is the reverse of mandatory: an optional update closes, a
            // mandatory one stays.
            QTest::addRow("%s, backdrop", kind) << mandatory << "backdrop" << !mandatory;
            QTest::addRow("%s, Escape", kind) << mandatory << "escape" << !mandatory;
            QTest::addRow("%s, Cmd+W", kind) << mandatory << "close key" << !mandatory;
            QTest::addRow("%s, on the card", kind) << mandatory << "card" << false;
        }
    }
    void closing() {
        QFETCH(bool, mandatory);
        QFETCH(QString, how);
        QFETCH(bool, closes);
        UpdateInfo info = offer(server_->url(kInstallerPath).toString());
        info.mandatory = mandatory;
        QPointer<UpdateDialog> dialog = openDialog(info);
        // The same buttons, mandatory or not.
        QCOMPARE(buttonTexts(dialog), (QStringList{QStringLiteral("Lembrar mais tarde"), QStringLiteral("Atualizar Agora")}));
        if (how == QLatin1String("remind"))
            QTest::mouseClick(dialog->actions()->button(QStringLiteral("Lembrar mais tarde")), Qt::LeftButton);
        else if (how == QLatin1String("backdrop")) QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == QLatin1String("escape")) QTest::keyClick(dialog, Qt::Key_Escape);
        else if (how == QLatin1String("close key")) {
            // The window under it has a Close command on the same key, as the home window has:
            // the key is the dialog's while it is up.
            QAction windowClose;
            // Qt::ControlModifier stands for the Command key on macOS, so the key sent below
            // matches this standard shortcut there.
            windowClose.setShortcuts(QKeySequence::Close);
            int windowCloses = 0;
            connect(&windowClose, &QAction::triggered, this, [&windowCloses] { ++windowCloses; });
            window_->addAction(&windowClose);
            // Shortcuts fire only in an active window. Without this wait, a count of zero would
            // not show that the dialog had kept the key.
            window_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window_.get()));
            QTest::keyClick(dialog, Qt::Key_W, Qt::ControlModifier);
            QCOMPARE(windowCloses, 0);
            QTRY_COMPARE(dialog.isNull(), closes);
            if (closes) {
                // With the dialog gone, the key is the window's again.
                QTest::keyClick(window_.get(), Qt::Key_W, Qt::ControlModifier);
                // The count of one also proves that the window's command was working while the
                // dialog held the key back.
                QCOMPARE(windowCloses, 1);
            }
        }
        else QTest::mouseClick(dialog->card(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_COMPARE(dialog.isNull(), closes);
        // No way of closing, nor a press on the card, may start the download.
        QVERIFY(server_->requests().isEmpty());
    }

    // The dialog covers the window: it follows the window's size and the card is 480 points
    // of content, narrower only when the window is.
    void coversTheWindow() {
        QPointer<UpdateDialog> dialog = openDialog(offer(server_->url(kInstallerPath).toString()));
        // The geometry is relative to the parent, so equality with the window's rect means that
        // the dialog fills it from the corner.
        QCOMPARE(dialog->geometry(), window_->rect());
        QCOMPARE(dialog->header()->width(), UpdateDialog::kContentWidth);
        const UpdateHeader *header = dialog->header();
        QCOMPARE(header->titleLabel()->text(), QStringLiteral("Corvane Zazo 1.5.0"));
        QCOMPARE(header->currentVersionLabel()->text(), QStringLiteral("Versão atual: v1.4.2"));
        QCOMPARE(header->newVersionLabel()->text(), QStringLiteral("v1.5.0"));
        QCOMPARE(header->notesLabel()->accessibleName(), QStringLiteral("Novidades <b>não</b> são markup"));
        // The notes are plain text shown in a label that reads markup, so their tags must be
        // escaped; the accessible name keeps them as written.
        QVERIFY(!header->notesLabel()->text().contains(QStringLiteral("<b>")));
        dialog->close();

        // Spaces and indentation are drawn as written.
        UpdateInfo indented = offer(server_->url(kInstallerPath).toString());
        indented.notes = QStringLiteral("Novidades:\n  - scanner  mais rápido\n      (2x)");
        dialog = openDialog(indented);
        QTextDocument drawn;
        // The label's markup is rendered and read back as text, which checks what the user sees:
        // line breaks, indentation and double spaces must all survive.
        drawn.setHtml(dialog->header()->notesLabel()->text());
        QCOMPARE(drawn.toPlainText(), indented.notes);

        window_->resize(400, 500);
        QTRY_COMPARE(dialog->geometry(), window_->rect());
        // Now the window is narrower than the 480 points of content, so the header must shrink to
        // less than 352, leaving room for the space around it.
        QVERIFY(dialog->header()->width() < 400 - 48);
        QVERIFY(dialog->card()->geometry().bottom() < 500);
    }

private:
    // Without an argument the offer has no installer at all, not an empty one.
    UpdateInfo offer(const QString &installer = {}) {
        UpdateInfo info;
        info.version = QStringLiteral("1.5.0");
        info.title = QStringLiteral("Corvane Zazo 1.5.0");
        info.notes = QStringLiteral("Novidades <b>não</b> são markup");
        if (!installer.isEmpty()) info.downloads.insert(QStringLiteral("macos"), installer);
        return info;
    }

    // Reads the server, tools and silence limit as they are at the call, so it can only be used
    // after init() and after a test has changed the limit.
    UpdateEnvironment testEnvironment() {
        UpdateEnvironment environment;
        // The manifest came over http from the local server, so http installers are fine.
        environment.manifestUrl = server_->url(QStringLiteral("/downloads/disc/version.json"));
        environment.openProgram = tools_->binDir() + QStringLiteral("/open");
        environment.waits = test::quickWaits();
        environment.waits.downloadSilenceLimit = silenceLimit_;
        // Records the exit instead of ending the test program. It captures the test and not the
        // dialog, so it still works when the dialog is closed before the exit.
        environment.exitApplication = [this](int status) {
            exits_.append(status);
            exitAt_ = clock_.elapsed();
        };
        return environment;
    }

    // The window owns the dialog, and the QPointer lets tests see when it is destroyed without
    // holding it alive.
    QPointer<UpdateDialog> openDialog(const UpdateInfo &info) {
        auto *dialog = new UpdateDialog(info, testEnvironment(), window_.get());
        dialog->show();
        return dialog;
    }

    std::shared_ptr<StateLog> recordStates(UpdateDialog *dialog) {
        auto log = std::make_shared<StateLog>();
        // With the dialog as context the connection ends with it, while the shared log stays
        // readable for the test that holds it. Call this before starting the download, or the
        // first states are missed.
        connect(dialog, &UpdateDialog::stateChanged, dialog, [this, log, dialog] {
            log->states.append(dialog->state());
            log->times.append(clock_.elapsed());
        });
        return log;
    }

    // Keeps the order of the buttons in the dialog, so comparisons check their order as well as
    // their texts.
    QStringList buttonTexts(UpdateDialog *dialog) const {
        QStringList texts;
        for (QPushButton *button : dialog->actions()->buttons()) texts.append(button->text());
        return texts;
    }

    // Gives the time of the first completed redraw, or -1 when there was none.
    qint64 completedAt(const StateLog &log) const {
        for (qsizetype i = 0; i < log.states.size(); ++i)
            if (log.states[i].isCompleted) return log.times[i];
        return -1;
    }

    // Progress redraws come at least 80 ms apart, except the first and the one reaching
    // the expected size.
    void checkRedrawPace(const StateLog &log) {
        // Negative until the first progress redraw, which has nothing before it to be measured
        // against.
        qint64 previous = -1;
        bool reached = false;
        for (qsizetype i = 0; i < log.states.size(); ++i) {
            const UpdateDialogState &state = log.states[i];
            // Skips the starting line and the states after the download, which are drawn at once
            // whatever the interval.
            if (!state.isDownloading || !state.statusText.startsWith(QStringLiteral("Baixando: "))) continue;
            // True for one redraw only, the first at full progress. Later ones, as when more
            // arrives than expected, must keep the interval again.
            const bool reaching = state.progress >= 1.0 && !reached;
            reached = reached || state.progress >= 1.0;
            if (previous >= 0 && !reaching)
                QVERIFY2(log.times[i] - previous >= UpdateDialog::kRedrawIntervalMs,
                         qPrintable(QStringLiteral("%1 ms between redraws").arg(log.times[i] - previous)));
            // Updated for the exempt redraw as well, so the one after it is measured from there.
            previous = log.times[i];
        }
        // A log without a single progress redraw would pass the loop unchecked, so it counts as a
        // failure.
        QVERIFY(previous >= 0);
    }

    static QString writeFile(const QString &path, const QByteArray &content) {
        QFile file(path);
        // Stops the whole run, because a test without its prepared file would give a misleading
        // result.
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        file.write(content);
        return path;
    }
    static QByteArray readFile(const QString &path) {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from an empty one in comparisons.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    test::FakePlatform platform_;
    std::unique_ptr<test::TempHome> home_;
    std::unique_ptr<test::FakeTools> tools_;
    std::unique_ptr<test::HttpTestServer> server_;
    std::unique_ptr<QWidget> window_;
    QString downloads_;
    QList<int> exits_;
    // Not reset between rows, so it has a meaning only once exits_ shows an exit in the current
    // one.
    qint64 exitAt_ = -1;
    std::chrono::milliseconds silenceLimit_{};
    QElapsedTimer clock_;
};

QTEST_MAIN(TestUpdateDialog)
#include "test_update_dialog.moc"
