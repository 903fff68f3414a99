#include "fake_disk_datasource.h"

#include "features/disk/presentation/providers/disk_providers.h"
#include "features/disk/presentation/widgets/disk_devices_list_widget.h"
#include "features/disk/presentation/widgets/main_disk_card_widget.h"
#include "features/scanner/presentation/pages/storage_analysis_page.h"
#include "support/fake_tools.h"
#include "widgets/app_theme.h"
#include "widgets/elided_label.h"
#include "widgets/progress_circle.h"
#include "widgets/system_colors.h"
#include "widgets/usage_bar.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace zazo;
using namespace zazo::test;

namespace {

// A container whose disk holders run on the fake, and whose retries are over at once.
struct Fixture {
    std::shared_ptr<FakeDiskDatasource> fake = std::make_shared<FakeDiskDatasource>();
    ProviderContainer container{{diskDatasourceProvider.overrideWithValue(fake)}};

    Fixture() {
        fake->space = rootSpace(0.05);
        fake->devices = {volumeDevice(QStringLiteral("My Backup Disk"), 0.77)};
        RetrySchedule noRetries;
        noRetries.maxRetries = 0;
        container.setRetrySchedule(noRetries);
    }
};

QStringList labelTexts(const QWidget &root, const QString &objectName) {
    QStringList texts;
    for (const QLabel *label : root.findChildren<QLabel *>(objectName)) texts << label->text();
    return texts;
}

bool hasLabel(const QWidget &root, const QString &text) { return labelTexts(root, QString()).contains(text); }

QColor textColorOf(const QLabel *label) { return label->palette().color(QPalette::WindowText); }

} // namespace

class TestDiskCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { AppTheme::apply(false); }

    void mainCardLoadingThenData() {
        Fixture f;
        f.fake->hold = true;
        f.fake->space = rootSpace(1.05, QStringLiteral("105%"));
        f.fake->space.filesystem = QStringLiteral("/dev/disk9s9");
        MainDiskCardWidget card(f.container);
        card.show();

        QTRY_VERIFY(card.findChild<ProgressCircle *>(QStringLiteral("progressCircle")));
        QVERIFY(card.findChild<ProgressCircle *>(QStringLiteral("progressCircle"))->isSpinning());
        QVERIFY(!card.findChild<UsageBar *>(QStringLiteral("usageBar")));

        f.fake->release();
        QTRY_VERIFY(card.findChild<UsageBar *>(QStringLiteral("usageBar")));
        QVERIFY(!card.findChild<ProgressCircle *>(QStringLiteral("progressCircle")));
        // The title never follows the volume's own name.
        QVERIFY(hasLabel(card, QStringLiteral("Disco Principal (Macintosh HD)")));
        QCOMPARE(labelTexts(card, QStringLiteral("mountLine")),
                 QStringList{QStringLiteral("Ponto de montagem: / • /dev/disk9s9")});
        QCOMPARE(labelTexts(card, QStringLiteral("metricLabel")),
                 (QStringList{QStringLiteral("Espaço Total"), QStringLiteral("Em Uso (105%)"), QStringLiteral("Disponível")}));
        QCOMPARE(labelTexts(card, QStringLiteral("metricValue")),
                 (QStringList{QStringLiteral("460Gi"), QStringLiteral("10Gi"), QStringLiteral("200Gi")}));
        // An overfull volume reaches the bar as it is; the bar bounds only its drawing.
        QCOMPARE(card.findChild<UsageBar *>(QStringLiteral("usageBar"))->fraction(), 1.05);
        const auto values = card.findChildren<QLabel *>(QStringLiteral("metricValue"));
        QCOMPARE(textColorOf(values.at(1)), SystemColors::red(card.palette()));
        QCOMPARE(textColorOf(values.at(2)), SystemColors::green(card.palette()));
    }

    void mainCardErrorThenRetry() {
        Fixture f;
        f.fake->spaceFailure = QStringLiteral("Falha ao executar df -h /: boom");
        MainDiskCardWidget card(f.container);
        card.show();

        QTRY_VERIFY(card.findChild<QLabel *>(QStringLiteral("errorText")));
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("errorText"))->text(),
                 QStringLiteral("Exception: Falha ao executar df -h /: boom"));
        QVERIFY(hasLabel(card, QStringLiteral("Erro ao obter informações do disco principal")));
        auto *retry = card.findChild<QPushButton *>(QStringLiteral("retryButton"));
        QVERIFY(retry);
        QCOMPARE(retry->text(), QStringLiteral("Tentar Novamente"));

        f.fake->spaceFailure.clear();
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(card.findChild<UsageBar *>(QStringLiteral("usageBar")));
        QVERIFY(!card.findChild<QLabel *>(QStringLiteral("errorText")));
        QCOMPARE(f.fake->spaceCalls, 2);
    }

    void deviceListStates() {
        Fixture f;
        f.fake->hold = true;
        f.fake->devices.clear();
        DiskDevicesListWidget card(f.container);
        card.show();

        QTRY_VERIFY(card.findChild<ProgressCircle *>(QStringLiteral("progressCircle")));
        QVERIFY(hasLabel(card, QStringLiteral("Dispositivos e Volumes Montados")));
        QVERIFY(!card.findChild<QWidget *>(QStringLiteral("countBadge")));

        f.fake->release();
        QTRY_COMPARE(labelTexts(card, QStringLiteral("emptyText")),
                     QStringList{QStringLiteral("Nenhum dispositivo montado encontrado.")});
        QCOMPARE(labelTexts(card, QStringLiteral("countText")), QStringList{QStringLiteral("0 volumes")});

        f.fake->devicesFailure = QStringLiteral("Falha ao executar df -h: boom");
        f.container.invalidate(diskDevicesProvider);
        QTRY_VERIFY(card.findChild<QLabel *>(QStringLiteral("errorText")));
        const QLabel *error = card.findChild<QLabel *>(QStringLiteral("errorText"));
        QCOMPARE(error->text(), QStringLiteral("Erro ao listar dispositivos: Exception: Falha ao executar df -h: boom"));
        QCOMPARE(textColorOf(error), SystemColors::red(card.palette()));
        QVERIFY(hasLabel(card, QStringLiteral("Dispositivos e Volumes Montados")));
        QVERIFY(!card.findChild<QWidget *>(QStringLiteral("countBadge")));

        // One device: the count has no singular form.
        f.fake->devicesFailure.clear();
        f.fake->devices = {volumeDevice(QStringLiteral("My Backup Disk"), 0.5)};
        QTest::mouseClick(card.findChild<QPushButton *>(QStringLiteral("retryButton")), Qt::LeftButton);
        QTRY_COMPARE(labelTexts(card, QStringLiteral("countText")), QStringList{QStringLiteral("1 volumes")});
        QCOMPARE(card.findChildren<QWidget *>(QStringLiteral("deviceRow")).size(), 1);
        QCOMPARE(card.findChild<ElidedLabel *>(QStringLiteral("deviceName"))->text(), QStringLiteral("My Backup Disk"));
        QCOMPARE(labelTexts(card, QStringLiteral("typeBadgeText")), QStringList{QStringLiteral("Volume Externo / DMG")});
        QCOMPARE(labelTexts(card, QStringLiteral("deviceFigures")), QStringList{QStringLiteral("712Gi / 932Gi (77%)")});
        QCOMPARE(card.findChild<ElidedLabel *>(QStringLiteral("deviceDetails"))->text(),
                 QStringLiteral("/dev/disk5s1 • /Volumes/My Backup Disk"));
    }

    void usageLevelColours_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("level");
        QTest::newRow("0.74") << 0.74 << "blue";
        QTest::newRow("0.75") << 0.75 << "orange";
        QTest::newRow("0.89") << 0.89 << "orange";
        QTest::newRow("0.90") << 0.90 << "red";
    }
    void usageLevelColours() {
        QFETCH(double, fraction);
        QFETCH(QString, level);
        Fixture f;
        f.fake->space = rootSpace(fraction);
        f.fake->devices = {volumeDevice(QStringLiteral("Disk"), fraction)};
        StorageAnalysisPage page(f.container);
        page.show();

        QTRY_VERIFY(page.findChild<UsageBar *>(QStringLiteral("usageBar")));
        QTRY_VERIFY(page.findChild<UsageBar *>(QStringLiteral("deviceUsageBar")));
        const QPalette &palette = page.palette();
        const QColor expected = level == QLatin1String("blue")     ? QColor(0, 122, 255)
                                : level == QLatin1String("orange") ? SystemColors::orange(palette)
                                                                   : SystemColors::red(palette);
        QCOMPARE(page.findChild<UsageBar *>(QStringLiteral("usageBar"))->fillColor(), expected);
        QCOMPARE(page.findChild<UsageBar *>(QStringLiteral("deviceUsageBar"))->fillColor(), expected);
        QCOMPARE(textColorOf(page.findChild<QLabel *>(QStringLiteral("typeBadgeText"))), expected);
    }

    void refreshReloadsBothCardsRetryOnlyItsOwn() {
        Fixture f;
        StorageAnalysisPage page(f.container);
        page.show();
        QTRY_VERIFY(page.findChild<QToolButton *>(QStringLiteral("refreshButton")));
        QTRY_VERIFY(page.findChild<QWidget *>(QStringLiteral("deviceRow")));
        QCOMPARE(f.fake->spaceCalls, 1);
        QCOMPARE(f.fake->deviceCalls, 1);

        QTest::mouseClick(page.findChild<QToolButton *>(QStringLiteral("refreshButton")), Qt::LeftButton);
        QTRY_COMPARE(f.fake->spaceCalls, 2);
        QTRY_COMPARE(f.fake->deviceCalls, 2);

        // Both fail; each card's retry runs its own command only.
        f.fake->spaceFailure = QStringLiteral("Falha ao executar df -h /: x");
        f.fake->devicesFailure = QStringLiteral("Falha ao executar df -h: y");
        QTRY_VERIFY(page.findChild<QToolButton *>(QStringLiteral("refreshButton"))
                    && page.findChild<QToolButton *>(QStringLiteral("refreshButton"))->isEnabled());
        QTest::mouseClick(page.findChild<QToolButton *>(QStringLiteral("refreshButton")), Qt::LeftButton);
        auto *mainCard = page.findChild<MainDiskCardWidget *>(QStringLiteral("mainDiskCard"));
        auto *listCard = page.findChild<DiskDevicesListWidget *>(QStringLiteral("diskDevicesCard"));
        QTRY_VERIFY(mainCard->findChild<QPushButton *>(QStringLiteral("retryButton")));
        QTRY_VERIFY(listCard->findChild<QPushButton *>(QStringLiteral("retryButton")));
        QCOMPARE(f.fake->spaceCalls, 3);
        QCOMPARE(f.fake->deviceCalls, 3);

        QTest::mouseClick(mainCard->findChild<QPushButton *>(QStringLiteral("retryButton")), Qt::LeftButton);
        QTRY_COMPARE(f.fake->spaceCalls, 4);
        QTRY_VERIFY(mainCard->findChild<QPushButton *>(QStringLiteral("retryButton"))->isEnabled());
        QCOMPARE(f.fake->deviceCalls, 3);

        QTest::mouseClick(listCard->findChild<QPushButton *>(QStringLiteral("retryButton")), Qt::LeftButton);
        QTRY_COMPARE(f.fake->deviceCalls, 4);
        QTRY_VERIFY(listCard->findChild<QPushButton *>(QStringLiteral("retryButton"))->isEnabled());
        QCOMPARE(f.fake->spaceCalls, 4);
    }

    void longNameIsCutWhileFiguresStayWhole() {
        Fixture f;
        const QString longName = QStringLiteral("An Exceedingly Long Volume Name ").repeated(6).trimmed();
        f.fake->devices = {volumeDevice(longName, 0.5)};
        DiskDevicesListWidget card(f.container);
        card.resize(560, 200);
        card.show();
        QTRY_VERIFY(card.findChild<ElidedLabel *>(QStringLiteral("deviceName")));
        QTRY_VERIFY(card.findChild<ElidedLabel *>(QStringLiteral("deviceName"))->width() > 0);

        const ElidedLabel *name = card.findChild<ElidedLabel *>(QStringLiteral("deviceName"));
        QCOMPARE(name->text(), longName);
        QCOMPARE(name->accessibleName(), longName);
        QVERIFY(name->elidedText().endsWith(QChar(0x2026)));
        QVERIFY(name->elidedText().size() < longName.size());
        QVERIFY(card.findChild<ElidedLabel *>(QStringLiteral("deviceDetails"))->elidedText().endsWith(QChar(0x2026)));

        const QRect inside = card.contentsRect();
        for (const QWidget *figure : {static_cast<QWidget *>(card.findChild<QLabel *>(QStringLiteral("deviceFigures"))),
                                      static_cast<QWidget *>(card.findChild<UsageBar *>(QStringLiteral("deviceUsageBar")))}) {
            QVERIFY(figure->isVisible());
            QVERIFY(figure->width() >= figure->sizeHint().width());
            const QRect placed(figure->mapTo(&card, QPoint(0, 0)), figure->size());
            QVERIFY2(inside.contains(placed), qPrintable(QStringLiteral("%1 not inside the card").arg(figure->objectName())));
        }
        const QRect nameRect(name->mapTo(&card, QPoint(0, 0)), name->size());
        const QWidget *figures = card.findChild<QLabel *>(QStringLiteral("deviceFigures"));
        QVERIFY(nameRect.right() < figures->mapTo(&card, QPoint(0, 0)).x());
    }

    // No df on PATH: the real data source cannot start it; the container retries, then
    // both cards show the start failure with their retry control.
    void missingDfReachesBothErrorStates() {
        FakeTools tools; // PATH holds the fakes alone, and there is no df among them
        ProviderContainer container;
        RetrySchedule quick;
        quick.maxRetries = 2;
        quick.delay = [](int) { return std::chrono::milliseconds(1); };
        container.setRetrySchedule(quick);
        StorageAnalysisPage page(container);
        page.show();

        QTRY_COMPARE(page.findChildren<QLabel *>(QStringLiteral("errorText")).size(), 2);
        const auto errors = page.findChildren<QLabel *>(QStringLiteral("errorText"));
        QVERIFY2(errors.at(0)->text().startsWith(QStringLiteral("ProcessException: df")), qPrintable(errors.at(0)->text()));
        QVERIFY2(errors.at(1)->text().startsWith(QStringLiteral("Erro ao listar dispositivos: ProcessException: df")),
                 qPrintable(errors.at(1)->text()));
        QCOMPARE(page.findChildren<QPushButton *>(QStringLiteral("retryButton")).size(), 2);
    }

    void followsTheAppearance() {
        Fixture f;
        f.fake->space = rootSpace(0.8);
        MainDiskCardWidget card(f.container);
        card.show();
        QTRY_VERIFY(card.findChild<UsageBar *>(QStringLiteral("usageBar")));
        const QColor lightOrange = card.findChild<UsageBar *>(QStringLiteral("usageBar"))->fillColor();

        card.setPalette(AppTheme::palette(true));
        const QColor darkOrange = SystemColors::orange(AppTheme::palette(true));
        QVERIFY(lightOrange != darkOrange);
        QTRY_COMPARE(card.findChild<UsageBar *>(QStringLiteral("usageBar"))->fillColor(), darkOrange);

        // The application-wide switch, as when the system appearance changes.
        card.setPalette(QPalette());
        AppTheme::apply(true);
        QTRY_COMPARE(card.findChild<UsageBar *>(QStringLiteral("usageBar"))->fillColor(), darkOrange);
        AppTheme::apply(false);
        QTRY_COMPARE(card.findChild<UsageBar *>(QStringLiteral("usageBar"))->fillColor(), lightOrange);
    }
};

QTEST_MAIN(TestDiskCards)
#include "test_disk_cards.moc"
