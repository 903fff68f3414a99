// A Trash the system refuses to read, as macOS refuses ~/.Trash without Full Disk Access.
// Root reads any folder whatever its mode, so this executable gives up root for the user
// nobody before anything else, and fails rather than pass vacuously when it cannot.
#include "features/scanner/presentation/pages/storage_analysis_page.h"
#include "features/trash/data/datasources/trash_datasource_impl.h"
#include "features/trash/presentation/widgets/trash_row_widget.h"
#include "support/await.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/no_retries.h"
#include "support/nobody.h"
#include "support/temp_home.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zazo;

namespace {

// HOME with a Trash holding one file, then locked; unlocked again at the end so it can go.
struct LockedTrash {
    test::TempHome home;
    QString trash;

    LockedTrash() {
        home.writeFile(QStringLiteral(".Trash/video.mov"), 1024 * 1024);
        trash = home.path() + QStringLiteral("/.Trash");
        ::chmod(QFile::encodeName(trash).constData(), 0);
    }
    ~LockedTrash() { ::chmod(QFile::encodeName(trash).constData(), 0755); }
    bool reallyLocked() const {
        const int fd = ::open(QFile::encodeName(trash).constData(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) ::close(fd);
        return fd < 0;
    }
};

} // namespace

class TestTrashUnprivileged : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(test::becomeNobody(), "could not drop privileges to nobody"); }

    void measureTellsItCannotRead() {
        LockedTrash locked;
        QVERIFY2(locked.reallyLocked(), "the locked Trash is still readable: the test would prove nothing");
        TrashDatasourceImpl source;
        const auto measured = test::await(source.measure({}, {}));
        QVERIFY(measured.value);
        QCOMPARE(measured.value->readable, false);
        QVERIFY(!measured.value->isEmpty());
    }

    void rowShowsTheRefusalAndKeepsTheButton() {
        LockedTrash locked;
        QVERIFY2(locked.reallyLocked(), "the locked Trash is still readable: the test would prove nothing");
        test::FakeTools tools;
        test::addMacDf(tools);
        ProviderContainer container;
        test::noRetries(container);
        StorageAnalysisPage page(container);
        page.resize(1000, 800);
        page.show();
        TrashRowWidget *row = page.findChild<TrashRowWidget *>();
        const QString refusal = QStringLiteral("Lixeira: sem permissão para ler. Permita em Ajustes do Sistema > "
                                               "Privacidade e Segurança > Acesso Total ao Disco.");
        QTRY_COMPARE(row->titleLabel()->text(), refusal);
        QCOMPARE(row->titleLabel()->accessibleName(), refusal);
        QVERIFY(row->emptyButton()->isVisibleTo(row));
        QVERIFY(row->emptyButton()->isEnabled());
    }
};

QTEST_MAIN(TestTrashUnprivileged)
#include "test_trash_unprivileged.moc"
