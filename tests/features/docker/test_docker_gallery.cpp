// Renders the Docker page in its states, light and dark and at the narrowest window width,
// and both cleanup alerts, to <build>/gallery/docker_*.png for a person to look at.
#include "fake_docker_datasource.h"

#include "features/disk/fake_disk_datasource.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/docker/presentation/pages/docker_usage_page.h"
#include "features/docker/presentation/providers/docker_providers.h"
#include "features/docker/presentation/widgets/docker_inventory_list.h"
#include "features/docker/presentation/widgets/nuclear_cleanup.h"
#include "features/docker/presentation/widgets/safe_cleanup.h"
#include "support/no_retries.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_theme.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace zazo;
using namespace zazo::test;

namespace {

// Creates the gallery folder if needed, then builds the file name. The width is added only below
// 700, so "running", dark, gives docker_running_dark.png at 900 and docker_running_dark_600.png at
// 600. Two pictures with the same name, theme and suffix would overwrite each other.
QString galleryPath(const QString &name, bool dark, int width) {
    QDir().mkpath(QStringLiteral(ZAZO_GALLERY_DIR));
    return QStringLiteral(ZAZO_GALLERY_DIR "/docker_%1_%2%3.png")
        .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light"),
             width < 700 ? QStringLiteral("_%1").arg(width) : QString());
}

} // namespace

