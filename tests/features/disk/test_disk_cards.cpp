#include "fake_disk_datasource.h"

#include "features/disk/data/datasources/disk_datasource_impl.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/disk/presentation/widgets/disk_devices_list_widget.h"
#include "features/disk/presentation/widgets/main_disk_card_widget.h"
#include "features/scanner/presentation/pages/storage_analysis_page.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/no_retries.h"
#include "support/temp_home.h"
#include "widgets/app_theme.h"
#include "widgets/elided_label.h"
#include "widgets/progress_circle.h"
#include "widgets/system_colors.h"
#include "widgets/tile_grid.h"
#include "widgets/usage_bar.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace zazo;
using namespace zazo::test;

namespace {

// A container whose disk holders run on the fake, and whose retries are over at once.
struct Fixture {
    // The container's override holds this same object, so a test can change answers, hold requests
    // and read call counts through it while a card is running. It has to be declared before the
    // container, whose initialiser reads it.
    std::shared_ptr<FakeDiskDatasource> fake = std::make_shared<FakeDiskDatasource>();
    ProviderContainer container{{diskDatasourceProvider.overrideWithValue(fake)}};

    // The defaults are a main disk at 5% and one external volume at 77%. A test that needs other
    // answers sets them before it builds its widget, or sets them later and then causes a new
    // request.
    Fixture() {
        fake->space = rootSpace(0.05);
        fake->devices = {volumeDevice(QStringLiteral("My Backup Disk"), 0.77)};
        // A retry started by the container would raise spaceCalls and deviceCalls as well, and the
        // tests compare those counts exactly.
        test::noRetries(container);
    }
};

// The full texts of plain and eliding labels alike, in creation order within each kind.
QStringList labelTexts(const QWidget &root, const QString &objectName) {
    // Plain labels come before eliding ones, so a name used by both kinds would not give the order
    // on screen. Hidden labels are included, and a name that nothing carries gives an empty list.
    QStringList texts;
    for (const QLabel *label : root.findChildren<QLabel *>(objectName)) texts << label->text();
    for (const ElidedLabel *label : root.findChildren<ElidedLabel *>(objectName)) texts << label->text();
    return texts;
}

// A null name makes findChildren match every child, so the text is looked for in labels of any
// name. It must equal a label's whole text; a part of it does not count.
bool hasLabel(const QWidget &root, const QString &text) { return labelTexts(root, QString()).contains(text); }

// What the page gives a card in the narrowest window that still shows the sidebar (557 pt),
// beside a classic scroll bar; overlay scroll bars leave it 321.
constexpr int kNarrowestCard = 306;

// WindowText is the role a QLabel normally draws its text with, and palette() already has the
// inherited colours merged in.
QColor textColorOf(const QLabel *label) { return label->palette().color(QPalette::WindowText); }

// Where `widget` sits in `ancestor`'s coordinates.
QRect placedIn(const QWidget &widget, const QWidget &ancestor) {
    // mapTo() needs the ancestor to be a parent of the widget at some level, so both have to
    // belong to the same window.
    return {widget.mapTo(&ancestor, QPoint(0, 0)), widget.size()};
}

// Whether `widget` is shown, at least at its least width, wholly within `inside` of `frame`.
bool shownInside(const QWidget *widget, const QWidget &frame, const QRect &inside) {
    // Position alone is not enough: a widget squeezed below its least width could still lie inside
    // the frame with its content cut. A null pointer, as from a failed findChild, counts as not
    // shown.
    if (!widget || !widget->isVisible() || widget->width() < widget->minimumSizeHint().width()) return false;
    return inside.contains(placedIn(*widget, frame));
}

} // namespace

