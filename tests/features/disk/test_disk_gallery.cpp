// Renders the overview page with the fixture output of a real Mac, light and dark, and the
// cards' error state, to <build>/gallery/disk_*.png for a person to look at.
#include "core/state/provider_container.h"
#include "features/scanner/presentation/pages/storage_analysis_page.h"
#include "support/fake_tools.h"
#include "support/no_retries.h"
#include "support/mac_fixtures.h"
#include "widgets/app_theme.h"
#include "widgets/usage_bar.h"

#include <QDir>
#include <QLabel>
#include <QTest>

using namespace zazo;
using namespace zazo::test;

namespace {

// The overview shots use the full size; the error shots keep this width and shorten the height to
// 420.
const QSize kPageSize(960, 1040);

// Makes the folder on each call, so whichever test runs first can save; QImage::save creates no
// folders. ZAZO_GALLERY_DIR must be a string literal, as it is joined to "/" at compile time.
QString galleryPath(const QString &name) {
    QDir().mkpath(QStringLiteral(ZAZO_GALLERY_DIR));
    return QStringLiteral(ZAZO_GALLERY_DIR "/") + name;
}

} // namespace

class TestDiskGallery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void overviewPage_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void overviewPage() {
        QFETCH(bool, dark);
        AppTheme::apply(dark);
        FakeTools tools;
        addMacDf(tools);
        ProviderContainer container;
        StorageAnalysisPage page(container);
        page.resize(kPageSize);
        page.show();
        // The rows arrive through the event loop, so this polls; a grab taken straight after
        // show() could miss them.
        QTRY_COMPARE(page.findChildren<QWidget *>(QStringLiteral("deviceRow")).size(), 12);
        QTRY_VERIFY(page.findChild<UsageBar *>(QStringLiteral("usageBar")));
        // Compared once, without polling: rows and bar are already up, so the tool runs behind
        // them are on record.
        QCOMPARE(tools.calls().size(), 2);

        const QImage shot = page.grab().toImage();
        QVERIFY(shot.save(galleryPath(dark ? QStringLiteral("disk_overview_dark.png") : QStringLiteral("disk_overview_light.png"))));
    }

    void errorState_data() { overviewPage_data(); }
    void errorState() {
        QFETCH(bool, dark);
        AppTheme::apply(dark);
        FakeTools tools;
        // An empty report, exit code 1 and a message on standard error: df as it fails when access
        // is refused.
        tools.add(QStringLiteral("df"), QString(), 1, QStringLiteral("df: getattrlist failed: Operation not permitted"));
        ProviderContainer container;
        test::noRetries(container);
        StorageAnalysisPage page(container);
        page.resize(kPageSize.width(), 420);
        page.show();
        // The one failing df leaves two error texts on the page, so the grab waits for both.
        QTRY_COMPARE(page.findChildren<QLabel *>(QStringLiteral("errorText")).size(), 2);

        const QImage shot = page.grab().toImage();
        QVERIFY(shot.save(galleryPath(dark ? QStringLiteral("disk_error_dark.png") : QStringLiteral("disk_error_light.png"))));
    }
};

QTEST_MAIN(TestDiskGallery)
#include "test_disk_gallery.moc"