// Qt Test runs page() and wholePage() once for each row of the slot with the same name plus _data.
// No pixels are compared: a row passes when the expected widgets appear and the PNG files are
// written.
class TestDockerGallery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void page_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DockerUsageModel>("usage");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        // Four states in two themes and two widths make 16 rows. Values must be streamed in the
        // order and with the types of the columns above.
        for (bool dark : {false, true})
            for (int width : {900, 600}) {
                const QByteArray tag = QByteArray(dark ? "dark " : "light ") + QByteArray::number(width);
                QTest::newRow(("not installed " + tag).constData()) << QStringLiteral("not_installed") << DockerUsageModel{} << dark << width;
                QTest::newRow(("stopped " + tag).constData()) << QStringLiteral("stopped") << stoppedDesktopUsage() << dark << width;
                QTest::newRow(("running " + tag).constData()) << QStringLiteral("running") << desktopUsage() << dark << width;
                // Starts from the same data as "stopped"; only the name tells page() to go through
                // the reset before taking the picture.
                QTest::newRow(("after reset " + tag).constData()) << QStringLiteral("after_reset") << stoppedDesktopUsage() << dark << width;
            }
    }
    void page() {
        QFETCH(QString, name);
        QFETCH(DockerUsageModel, usage);
        QFETCH(bool, dark);
        QFETCH(int, width);
        // Set before the page is built, and in each row, so that no row inherits the theme of the
        // one before.
        AppTheme::apply(dark);
        auto docker = std::make_shared<FakeDockerDatasource>();
        docker->usage = usage;
        // Matters only to the "after_reset" rows, the only ones that press the confirm button. The
        // number is 20 × 2^30.
        docker->resetResult = {DockerResetOutcome::success, 21474836480};
        // The test keeps its own pointer to the fake so it can read usageCalls later. The
        // container is declared before the page that uses it, so it is destroyed after it.
        ProviderContainer container({dockerDatasourceProvider.overrideWithValue(docker),
                                     diskDatasourceProvider.overrideWithValue(std::make_shared<FakeDiskDatasource>())});
        noRetries(container);
        DockerUsagePage page(container);
        page.resize(width, 1100);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Polls until the content for this state exists; a picture taken earlier could miss it.
        if (usage.installed) QTRY_VERIFY(page.findChild<NuclearCleanup *>());
        else QTRY_VERIFY(page.findChild<QWidget *>(QStringLiteral("emptyState")));

        if (name == QLatin1String("after_reset")) {
            QTest::mouseClick(qobject_cast<QPushButton *>(page.findChild<NuclearCleanup *>()->action()), Qt::LeftButton);
            QTest::mouseClick(page.findChild<NuclearCleanup *>()->confirmation()->confirmButton(), Qt::LeftButton);
            QTRY_VERIFY(page.findChild<NuclearCleanup *>()->status().startsWith(QStringLiteral("Apagado.")));
            // The second call is the page reading the usage again after the reset, so the picture
            // is not taken before that reload has been asked for.
            QTRY_COMPARE(docker->usageCalls, 2);
        }
        // Lets the event loop run so pending layout and painting can finish before the grab.
        QTest::qWait(30);
        QVERIFY(page.grab().save(galleryPath(name, dark, width)));

        // One picture per theme is enough for the alert, so the narrow rows skip it. The page
        // itself is already saved, so the open dialog cannot affect its picture.
        if (name == QLatin1String("running") && width > 700) {
            QTest::mouseClick(qobject_cast<QPushButton *>(page.findChild<SafeCleanup *>()->action()), Qt::LeftButton);
            AlertDialog *prune = page.findChild<SafeCleanup *>()->confirmation();
            QVERIFY(QTest::qWaitForWindowExposed(prune));
            QVERIFY(prune->grab().save(galleryPath(QStringLiteral("alert_prune"), dark, width)));
            // Dismisses the alert without pressing confirm.
            prune->reject();
        }
        // Tests the name, not the usage, so the "after_reset" rows do not open the alert a second
        // time.
        if (name == QLatin1String("stopped") && width > 700) {
            QTest::mouseClick(qobject_cast<QPushButton *>(page.findChild<NuclearCleanup *>()->action()), Qt::LeftButton);
            AlertDialog *reset = page.findChild<NuclearCleanup *>()->confirmation();
            QVERIFY(QTest::qWaitForWindowExposed(reset));
            QVERIFY(reset->grab().save(galleryPath(QStringLiteral("alert_reset"), dark, width)));
            reset->reject();
        }
    }

    // The whole scrolling column, not just what fits the window: the inventory of a developer's
    // engine with two drives to judge, and the start prompt of a stopped engine.
    void wholePage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DockerUsageModel>("usage");
        QTest::addColumn<bool>("dark");
        DockerUsageModel withDrives = desktopUsage();
        // The qint64 casts are needed before the shift: 700 << 30 is 751619276800, far beyond a
        // 32-bit int.
        withDrives.externalVolumes = {
            {QStringLiteral("T7"), QStringLiteral("/Volumes/T7"), QStringLiteral("apfs"), qint64(700) << 30, qint64(931) << 30},
            {QStringLiteral("CAMERA"), QStringLiteral("/Volumes/CAMERA"), QStringLiteral("exfat"), qint64(110) << 30, qint64(119) << 30},
        };
        DockerUsageModel stopped = stoppedDesktopUsage();
        stopped.externalVolumes = withDrives.externalVolumes;
        for (bool dark : {false, true}) {
            QTest::newRow(dark ? "inventory dark" : "inventory light") << QStringLiteral("inventory") << withDrives << dark;
            QTest::newRow(dark ? "start prompt dark" : "start prompt light") << QStringLiteral("start_prompt") << stopped << dark;
        }
    }
    void wholePage() {
        QFETCH(QString, name);
        QFETCH(DockerUsageModel, usage);
        QFETCH(bool, dark);
        // The dark pictures are switched to dark while shown, as when macOS changes appearance.
        AppTheme::apply(false);
        auto docker = std::make_shared<FakeDockerDatasource>();
        docker->usage = usage;
        // Set for both kinds of row, though the inventory list is awaited only when the engine is
        // reachable.
        docker->inventory = developerInventory();
        ProviderContainer container({dockerDatasourceProvider.overrideWithValue(docker),
                                     diskDatasourceProvider.overrideWithValue(std::make_shared<FakeDiskDatasource>())});
        noRetries(container);
        DockerUsagePage page(container);
        page.resize(900, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        if (usage.engineReachable) QTRY_VERIFY(page.findChild<DockerInventoryList *>());
        else QTRY_VERIFY(page.findChild<QWidget *>(QStringLiteral("startPrompt")));
        QWidget *column = page.findChild<QWidget *>(QStringLiteral("dockerSections"));
        // Comes after the content has appeared, so the widgets already built must take on the new
        // colours; the wait below gives them time to repaint.
        if (dark) AppTheme::apply(true);
        QTest::qWait(30);
        // Grabbing the column rather than the page draws its full height, including what lies
        // outside the 800 pixel high window. The fixed 900 keeps the width out of the file name,
        // as in docker_inventory_dark.png.
        QVERIFY(column->grab().save(galleryPath(name, dark, 900)));
    }
};

QTEST_MAIN(TestDockerGallery)
#include "test_docker_gallery.moc"
