// The Downloads page with 5,000 entries: time on the UI thread to first show the list, to
// tick one row and to change the filter, each up to the repainted page, and the memory the
// page adds.
//
//   bench_scanner_list [entries] [repetitions]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "core/state/provider_container.h"
#include "features/scanner/presentation/pages/downloads_page.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/scanner/presentation/widgets/downloads_list_view.h"
#include "bench_figures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

using namespace zazo;

using zazo::bench::median;
using zazo::bench::residentMiB;

namespace {

const char *const kExtensions[] = {".dmg", ".png", ".pdf", ".zip", ".txt", ".jpg", ".gz", "", ".app", ".heic"};

// Sizes fall by 4099 bytes per entry, so no two are equal and the list starts out largest first:
// with 5,000 entries the first has 20,495,000 bytes and the last 4,099. Entry 18 is the directory
// download-18.app.
ScannerItemList makeEntries(int count) {
    ScannerItemList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("download-%1%2").arg(i).arg(QLatin1String(kExtensions[i % 10]));
        items.append({QStringLiteral("/Users/dev/Downloads/") + name, qint64(count - i) * 4099,
                      i % 10 == 8 ? ScannerItemType::directory : ScannerItemType::file, name});
    }
    return items;
}

// Lets queued redraws run, then paints the window now.
void settle(QWidget &window) {
    // The second round gives events queued during the first a chance to run before the paint.
    // repaint() then draws at once, where update() would only schedule it, so a clock read after
    // settle() includes the drawing.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    window.repaint();
}

} // namespace

int main(int argc, char **argv) {
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const ScannerItemList entries = makeEntries(count);

    std::vector<double> firstShow, toggle, filter, repaintOnly, memory;
    for (int r = 0; r < repetitions; ++r) {
        // A new container for each repetition keeps selection and filter state from carrying over;
        // the override answers with the prepared entries instead of a scan.
        ProviderContainer container({downloadsItemsProvider.overrideWith(
            [entries](Ref) -> QCoro::Task<ScannerItemList> { co_return entries; })});
        // The scan itself is the data source's business: have its result ready before timing.
        (void)container.read(downloadsItemsProvider);
        QCoreApplication::processEvents();
        // Taken once the entries are loaded, so the difference below leaves out the list data and
        // counts what showing the page adds.
        const double before = residentMiB();

        QElapsedTimer timer;
        timer.start();
        DownloadsPage page(container);
        page.resize(900, 700);
        page.show();
        settle(page);
        if (page.listView()->model()->rowCount() != count) {
            std::fprintf(stderr, "the list shows %d rows, not %d\n", page.listView()->model()->rowCount(), count);
            return 1;
        }
        // The time is stored before the memory is read, so reading /proc is not timed.
        firstShow.push_back(timer.nsecsElapsed() / 1e6);
        memory.push_back(residentMiB() - before);

        // What a bare repaint of the whole page costs, for reading the figures below.
        timer.restart();
        page.repaint();
        repaintOnly.push_back(timer.nsecsElapsed() / 1e6);

        QListView *list = page.listView();
        // visualRect() answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the list. It is looked up before the clock restarts.
        const QRect row = list->visualRect(list->model()->index(3, 0));
        timer.restart();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        settle(page);
        toggle.push_back(timer.nsecsElapsed() / 1e6);
        // The container is new, so a selection of exactly one can only come from this click. A
        // click that missed would otherwise pass as a very fast toggle.
        if (container.read(scannerControllerProvider).value(zazo::SelectionKey::section(zazo::SectionId::downloads)).size() != 1) {
            std::fprintf(stderr, "the click ticked nothing\n");
            return 1;
        }

        timer.restart();
        QTest::mouseClick(page.filterButtons().at(2), Qt::LeftButton);
        settle(page);
        filter.push_back(timer.nsecsElapsed() / 1e6);
    }

    std::printf("Downloads page, %d entries, median of %d runs (UI thread, to the repainted page):\n", count,
                repetitions);
    std::printf("  first show      %7.2f ms   (budget 50 ms)\n", median(firstShow));
    std::printf("  one toggle      %7.2f ms   (budget 50 ms)\n", median(toggle));
    std::printf("  filter change   %7.2f ms   (budget 50 ms)\n", median(filter));
    std::printf("  (bare repaint   %7.2f ms, included in each figure above)\n", median(repaintOnly));
    std::printf("  memory added    %7.2f MiB  (budget 20 MB; first run, with font and style caches, %.2f MiB)\n", median(memory), memory.front());
    // Memory is judged by the first run, since later pages can reuse what earlier ones freed and
    // would look cheaper. The bare repaint is printed but not judged. Exit status 2 means over
    // budget; 1 means the page did not behave as expected.
    const bool within = median(firstShow) <= 50 && median(toggle) <= 50 && median(filter) <= 50 && memory.front() <= 20;
    return within ? 0 : 2;
}
