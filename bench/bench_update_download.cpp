// The update dialog's installer download: 500 MB from a local HTTP server (on a thread of
// its own) through the real dialog, written to a temporary Downloads folder. Reports the
// throughput and how far the peak resident memory rose above what it was before.
//
//   bench_update_download [megabytes]

#include "core/platform.h"
#include "core/platform_services.h"
#include "support/http_test_server.h"
#include "widgets/update_dialog.h"
#include "bench_figures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// Downloads in a folder of the benchmark's own; nothing is ever opened in a browser.
class BenchPlatform : public zazo::Platform {
public:
    explicit BenchPlatform(QString downloads) : downloads_(std::move(downloads)) {}
    QCoro::Task<QString> appVersion() override { co_return QStringLiteral("1.0.0"); }
    bool openUrl(const QUrl &) override { return false; }
    QString standardDirectory(zazo::StandardDirectory) override { return downloads_; }
    bool isDarkAppearance() const override { return true; }

private:
    QString downloads_;
};

} // namespace

int main(int argc, char *argv[]) {
    // Set before QApplication is built, since the platform plug-in is picked there; a value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is no number gives 0; the default 500 asks for 500,000,000 bytes.
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 500;
    const qint64 bytes = megabytes * 1000 * 1000;

    QTemporaryDir downloads;
    BenchPlatform platform(downloads.path());
    zazo::PlatformServices::registerDirectoryLookup(&platform);
    zazo::PlatformServices::registerUrlOpener(&platform);

    QThread serverThread;
    QObject serverSide;
    serverSide.moveToThread(&serverThread);
    serverThread.start();
    zazo::test::HttpTestServer *server = nullptr;
    // Blocks until the lambda has run on the server thread: server is set and its answer
    // registered before the code below asks it for a URL, and the captured locals outlive the
    // call.
    QMetaObject::invokeMethod(
        &serverSide,
        [&] {
            server = new zazo::test::HttpTestServer;
            zazo::test::HttpAnswer answer;
            answer.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-apple-diskimage")));
            answer.generatedBytes = bytes;
            server->setAnswer(QStringLiteral("/CorvaneDisc-bench.dmg"), answer);
        },
        Qt::BlockingQueuedConnection);

    zazo::UpdateInfo info;
    info.version = QStringLiteral("9.0.0");
    info.title = QStringLiteral("Corvane Zazo 9.0.0");
    info.downloads.insert(QStringLiteral("macos"), server->url(QStringLiteral("/CorvaneDisc-bench.dmg")).toString());
    zazo::UpdateEnvironment environment;
    environment.manifestUrl = server->url(QStringLiteral("/version.json"));
    environment.openProgram = QStringLiteral("/bin/true"); // never the system's open
    QElapsedTimer clock;
    // Stays -1 if the dialog never reports completion; the rate is then printed as 0.0.
    qint64 doneMs = -1;
    int redraws = 0;
    environment.exitApplication = [&](int) { QCoreApplication::quit(); };

    QWidget window;
    window.resize(900, 700);
    window.show();
    auto *dialog = new zazo::UpdateDialog(info, environment, &window);
    dialog->show();
    // Counts every state change, but only the first completed state sets the time, so later
    // changes do not lengthen it.
    QObject::connect(dialog, &zazo::UpdateDialog::stateChanged, dialog, [&] {
        ++redraws;
        if (dialog->state().isCompleted && doneMs < 0) doneMs = clock.elapsed();
    });
    // Handles the events already pending from showing the windows, so that work falls before the
    // memory baseline.
    QCoreApplication::processEvents();

    // The baseline is read before the peak is reset and the clock started; taken later, it could
    // include memory of the download itself.
    const qint64 rssBefore = zazo::bench::statusKb("VmRSS:");
    zazo::bench::resetPeak();
    clock.start();
    auto run = dialog->startDownloadAndInstall();
    app.exec();

    const qint64 peak = zazo::bench::statusKb("VmHWM:");
    const QString saved = downloads.path() + QStringLiteral("/CorvaneDisc-bench.dmg");
    const qint64 size = QFileInfo(saved).size();
    // 500,000,000 bytes in 2000 ms come out as 500 / 2 = 250.0 MB/s.
    std::printf("downloaded %lld bytes in %lld ms: %.1f MB/s (%d redraws)\n", size, doneMs,
                doneMs > 0 ? double(size) / 1e6 / (double(doneMs) / 1000.0) : 0.0, redraws);
    std::printf("resident memory before %lld KiB, peak during the download %lld KiB: growth %.1f MB\n", rssBefore, peak,
                double(peak - rssBefore) / 1024.0);

    // The server is deleted on the thread it was created on, and before quit(): a blocking call to
    // a thread whose event loop has ended would never return.
    QMetaObject::invokeMethod(&serverSide, [&] { delete server; },
                              Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    // A missing file counts as size 0 and so ends in status 1 for any download above 0 bytes.
    return size == bytes ? 0 : 1;
}
