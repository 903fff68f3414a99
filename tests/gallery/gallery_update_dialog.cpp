// Screenshots of the update dialog over a window: the offer with release notes, a download
// at 50 % and a completed download with a long path. Downloads come from the local server.

#include "core/app_constants.h"
#include "core/platform_services.h"
#include "support/await.h"
#include "support/fake_platform.h"
#include "support/fake_tools.h"
#include "support/http_test_server.h"
#include "widgets/app_theme.h"
#include "widgets/update_dialog.h"

#include <QDir>
#include <QtTest>

using namespace zazo;

namespace {

// Drives one update dialog through its states against a local HTTP server and saves a picture of
// the whole window at each. The offer points at an installer the server hands out in parts, so the
// test can stop at exactly half before the download completes. Opening the installer and quitting
// go through the environment, which substitutes a fake program and a recorder. The steps share one
// dialog and one window, so each picture depends on the step before it.
const QString kNotes = QStringLiteral(
    "• Análise de armazenamento até 3× mais rápida em pastas grandes\n"
    "• Limpeza de imagens Docker não utilizadas com confirmação\n"
    "• Correção: tamanhos de runtimes do simulador às vezes apareciam zerados");

// No appearance in the name, since the pictures are taken in the light look only.
QString galleryPath(const QString &name) { return QStringLiteral(ZAZO_GALLERY_DIR "/%1.png").arg(name); }

UpdateInfo offer(const QUrl &installer) {
    UpdateInfo info;
    info.version = QStringLiteral("1.5.0");
    info.title = QStringLiteral("Corvane Zazo 1.5.0");
    info.notes = kNotes;
    info.downloads.insert(QStringLiteral("macos"), installer.toString());
    return info;
}

} // namespace

class GalleryUpdateDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The version is set before loadPackageInfo reads the platform, and the directory is made
    // first because saving a pixmap doesn't create it.
    void initTestCase() {
        QVERIFY(QDir().mkpath(QStringLiteral(ZAZO_GALLERY_DIR)));
        platform_.version = QStringLiteral("1.4.2");
        QVERIFY(!test::awaitVoid(AppConstants::loadPackageInfo(platform_)));
        // Registered by address: the fake is a member, so it outlives the test functions, and a
        // directory set later is set on this same object.
        PlatformServices::registerDirectoryLookup(&platform_);
        PlatformServices::registerUrlOpener(&platform_);
        tools_.add(QStringLiteral("open"), QString());
        AppTheme::apply(false);
    }

    void dialogStates() {
        // A Downloads folder deep enough for the path to need its two lines and an ellipsis.
        const QString downloads = tools_.dir() + QStringLiteral(
            "/Users/ana.beatriz.albuquerque/Library/Mobile Documents/com~apple~CloudDocs/Transferências da equipe/Instaladores");
        QVERIFY(QDir().mkpath(downloads));
        platform_.directories[StandardDirectory::downloads] = downloads;

        test::HttpTestServer server;
        test::HttpAnswer half;
        half.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-apple-diskimage")));
        // 5242879 + 1 + 5242880 = 10485760 bytes. The first part ends one byte short of half and
        // the single byte brings the sum to 5242880, exactly 0.5, which the wait below compares
        // with ==.
        half.parts = {{QByteArray(5242879, 'a'), 0}, {QByteArray(1, 'b'), 600}, {QByteArray(5242880, 'c'), 1500}};
        // Must match the path in the offer's installer address.
        server.setAnswer(QStringLiteral("/downloads/disc/CorvaneDisc-1.5.0.dmg"), half);

        QWidget window;
        window.resize(820, 660);
        window.setAutoFillBackground(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        UpdateEnvironment environment;
        // A manifest over http lets the installer come over http from the local server.
        environment.manifestUrl = server.url(QStringLiteral("/downloads/disc/version.json"));
        environment.openProgram = tools_.binDir() + QStringLiteral("/open");
        // Records the status instead of ending the test process.
        environment.exitApplication = [this](int status) { exits_.append(status); };
        QPointer<UpdateDialog> dialog =
            new UpdateDialog(offer(server.url(QStringLiteral("/downloads/disc/CorvaneDisc-1.5.0.dmg"))), environment, &window);
        dialog->show();
        QTest::qWait(100);
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("update_offer"))));

        auto running = dialog->startDownloadAndInstall();
        // The QPointer turns null if the dialog is deleted, so the condition and the message both
        // test it before reading the state.
        QTRY_VERIFY2_WITH_TIMEOUT(dialog && dialog->state().progress == 0.5, qPrintable(dialog ? dialog->state().statusText : QStringLiteral("closed")), 5000);
        QTest::qWait(50);
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("update_downloading_50"))));

        QTRY_VERIFY_WITH_TIMEOUT(dialog && dialog->state().isCompleted, 10000);
        QTest::qWait(50);
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("update_completed"))));
        // Passes only for a single exit with status 0; a second one would make the list differ.
        QTRY_COMPARE_WITH_TIMEOUT(exits_, QList<int>{0}, 5000);

        // The narrowest window: the card narrows and its buttons wrap.
        window.resize(480, 600);
        QTest::qWait(50);
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("update_completed_narrow"))));
    }

private:
    test::FakeTools tools_;
    test::FakePlatform platform_;
    // Exit statuses in order of arrival, kept for the life of the test object.
    QList<int> exits_;
};

QTEST_MAIN(GalleryUpdateDialog)
#include "gallery_update_dialog.moc"