// Qt Test runs each private slot as a test, once for each row when a slot of the same name ending
// in _data supplies rows. The temporary home is a member, so it is in place before the first test
// and lasts until after the last one.
class TestDiskCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test and every data row. The appearance is shared by the whole
    // application, and a failed check in followsTheAppearance returns before that test has gone
    // back to light.
    void init() { AppTheme::apply(false); }

    void mainCardLoadingThenData() {
        Fixture f;
        // Has to be set before the card exists: the fake looks at it when a request starts, and
        // the request then waits at the gate, which keeps the loading state on screen until
        // release().
        f.fake->hold = true;
        f.fake->space = rootSpace(1.05, QStringLiteral("105%"));
        // Differs from the path rootSpace() gives, so the mount line checked below can only have
        // taken it from the answer.
        f.fake->space.filesystem = QStringLiteral("/dev/disk9s9");
        MainDiskCardWidget card(f.container);
        card.show();

        QTRY_VERIFY(card.findChild<ProgressCircle *>(QStringLiteral("progressCircle")));
        QVERIFY(card.findChild<ProgressCircle *>(QStringLiteral("progressCircle"))->isSpinning());
        QVERIFY(!card.findChild<UsageBar *>(QStringLiteral("usageBar")));

        // Also clears hold, so later requests would pass straight through. The card is updated
        // from the event loop, hence the wait that follows.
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
        // Children come in the order they were created, which the comparisons above have fixed:
        // index 1 is the used figure and index 2 the available one.
        const auto values = card.findChildren<QLabel *>(QStringLiteral("metricValue"));
        QCOMPARE(textColorOf(values.at(1)), SystemColors::red(card.palette()));
        QCOMPARE(textColorOf(values.at(2)), SystemColors::green(card.palette()));
    }

    // Through the real data source: with a data volume (as on every Mac since 10.15) the card
    // shows its figures, not those of the small sealed system volume; without one, "/".
    void mainCardShowsTheDataVolume_data() {
        // The two rows differ in device, percentage and all three figures, so a card that took
        // even one value from the wrong volume would fail.
        QTest::addColumn<bool>("dataVolume");
        QTest::addColumn<QString>("mountLine");
        QTest::addColumn<QString>("usedLabel");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("data volume") << true << QStringLiteral("Ponto de montagem: /System/Volumes/Data • /dev/disk3s5")
                                     << QStringLiteral("Em Uso (58%)") << QStringList{"228Gi", "115Gi", "82Gi"};
        QTest::newRow("no data volume") << false << QStringLiteral("Ponto de montagem: / • /dev/disk3s1s1")
                                        << QStringLiteral("Em Uso (5%)") << QStringList{"460Gi", "10Gi", "200Gi"};
    }
    void mainCardShowsTheDataVolume() {
        QFETCH(bool, dataVolume);
        QFETCH(QString, mountLine);
        QFETCH(QString, usedLabel);
        QFETCH(QStringList, values);
        QTemporaryDir root;
        // The presence of this folder under the temporary root is the only difference in set-up
        // between the rows. The root serves for the lookup alone: the df call checked at the end
        // names /System/Volumes/Data without it.
        if (dataVolume) QVERIFY(QDir(root.path()).mkpath(QStringLiteral("System/Volumes/Data")));
        FakeTools tools;
        test::addMacDf(tools);
        // The usual time limit is passed only because the root is the second argument. Without a
        // root of its own the test would depend on the folders of the machine it runs on.
        ProviderContainer container(std::vector<Override>{diskDatasourceProvider.overrideWithValue(
            std::make_shared<DiskDatasourceImpl>(DiskDatasourceImpl::kDfTimeLimit, root.path()))});
        test::noRetries(container);
        MainDiskCardWidget card(container);
        card.show();
        QTRY_VERIFY(card.findChild<UsageBar *>(QStringLiteral("usageBar")));
        QCOMPARE(labelTexts(card, QStringLiteral("mountLine")), QStringList{mountLine});
        // value(1) gives an empty string when there are fewer than two labels, so a missing one
        // fails the comparison instead of stopping the program, as at(1) might.
        QCOMPARE(labelTexts(card, QStringLiteral("metricLabel")).value(1), usedLabel);
        QCOMPARE(labelTexts(card, QStringLiteral("metricValue")), values);
        // The whole list of calls is compared, so a second df, or one for the other volume, fails
        // the test even when the card shows the right figures.
        QCOMPARE(tools.calls(), QStringList{dataVolume ? QStringLiteral("df [-h] [/System/Volumes/Data]") : QStringLiteral("df [-h] [/]")});
    }

    void mainCardErrorThenRetry() {
        Fixture f;
        // The fake throws this text without a prefix; the "Exception: " expected below is added on
        // the way to the label.
        f.fake->spaceFailure = QStringLiteral("Falha ao executar df -h /: boom");
        MainDiskCardWidget card(f.container);
        card.show();

        QTRY_VERIFY(card.findChild<QLabel *>(QStringLiteral("errorText")));
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("errorText"))->text(),
                 QStringLiteral("Exception: Falha ao executar df -h /: boom"));
        QVERIFY(hasLabel(card, QStringLiteral("Erro ao obter informações do disco principal")));
        // The long title wraps in a narrow window instead of widening the card past it.
        QVERIFY(card.minimumSizeHint().width() <= kNarrowestCard);
        auto *retry = card.findChild<QPushButton *>(QStringLiteral("retryButton"));
        QVERIFY(retry);
        QCOMPARE(retry->text(), QStringLiteral("Tentar Novamente"));

        // Has to be cleared before the click, because the fake reads it afresh on each call and
        // the retry would fail again.
        f.fake->spaceFailure.clear();
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(card.findChild<UsageBar *>(QStringLiteral("usageBar")));
        QVERIFY(!card.findChild<QLabel *>(QStringLiteral("errorText")));
        // One call for the first load, which failed, and one for the retry.
        QCOMPARE(f.fake->spaceCalls, 2);
    }

    // Takes a single card through loading, empty, error and data, so each state also has to clear
    // away what the one before it had put up.
    void deviceListStates() {
        Fixture f;
        f.fake->hold = true;
        f.fake->devices.clear();
        DiskDevicesListWidget card(f.container);
        card.show();

        QTRY_VERIFY(card.findChild<ProgressCircle *>(QStringLiteral("progressCircle")));
        QVERIFY(hasLabel(card, QStringLiteral("Dispositivos e Volumes Montados")));
        // The count is unknown until an answer is in, so the badge is absent while loading and
        // again after an error, whereas the title stays in both states.
        QVERIFY(!card.findChild<QWidget *>(QStringLiteral("countBadge")));

        f.fake->release();
        QTRY_COMPARE(labelTexts(card, QStringLiteral("emptyText")),
                     QStringList{QStringLiteral("Nenhum dispositivo montado encontrado.")});
        // An empty list is a valid answer, so the badge appears and reads zero, next to the text
        // that says nothing was found.
        QCOMPARE(labelTexts(card, QStringLiteral("countText")), QStringList{QStringLiteral("0 volumes")});

        // Set before invalidate(), which makes the provider ask the source again while the card is
        // showing. The error then has to take the place of the empty list that was there.
        f.fake->devicesFailure = QStringLiteral("Falha ao executar df -h: boom");
        f.container.invalidate(diskDevicesProvider);
        QTRY_VERIFY(card.findChild<QLabel *>(QStringLiteral("errorText")));
        const QLabel *error = card.findChild<QLabel *>(QStringLiteral("errorText"));
        QCOMPARE(error->text(), QStringLiteral("Erro ao listar dispositivos: Exception: Falha ao executar df -h: boom"));
        QCOMPARE(textColorOf(error), SystemColors::red(card.palette()));
        QVERIFY(hasLabel(card, QStringLiteral("Dispositivos e Volumes Montados")));
        QVERIFY(!card.findChild<QWidget *>(QStringLiteral("countBadge")));
        QVERIFY(card.minimumSizeHint().width() <= kNarrowestCard);

        // One device: the count has no singular form.
        f.fake->devicesFailure.clear();
        // volumeDevice() turns 0.5 into the capacity text "50%", and the row is expected to show
        // that text. Its sizes, 712Gi of 932Gi, would come to about 76%, so a percentage worked
        // out from them would be noticed.
        f.fake->devices = {volumeDevice(QStringLiteral("My Backup Disk"), 0.5)};
        QTest::mouseClick(card.findChild<QPushButton *>(QStringLiteral("retryButton")), Qt::LeftButton);
        QTRY_COMPARE(labelTexts(card, QStringLiteral("countText")), QStringList{QStringLiteral("1 volumes")});
        QCOMPARE(card.findChildren<QWidget *>(QStringLiteral("deviceRow")).size(), 1);
        QCOMPARE(card.findChild<ElidedLabel *>(QStringLiteral("deviceName"))->text(), QStringLiteral("My Backup Disk"));
        QCOMPARE(labelTexts(card, QStringLiteral("typeBadgeText")), QStringList{QStringLiteral("Volume Externo / DMG")});
        QCOMPARE(labelTexts(card, QStringLiteral("deviceFigures")), QStringList{QStringLiteral("712Gi / 932Gi (50%)")});
        QCOMPARE(card.findChild<ElidedLabel *>(QStringLiteral("deviceDetails"))->text(),
                 QStringLiteral("/dev/disk5s1 • /Volumes/My Backup Disk"));
    }

    void usageLevelColours_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("level");
        // The rows lie on both sides of each limit: 0.74 is still blue and 0.75 already orange,
        // 0.89 is still orange and 0.90 already red. Each limit therefore belongs to the higher
        // level.
        QTest::newRow("0.74") << 0.74 << "blue";
        QTest::newRow("0.75") << 0.75 << "orange";
        QTest::newRow("0.89") << 0.89 << "orange";
        QTest::newRow("0.90") << 0.90 << "red";
    }
    void usageLevelColours() {
        QFETCH(double, fraction);
        QFETCH(QString, level);
        Fixture f;
        // Both cards get the same fraction, so one expected colour serves for the main bar, the
        // device bar and the type badge.
        f.fake->space = rootSpace(fraction);
        f.fake->devices = {volumeDevice(QStringLiteral("Disk"), fraction)};
        StorageAnalysisPage page(f.container);
        page.show();

        QTRY_VERIFY(page.findChild<UsageBar *>(QStringLiteral("usageBar")));
        // The two cards make separate requests, so the first bar being there does not mean that
        // the second one is.
        QTRY_VERIFY(page.findChild<UsageBar *>(QStringLiteral("deviceUsageBar")));
        const QPalette &palette = page.palette();
        // Blue is compared with a fixed value, while orange and red are looked up for the page's
        // palette, since system colours can differ between light and dark. A level name other than
        // blue or orange counts as red.
        const QColor expected = level == QLatin1String("blue")     ? QColor(0, 122, 255)
                                : level == QLatin1String("orange") ? SystemColors::orange(palette)
                                                                   : SystemColors::red(palette);
        QCOMPARE(page.findChild<UsageBar *>(QStringLiteral("usageBar"))->fillColor(), expected);
        QCOMPARE(page.findChild<UsageBar *>(QStringLiteral("deviceUsageBar"))->fillColor(), expected);
        QCOMPARE(page.findChild<ElidedLabel *>(QStringLiteral("typeBadgeText"))->color(), expected);
    }

    // A refresh keeps the old figures on screen; both cards show that they are working until
    // the new answer arrives, so a press is never silent.
    void refreshShowsItIsWorking() {
        Fixture f;
        StorageAnalysisPage page(f.container);
        page.show();
        auto *mainCard = page.findChild<MainDiskCardWidget *>(QStringLiteral("mainDiskCard"));
        auto *listCard = page.findChild<DiskDevicesListWidget *>(QStringLiteral("diskDevicesCard"));
        // Both first answers have to be on screen before hold is set below; otherwise there might
        // be no old content for the refresh to keep.
        QTRY_VERIFY(mainCard->findChild<UsageBar *>(QStringLiteral("usageBar")));
        QTRY_VERIFY(listCard->findChild<QWidget *>(QStringLiteral("deviceRow")));
        QVERIFY(!page.findChild<ProgressCircle *>(QStringLiteral("workingIndicator")));

        f.fake->hold = true;
        // The first answer read 5%. With 50% here, the label text itself tells when the second
        // answer has arrived.
        f.fake->space = rootSpace(0.5, QStringLiteral("50%"));
        // The button belongs to the main card, yet the list card has to show that it is working
        // too, as one press reloads both.
        QTest::mouseClick(mainCard->findChild<QToolButton *>(QStringLiteral("refreshButton")), Qt::LeftButton);
        QTRY_VERIFY(mainCard->findChild<ProgressCircle *>(QStringLiteral("workingIndicator")));
        QTRY_VERIFY(listCard->findChild<ProgressCircle *>(QStringLiteral("workingIndicator")));
        QTRY_VERIFY(mainCard->findChild<ProgressCircle *>(QStringLiteral("workingIndicator"))->isVisible());
        QCOMPARE(mainCard->findChild<ProgressCircle *>(QStringLiteral("workingIndicator"))->accessibleName(),
                 QStringLiteral("Atualizando"));
        // The old content stays meanwhile, with no loading circle in its place.
        QVERIFY(mainCard->findChild<UsageBar *>(QStringLiteral("usageBar")));
        QVERIFY(listCard->findChild<QWidget *>(QStringLiteral("deviceRow")));
        // (In the cards: the analysis section further down has a loading circle of its own.)
        QVERIFY(!mainCard->findChild<ProgressCircle *>(QStringLiteral("progressCircle")));
        QVERIFY(!listCard->findChild<ProgressCircle *>(QStringLiteral("progressCircle")));
        // While the refresh runs the button is disabled, so a further press cannot start another
        // one.
        QVERIFY(!mainCard->findChild<QToolButton *>(QStringLiteral("refreshButton"))->isEnabled());

        f.fake->release();
        QTRY_COMPARE(labelTexts(*mainCard, QStringLiteral("metricLabel")).value(1), QStringLiteral("Em Uso (50%)"));
        // Searches the whole page, so the indicators of both cards have to be gone.
        QTRY_VERIFY(!page.findChild<ProgressCircle *>(QStringLiteral("workingIndicator")));
    }

    void refreshReloadsBothCardsRetryOnlyItsOwn() {
        Fixture f;
        StorageAnalysisPage page(f.container);
        page.show();
        QTRY_VERIFY(page.findChild<QToolButton *>(QStringLiteral("refreshButton")));
        QTRY_VERIFY(page.findChild<QWidget *>(QStringLiteral("deviceRow")));
        // With no retries in the fixture each number stands for one request: one for the first
        // load here, and one more for each refresh or retry that follows.
        QCOMPARE(f.fake->spaceCalls, 1);
        QCOMPARE(f.fake->deviceCalls, 1);

        QTest::mouseClick(page.findChild<QToolButton *>(QStringLiteral("refreshButton")), Qt::LeftButton);
        // The fake counts at the start of a call, so reaching 2 shows that the request was made,
        // not that its answer is on screen.
        QTRY_COMPARE(f.fake->spaceCalls, 2);
        QTRY_COMPARE(f.fake->deviceCalls, 2);

        // Both fail; each card's retry runs its own command only.
        f.fake->spaceFailure = QStringLiteral("Falha ao executar df -h /: x");
        // With hold off, the fake runs from its count to its answer without a pause. The second
        // calls are thus already past their failure check, and the two messages only meet the
        // calls that follow.
        f.fake->devicesFailure = QStringLiteral("Falha ao executar df -h: y");
        // Qt ignores clicks on a disabled button, so the third round has to wait until the second
        // has finished. The button is looked up again each time in case the card has replaced it.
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
        // The failure message is still set, so this retry fails too and leaves a button behind.
        // Waiting until it is enabled makes sure the retry is over before the other card's count
        // is checked.
        QTRY_VERIFY(mainCard->findChild<QPushButton *>(QStringLiteral("retryButton"))->isEnabled());
        QCOMPARE(f.fake->deviceCalls, 3);

        QTest::mouseClick(listCard->findChild<QPushButton *>(QStringLiteral("retryButton")), Qt::LeftButton);
        QTRY_COMPARE(f.fake->deviceCalls, 4);
        QTRY_VERIFY(listCard->findChild<QPushButton *>(QStringLiteral("retryButton"))->isEnabled());
        QCOMPARE(f.fake->spaceCalls, 4);
    }

    void longNameIsCutWhileFiguresStayWhole() {
        Fixture f;
        // Six times 32 characters, less the last space, makes 191, far more than a card 560 pixels
        // wide can show beside the figures.
        const QString longName = QStringLiteral("An Exceedingly Long Volume Name ").repeated(6).trimmed();
        f.fake->devices = {volumeDevice(longName, 0.5)};
        DiskDevicesListWidget card(f.container);
        card.resize(560, 200);
        card.show();
        QTRY_VERIFY(card.findChild<ElidedLabel *>(QStringLiteral("deviceName")));
        // The row can exist before its layout has run; the measurements below mean nothing until
        // the name has been given a width.
        QTRY_VERIFY(card.findChild<ElidedLabel *>(QStringLiteral("deviceName"))->width() > 0);

        const ElidedLabel *name = card.findChild<ElidedLabel *>(QStringLiteral("deviceName"));
        // The full name stays in text() and in the accessible name, and only what is drawn gets
        // shortened, so a screen reader still has the whole of it. U+2026 is the ellipsis at the
        // cut.
        QCOMPARE(name->text(), longName);
        QCOMPARE(name->accessibleName(), longName);
        QVERIFY(name->elidedText().endsWith(QChar(0x2026)));
        QVERIFY(name->elidedText().size() < longName.size());
        QVERIFY(card.findChild<ElidedLabel *>(QStringLiteral("deviceDetails"))->elidedText().endsWith(QChar(0x2026)));

        const QRect inside = card.contentsRect();
        // The casts give both pointers one type, which a braced list in a for loop needs.
        for (const QWidget *figure : {static_cast<QWidget *>(card.findChild<QLabel *>(QStringLiteral("deviceFigures"))),
                                      static_cast<QWidget *>(card.findChild<UsageBar *>(QStringLiteral("deviceUsageBar")))}) {
            QVERIFY(figure->isVisible());
            // At its preferred width or more the figure has not been squeezed to make room for the
            // long name.
            QVERIFY(figure->width() >= figure->sizeHint().width());
            const QRect placed(figure->mapTo(&card, QPoint(0, 0)), figure->size());
            QVERIFY2(inside.contains(placed), qPrintable(QStringLiteral("%1 not inside the card").arg(figure->objectName())));
        }
        const QRect nameRect(name->mapTo(&card, QPoint(0, 0)), name->size());
        const QWidget *figures = card.findChild<QLabel *>(QStringLiteral("deviceFigures"));
        // QRect::right() is x + width - 1, so a name at x 10 with width 90 ends at 99 and may
        // touch figures that start at 100, but not overlap them.
        QVERIFY(nameRect.right() < figures->mapTo(&card, QPoint(0, 0)).x());
    }

    // Down to what the page gives each card in the narrowest window that still shows the
    // sidebar: long texts are cut, nothing at the cards' right edge is.
    void narrowCardsKeepTheirRightSideWhole_data() {
        QTest::addColumn<int>("width");
        // Roomy: every badge shows (cut if need be), the titles whole and the tiles in one row.
        QTest::addColumn<bool>("roomy");
        // The flag reverses several expectations at once: whether titles are cut, badges are
        // visible and the tiles stand in one row. A new width has to be on the same side of all of
        // these changes.
        QTest::newRow("narrowest") << kNarrowestCard << false;
        QTest::newRow("330") << 330 << false;
        QTest::newRow("500") << 500 << true;
    }
    void narrowCardsKeepTheirRightSideWhole() {
        QFETCH(int, width);
        QFETCH(bool, roomy);
        Fixture f;
        // volumeDevice() makes an external volume under /Volumes, so type and mount point are
        // replaced to get a row for the main disk.
        DiskDeviceModel root = volumeDevice(QStringLiteral("Macintosh HD"), 0.05);
        root.type = DiskDeviceType::main;
        root.mountPoint = QStringLiteral("/");
        DiskDeviceModel full = volumeDevice(QStringLiteral("An Exceedingly Long Volume Name"), 1.0);
        // Joins the long name with long figures, "1.8Ti / 1.8Ti (100%)", in one row, where the two
        // compete hardest for width.
        full.used = full.size = QStringLiteral("1.8Ti");
        full.capacity = QStringLiteral("100%");
        f.fake->devices = {root, full, volumeDevice(QStringLiteral("My Backup Disk"), 0.77)};
        MainDiskCardWidget mainCard(f.container);
        DiskDevicesListWidget listCard(f.container);
        for (QWidget *card : {static_cast<QWidget *>(&mainCard), static_cast<QWidget *>(&listCard)}) {
            card->resize(width, 700);
            card->show();
        }
        QTRY_VERIFY(mainCard.findChild<QToolButton *>(QStringLiteral("refreshButton")));
        QTRY_COMPARE(listCard.findChildren<QWidget *>(QStringLiteral("deviceRow")).size(), 3);
        // Layout changes are posted as events. Delivering them now, for all widgets, settles the
        // geometry before it is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        for (const QWidget *card : {static_cast<QWidget *>(&mainCard), static_cast<QWidget *>(&listCard)}) {
            // A window cannot normally be made narrower than its layout's minimum. The minimum is
            // checked first, so a card that is too wide is reported by name and with the width it
            // needs.
            const int least = card->minimumSizeHint().width();
            QVERIFY2(least <= width, qPrintable(QStringLiteral("%1 needs %2 px").arg(card->objectName()).arg(least)));
            QCOMPARE(card->width(), width);
        }

        const QRect listInside = listCard.contentsRect();
        QVERIFY(shownInside(listCard.findChild<QWidget *>(QStringLiteral("countBadge")), listCard, listInside));
        const auto *title = listCard.findChild<ElidedLabel *>(QStringLiteral("devicesTitle"));
        QCOMPARE(title->accessibleName(), QStringLiteral("Dispositivos e Volumes Montados"));
        // Works in both directions: the title has to be cut in a narrow card and must not be cut
        // in a roomy one.
        QCOMPARE(title->elidedText().endsWith(QChar(0x2026)), !roomy);
        // Gathers over all rows whether some visible badge was cut. In a roomy card at least one
        // has to be, and in a narrow one none can be, because the badges are hidden there.
        bool badgeCut = false;
        for (const QWidget *row : listCard.findChildren<QWidget *>(QStringLiteral("deviceRow"))) {
            const QWidget *figures = row->findChild<QLabel *>(QStringLiteral("deviceFigures"));
            QVERIFY2(shownInside(figures, listCard, listInside),
                     qPrintable(labelTexts(*row, QStringLiteral("deviceFigures")).join(QString())));
            // Exactly the preferred width: the figures are neither squeezed nor given room that
            // the name could use.
            QCOMPARE(figures->width(), figures->sizeHint().width());
            QVERIFY(shownInside(row->findChild<UsageBar *>(QStringLiteral("deviceUsageBar")), listCard, listInside));
            // Name, badge and details end before the figures begin.
            const int figuresLeft = placedIn(*figures, listCard).left();
            QWidget *badge = row->findChild<QWidget *>(QStringLiteral("typeBadge"));
            QCOMPARE(badge->isVisible(), roomy);
            for (const QWidget *part : {row->findChild<QWidget *>(QStringLiteral("deviceName")), badge,
                                        row->findChild<QWidget *>(QStringLiteral("deviceDetails"))}) {
                // A hidden badge keeps whatever geometry it last had, so its position says nothing
                // about the row.
                if (!part->isVisible()) continue;
                QVERIFY2(shownInside(part, listCard, listInside), qPrintable(part->objectName()));
                QVERIFY2(placedIn(*part, listCard).right() < figuresLeft, qPrintable(part->objectName()));
            }
            const auto *badgeText = row->findChild<ElidedLabel *>(QStringLiteral("typeBadgeText"));
            QCOMPARE(badgeText->accessibleName(), badgeText->text());
            badgeCut = badgeCut || (badge->isVisible() && badgeText->elidedText().endsWith(QChar(0x2026)));
            // The icon tells the kind whether the badge shows or not.
            QCOMPARE(row->findChild<QWidget *>(QStringLiteral("typeIcon"))->findChild<QLabel *>()->accessibleName(),
                     badgeText->text());
        }
        // The long name gives way before its badge does.
        QCOMPARE(badgeCut, roomy);
        // The row is found by its text, so the check does not depend on the order in which the
        // card lists the devices.
        for (const ElidedLabel *name : listCard.findChildren<ElidedLabel *>(QStringLiteral("deviceName"))) {
            if (name->text() == full.displayName) QVERIFY(name->elidedText().endsWith(QChar(0x2026)));
        }

        const QRect mainInside = mainCard.contentsRect();
        QVERIFY(shownInside(mainCard.findChild<QToolButton *>(QStringLiteral("refreshButton")), mainCard, mainInside));
        const auto *mainTitle = mainCard.findChild<ElidedLabel *>(QStringLiteral("mainDiskTitle"));
        QCOMPARE(mainTitle->elidedText().endsWith(QChar(0x2026)), !roomy);
        // Narrow, the figure tiles leave their single row; each stays whole and none lies over another.
        const auto tiles = mainCard.findChildren<QWidget *>(QStringLiteral("metricTile"));
        QCOMPARE(tiles.size(), 3);
        const TileGrid *grid = mainCard.findChild<TileGrid *>(QStringLiteral("metricTiles"));
        // Three columns are expected when roomy and some other number when not, which ties the
        // grid's own answer to the positions checked below.
        QCOMPARE(grid->columnsFor(grid->width()) == 3, roomy);
        for (int i = 0; i < tiles.size(); ++i) {
            QVERIFY(shownInside(tiles.at(i), mainCard, mainInside));
            QVERIFY(tiles.at(i)->width() >= tiles.at(i)->sizeHint().width());
            // Starting at i + 1 compares each pair once: for three tiles, 0 with 1, 0 with 2 and 1
            // with 2.
            for (int j = i + 1; j < tiles.size(); ++j)
                QVERIFY(!placedIn(*tiles.at(i), mainCard).intersects(placedIn(*tiles.at(j), mainCard)));
        }
    }

    // The tiles go back to one row once the card is wide again, without being rebuilt.
    void tilesReflowBothWays() {
        Fixture f;
        MainDiskCardWidget card(f.container);
        card.resize(320, 500);
        card.show();
        QTRY_VERIFY(card.findChild<TileGrid *>(QStringLiteral("metricTiles")));
        // These pointers are kept for the last line of the test, where finding the same ones again
        // shows that the tiles were moved and not created anew.
        const auto tiles = card.findChildren<QWidget *>(QStringLiteral("metricTile"));
        QCOMPARE(tiles.size(), 3);
        QTRY_VERIFY(tiles.at(1)->y() > tiles.at(0)->y());
        // Taken before the card is widened, as the measure that the height for a single row has to
        // stay below.
        const int narrowHeight = card.findChild<TileGrid *>(QStringLiteral("metricTiles"))->height();

        card.resize(900, 500);
        QTRY_COMPARE(tiles.at(1)->y(), tiles.at(0)->y());
        QCOMPARE(tiles.at(2)->y(), tiles.at(0)->y());
        QVERIFY(tiles.at(0)->x() < tiles.at(1)->x() && tiles.at(1)->x() < tiles.at(2)->x());
        const TileGrid *grid = card.findChild<TileGrid *>(QStringLiteral("metricTiles"));
        // Asks for the height the grid needs at its new width, which does not depend on any spare
        // height the card may give it.
        QVERIFY(grid->heightForWidth(grid->width()) < narrowHeight);
        QCOMPARE(card.findChildren<QWidget *>(QStringLiteral("metricTile")), tiles);
    }

    // In the page, with its scroll bar showing, the cards follow the viewport down to that
    // width: nothing hides past its right edge.
    void pageFitsANarrowViewport() {
        Fixture f;
        DiskDeviceModel data = volumeDevice(QStringLiteral("Macintosh HD - Data"), 0.55);
        data.used = QStringLiteral("238Gi");
        data.size = QStringLiteral("460Gi");
        data.capacity = QStringLiteral("55%");
        f.fake->devices = {data, volumeDevice(QStringLiteral("An Exceedingly Long Volume Name"), 0.5),
                           volumeDevice(QStringLiteral("My Backup Disk"), 0.77)};
        StorageAnalysisPage page(f.container);
        page.resize(357, 400); // a 557-pt window less its 200-pt sidebar
        page.show();
        QTRY_VERIFY(page.findChild<QToolButton *>(QStringLiteral("refreshButton")));
        QTRY_COMPARE(page.findChildren<QWidget *>(QStringLiteral("deviceRow")).size(), 3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        const auto *scroll = page.findChild<QScrollArea *>(QStringLiteral("storageAnalysisScroll"));
        // Confirms the set-up: a vertical bar that takes up space makes the viewport narrower than
        // the page, which is the case under test.
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        const QWidget *viewport = scroll->viewport();
        // Content no wider than the viewport leaves nothing to scroll sideways.
        QVERIFY(scroll->widget()->width() <= viewport->width());
        // Across only: the list card lies further down, where scrolling reaches it.
        QList<const QWidget *> shown{page.findChild<QWidget *>(QStringLiteral("mainDiskCard")),
                                     page.findChild<QWidget *>(QStringLiteral("diskDevicesCard")),
                                     page.findChild<QWidget *>(QStringLiteral("refreshButton")),
                                     page.findChild<QWidget *>(QStringLiteral("countBadge"))};
        for (const QWidget *figures : page.findChildren<QLabel *>(QStringLiteral("deviceFigures"))) shown << figures;
        for (const QWidget *widget : shown) {
            // A child that was not found is a null pointer in the list, so this has to come before
            // the pointer is used.
            QVERIFY(widget && widget->isVisible());
            const int left = widget->mapTo(viewport, QPoint(0, 0)).x();
            // left + width is the first column past the widget, so it may equal the viewport's
            // width: a widget at 20 that is 300 wide just fits into 320.
            QVERIFY2(left >= 0 && left + widget->width() <= viewport->width(), qPrintable(widget->objectName()));
        }
    }

    // No df on PATH: the real data source cannot start it; the container retries, then
    // both cards show the start failure with their retry control.
    void missingDfReachesBothErrorStates() {
        FakeTools tools; // PATH holds the fakes alone, and there is no df among them
        // Has no override, so the provider supplies its usual data source, which looks for df on
        // PATH.
        ProviderContainer container;
        test::quickRetries(container, 2);
        StorageAnalysisPage page(container);
        page.show();

        // Each card has one error text, so two of them mean that both have given up. The main
        // card's comes first, which the differing beginnings checked below confirm.
        QTRY_COMPARE(page.findChildren<QLabel *>(QStringLiteral("errorText")).size(), 2);
        const auto errors = page.findChildren<QLabel *>(QStringLiteral("errorText"));
        QVERIFY2(errors.at(0)->text().startsWith(QStringLiteral("ProcessException: df")), qPrintable(errors.at(0)->text()));
        QVERIFY2(errors.at(1)->text().startsWith(QStringLiteral("Erro ao listar dispositivos: ProcessException: df")),
                 qPrintable(errors.at(1)->text()));
        QCOMPARE(page.findChildren<QPushButton *>(QStringLiteral("retryButton")).size(), 2);
    }

    // A df that never answers (a dead network share): each call ends at the limit, the
    // retries run out, and both cards read the time-limit text; no df is left running.
    void hungDfReachesBothErrorStates() {
        FakeTools tools;
        tools.addHanging(QStringLiteral("df"));
        ProviderContainer container(std::vector<Override>{diskDatasourceProvider.overrideWithValue(
            std::make_shared<DiskDatasourceImpl>(std::chrono::milliseconds(200)))});
        test::quickRetries(container, 1);
        StorageAnalysisPage page(container);
        page.show();

        // Two attempts of 200 ms each take about 0.4 s per card, so five seconds leave ample room
        // for starting the processes and for the pause between attempts.
        QTRY_COMPARE_WITH_TIMEOUT(page.findChildren<QLabel *>(QStringLiteral("errorText")).size(), 2, 5000);
        const auto errors = page.findChildren<QLabel *>(QStringLiteral("errorText"));
        QCOMPARE(errors.at(0)->text(), QStringLiteral("Exception: Falha ao executar df -h /: df não respondeu em 0.2 s"));
        QCOMPARE(errors.at(1)->text(),
                 QStringLiteral("Erro ao listar dispositivos: Exception: Falha ao executar df -h: df não respondeu em 0.2 s"));

        const QStringList started = tools.startedPids(QStringLiteral("df"));
        QCOMPARE(started.size(), 8); // two cards, a first run and one retry each, a df and its sleep each time
        // A process that has been ended may take a moment to disappear, so each one is waited for,
        // and the message names the one that stays.
        for (const QString &pid : started) QTRY_VERIFY2(processGone(pid), qPrintable(pid));
    }

    void followsTheAppearance() {
        Fixture f;
        // At 0.8 the bar is orange, the level whose colour this test compares between light and
        // dark.
        f.fake->space = rootSpace(0.8);
        MainDiskCardWidget card(f.container);
        card.show();
        QTRY_VERIFY(card.findChild<UsageBar *>(QStringLiteral("usageBar")));
        const QColor lightOrange = card.findChild<UsageBar *>(QStringLiteral("usageBar"))->fillColor();

        card.setPalette(AppTheme::palette(true));
        const QColor darkOrange = SystemColors::orange(AppTheme::palette(true));
        // If the two shades were equal, the waits below would succeed without the bar having
        // changed at all.
        QVERIFY(lightOrange != darkOrange);
        QTRY_COMPARE(card.findChild<UsageBar *>(QStringLiteral("usageBar"))->fillColor(), darkOrange);

        // The application-wide switch, as when the system appearance changes.
        card.setPalette(QPalette());
        // The empty palette set just before takes away the card's own colours, so it follows the
        // application again. With its own dark palette still in place, the card would look right
        // whether or not it noticed this switch.
        AppTheme::apply(true);
        QTRY_COMPARE(card.findChild<UsageBar *>(QStringLiteral("usageBar"))->fillColor(), darkOrange);
        // Checks the way back as well, so the bar cannot pass by staying dark once it has been
        // switched.
        AppTheme::apply(false);
        QTRY_COMPARE(card.findChild<UsageBar *>(QStringLiteral("usageBar"))->fillColor(), lightOrange);
    }

private:
    // The overview page also scans the user's folders: never the machine's own HOME.
    test::TempHome home_;
};

// Creates the application object that widgets need and then runs the tests. The include below it
// is required because a class with Q_OBJECT is defined in a source file, so the code moc generates
// has to be compiled along with it.
QTEST_MAIN(TestDiskCards)
#include "test_disk_cards.moc"
