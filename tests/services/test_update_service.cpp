/*
 * Tests the update check at two levels: version comparison and manifest parsing are called
 * directly, while whole checks run against a test HTTP server. For a whole check, a test sets the
 * server's answer, awaits `checkAndPrompt`, then looks at the dialogs the service recorded in
 * `shown` and at the lines captured from standard output. The running version, 1.4.2, is loaded
 * once for the entire run, and the end-to-end expectations rest on it. Server, service and context
 * window are rebuilt around each test, so request and dialog counts start from zero.
 */
#include "services/update_service.h"

#include "core/app_constants.h"
#include "core/failure.h"
#include "services/manifest_body.h"
#include "support/fake_update_service.h"
#include "support/await.h"
#include "support/fake_platform.h"
#include "support/http_test_server.h"
#include "support/stdout_capture.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace zazo;
using test::HttpAnswer;

// Lets an answer be a column type: QTest carries row values by metatype, for addColumn as for
// QFETCH. The macro specialises a template, so it has to stand at global scope with the full type
// name.
Q_DECLARE_METATYPE(zazo::test::HttpAnswer)

namespace {

// Used both for the URL given to the service and for the answer set on the server; the two must
// match, or the check would ask for a path with no manifest behind it.
const QString kManifestPath = QStringLiteral("/downloads/disc/version.json");

// JSON written with single quotes, for legibility.
QByteArray json(const char *singleQuoted) { return QByteArray(singleQuoted).replace('\'', '"'); }

// Keeps the helper's default content type. Rows about charsets call HttpAnswer::ok themselves to
// name another one.
HttpAnswer manifest(const QByteArray &json) { return HttpAnswer::ok(json); }


} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in `_data` fills a table,
// and the slot of the same name without the ending then runs once per row.
class TestUpdateService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test. The constants loaded here are what end-to-end checks
    // compare with: a manifest saying 1.4.2 must open no dialog, one saying 1.5.0 must.
    void initTestCase() {
        platform_.version = QStringLiteral("1.4.2");
        QVERIFY(!test::awaitVoid(AppConstants::loadPackageInfo(platform_)));
    }

    // Runs before each test and each data row. The server comes first because the service needs
    // its URL; the window is shown because a closed one is expected to get no dialog.
    void init() {
        server_ = std::make_unique<test::HttpTestServer>();
        service_ = std::make_unique<test::RecordingUpdateService>(server_->url(kManifestPath));
        context_ = std::make_unique<QWidget>();
        context_->show();
    }

    // Each row is compared with 1.4.2, piece by piece from the left: 0.9.9 is older because 0 < 1
    // decides before 9 > 4 is looked at, and 2 is newer on its first piece alone.
    void newerVersion_data() {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("newer");
        QTest::newRow("minor") << "1.5" << true;
        QTest::newRow("same") << "1.4.2" << false;
        QTest::newRow("older") << "1.4.1" << false;
        QTest::newRow("older major, newer minor") << "0.9.9" << false;
        QTest::newRow("leading v") << "v1.4.3" << true;
        // Lower-case v is dropped wherever it stands, so this reads as 1.4.3, while the upper-case
        // V below stays and spoils its piece.
        QTest::newRow("v anywhere") << "1.v4.v3" << true;
        QTest::newRow("fourth piece ignored") << "1.4.2.9" << false;
        QTest::newRow("major only") << "2" << true;
        // The piece "3-beta" must not count as 3, otherwise this would be newer than 1.4.2.
        QTest::newRow("suffix is not a number") << "1.4.3-beta" << false;
        QTest::newRow("upper-case V stays") << "V1.5" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("huge piece is not a number") << "99999999999999999999999.0" << false;
        QTest::newRow("many dots") << "1.4.2......" << false;
        // The last piece is the largest signed 64-bit value, the counterpart of the row above
        // whose first piece is too long for any such integer.
        QTest::newRow("large but valid") << "1.4.9223372036854775807" << true;
    }
    // The running version is passed in, so this test does not depend on what initTestCase loaded.
    void newerVersion() {
        QFETCH(QString, latest);
        QFETCH(bool, newer);
        QCOMPARE(UpdateService::isNewerVersion(latest, QStringLiteral("1.4.2")), newer);
    }

    // The columns are the manifest text and the fields expected from it. Missing or null fields
    // must give empty text, false or no installer rather than an error.
    void manifestRecord_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("installer"); // "-" when there is none
        // The top-level 9.9.9 must lose to the macos entry 1.6.0, and the installer must be the
        // macos one although a windows one is listed too.
        QTest::newRow("platform version wins") << json("{'version':'9.9.9','versions_by_platform':{'macos':'1.6.0'},'downloads':{'macos':'https://h/CorvaneDisc-1.6.0.dmg','windows':'https://h/x.exe'},'mandatory':true,'notes':'Mais rápido'}")
            << "1.6.0" << true << "Mais rápido" << "https://h/CorvaneDisc-1.6.0.dmg";
        QTest::newRow("no macos entry falls back to version") << json("{'version':'1.5','versions_by_platform':{'linux':'3'}}")
            << "1.5" << false << "" << "-";
        // Only a JSON true makes an update mandatory; the text 'true' leaves it false.
        QTest::newRow("mandatory as a string") << json("{'version':'1.5','mandatory':'true'}") << "1.5" << false << "" << "-";
        QTest::newRow("downloads without macos") << json("{'version':'1.5','downloads':{'windows':'https://h/x.exe'}}")
            << "1.5" << false << "" << "-";
        // Numbers are taken in their text form, and the macos entry still wins: 2 becomes "2", not
        // "1.5".
        QTest::newRow("numbers as versions") << json("{'version':1.5,'versions_by_platform':{'macos':2}}")
            << "2" << false << "" << "-";
        QTest::newRow("number as version") << json("{'version':1.5,'notes':42}") << "1.5" << false << "42" << "-";
        QTest::newRow("nulls are absent") << json("{'version':null,'notes':null,'downloads':null,'versions_by_platform':null}")
            << "" << false << "" << "-";
        QTest::newRow("non-string installer in its text form") << json("{'version':'2','downloads':{'macos':7}}")
            << "2" << false << "" << "7";
        QTest::newRow("empty object") << QByteArray("{}") << "" << false << "" << "-";
    }
    // The title is built from the version even when that is empty, which leaves "Corvane Zazo "
    // with its trailing space. Parsing the same text twice must give equal records.
    void manifestRecord() {
        QFETCH(QByteArray, json);
        QFETCH(QString, version);
        QFETCH(bool, mandatory);
        QFETCH(QString, notes);
        QFETCH(QString, installer);
        const UpdateInfo info = UpdateInfo::fromJson(parseManifestJson(QString::fromUtf8(json)));
        QCOMPARE(info.version, version);
        QCOMPARE(info.mandatory, mandatory);
        QCOMPARE(info.title, QStringLiteral("Corvane Zazo ") + version);
        QCOMPARE(info.notes, notes);
        QCOMPARE(info.targetDownloadUrl().value_or(QStringLiteral("-")), installer);
        QCOMPARE(info, UpdateInfo::fromJson(parseManifestJson(QString::fromUtf8(json))));
    }

    // Three kinds of failure: text that is not JSON, JSON whose top level is not an object, and an
    // object whose nested fields have the wrong type. In the last row 1e999 is beyond the range of
    // a double.
    void badManifests_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain text") << QByteArray("Service Unavailable");
        QTest::newRow("array") << json("['1.5']");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("string") << json("'1.5'");
        QTest::newRow("truncated") << json("{'version':'1.5'");
        QTest::newRow("downloads an array") << json("{'version':'1.5','downloads':['https://h/a.dmg']}");
        QTest::newRow("platforms a string") << json("{'version':'1.5','versions_by_platform':'1.5'}");
        QTest::newRow("number overflow") << json("{'version':1e999}");
    }
    // Parsing and record building sit in one expression, so the failure may come from either step.
    void badManifests() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(FormatFailure, UpdateInfo::fromJson(parseManifestJson(QString::fromUtf8(json))));
    }

    // What one check of the server's answer leads to: the dialog (its version and notes) or
    // nothing, and the log line it leaves, if any.
    void checkAgainstServer_data() {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QString>("dialogVersion"); // empty: no dialog
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("logLine");       // empty: nothing logged

        // The bytes c3 a7 and c3 a3 are ç and ã in UTF-8; in Latin-1 they are the single bytes e7
        // and e3. Decoding with the wrong charset therefore changes the notes and fails the row.
        const QByteArray notesJson = "{\"version\":\"1.5.0\",\"notes\":\"Corre\xc3\xa7\xc3\xa3o\"}";
        const QByteArray notesLatin1 = QString::fromUtf8(notesJson).toLatin1();
        const QString notes = QStringLiteral("Correção");
        QTest::newRow("newer") << manifest(notesJson) << "1.5.0" << notes << "";
        QTest::newRow("json without charset is UTF-8") << manifest(notesJson) << "1.5.0" << notes << "";
        QTest::newRow("named charset") << HttpAnswer::ok(notesLatin1, "application/json; charset=iso-8859-1") << "1.5.0" << notes << "";
        QTest::newRow("named UTF-8, quoted") << HttpAnswer::ok(notesJson, "application/json; charset=\"UTF-8\"") << "1.5.0" << notes << "";
        QTest::newRow("text without charset is Latin-1") << HttpAnswer::ok(notesLatin1, "text/plain") << "1.5.0" << notes << "";
        // An unknown charset name does not fall back to the UTF-8 that JSON gets when it names
        // none.
        QTest::newRow("unknown charset is Latin-1") << HttpAnswer::ok(notesLatin1, "application/json; charset=x-klingon") << "1.5.0" << notes << "";
        QTest::newRow("no content type is Latin-1") << HttpAnswer::ok(notesLatin1, {}) << "1.5.0" << notes << "";
        QTest::newRow("up to date") << manifest(json("{'version':'1.4.2'}")) << "" << "" << "";
        // The body offers version 9, which would be newer, so it is the status alone that keeps
        // the dialog away. Nothing is logged either.
        QTest::newRow("not found") << HttpAnswer::withStatus(404, json("{'version':'9'}")) << "" << "" << "";
        QTest::newRow("server error") << HttpAnswer::withStatus(500) << "" << "" << "";
        QTest::newRow("not JSON") << manifest("<html>maintenance</html>") << "" << ""
                                  << ">>> [UpdateService] Checagem falhou: FormatException: o manifesto não é JSON: ";
        QTest::newRow("empty body") << manifest({}) << "" << ""
                                    << ">>> [UpdateService] Checagem falhou: FormatException: o manifesto não é JSON: ";
        QTest::newRow("array") << manifest(json("[{'version':'9'}]")) << "" << ""
                               << ">>> [UpdateService] Checagem falhou: FormatException: o manifesto não é um objeto JSON";
        QTest::newRow("downloads not an object") << manifest(json("{'version':'9','downloads':'x'}")) << "" << ""
                                                 << ">>> [UpdateService] Checagem falhou: FormatException: \"downloads\" no manifesto não é um objeto";
        // 200000 nines do not fit a number, so the version is simply not newer: no dialog, and no
        // log line because the manifest itself is valid.
        QTest::newRow("huge version text") << manifest("{\"version\":\"" + QByteArray(200000, '9') + "\"}") << "" << "" << "";
        // The expected line says Exception, not FormatException: the broken transfer is reported,
        // not the half manifest.
        HttpAnswer cut = manifest(json("{'version':'1.5.0','notes':'long enough to be cut'}"));
        cut.cutAfterBytes = 12;
        QTest::newRow("cut connection") << cut << "" << "" << ">>> [UpdateService] Checagem falhou: Exception: ";
        QTest::newRow("redirect followed") << HttpAnswer::redirect(QUrl(QStringLiteral("/moved.json"))) << "1.6.0" << "" << "";
    }
    // The check is forced, so the once-per-run limit on automatic checks plays no part. The
    // redirect's target is set for every row, though only the redirect row leads there.
    void checkAgainstServer() {
        QFETCH(HttpAnswer, answer);
        QFETCH(QString, dialogVersion);
        QFETCH(QString, notes);
        QFETCH(QString, logLine);
        server_->setAnswer(kManifestPath, answer);
        server_->setAnswer(QStringLiteral("/moved.json"), manifest(json("{'version':'1.6.0'}")));

        // Capturing has to begin before the check, or its log line would be missed.
        test::StdoutCapture log;
        QVERIFY(!test::awaitVoid(service_->checkAndPrompt(context_.get(), true)));
        const QStringList lines = log.logLines();

        if (dialogVersion.isEmpty()) {
            QVERIFY(service_->shown.isEmpty());
        } else {
            QCOMPARE(service_->shown.size(), 1);
            QCOMPARE(service_->shown[0].version, dialogVersion);
            QCOMPARE(service_->shown[0].notes, notes);
            QCOMPARE(service_->contexts[0], context_.get());
        }
        if (logLine.isEmpty()) {
            QCOMPARE(lines, QStringList());
        } else {
            QCOMPARE(lines.size(), 1);
            // Only the start is compared, because some messages go on with details that the table
            // leaves out.
            QVERIFY2(lines[0].startsWith(logLine), qPrintable(lines[0]));
        }
    }

    // Automatic checks reach the server once per run; forced ones every time, in parallel,
    // each with its own dialog; a window gone meanwhile sees nothing.
    void checksAndDialogs() {
        // The delay keeps each answer outstanding long enough for the window to be closed or
        // deleted before it arrives.
        HttpAnswer slow = manifest(json("{'version':'2.0.0'}"));
        slow.delayMs = 100;
        server_->setAnswer(kManifestPath, slow);

        QVERIFY(!test::awaitVoid(service_->checkAndPrompt(context_.get(), false)));
        QCOMPARE(service_->shown.size(), 1);
        QVERIFY(!test::awaitVoid(service_->checkAndPrompt(context_.get(), false)));
        QCOMPARE(server_->requests().size(), 1);
        QCOMPARE(service_->shown.size(), 1);

        // The coroutine lambdas take parameters instead of captures: parameters are kept in the
        // coroutine frame, captures only in the lambda object. A QCoro task starts when called, so
        // both checks are under way before the first co_await.
        auto both = [](UpdateService *service, QWidget *context) -> QCoro::Task<> {
            auto first = service->checkAndPrompt(context, true);
            auto second = service->checkAndPrompt(context, true);
            co_await first;
            co_await second;
        };
        QVERIFY(!test::awaitVoid(both(service_.get(), context_.get())));
        // Counts add up over the test: one request from the automatic checks, two from this pair,
        // then one more from the closing window, which adds no dialog.
        QCOMPARE(server_->requests().size(), 3);
        QCOMPARE(service_->shown.size(), 3);

        // The window closes while the answer is on its way.
        auto closing = [](UpdateService *service, QWidget *context) -> QCoro::Task<> {
            auto check = service->checkAndPrompt(context, true);
            context->close();
            co_await check;
        };
        QVERIFY(!test::awaitVoid(closing(service_.get(), context_.get())));
        QCOMPARE(server_->requests().size(), 4);
        QCOMPARE(service_->shown.size(), 3);

        // And a window deleted meanwhile.
        auto deleting = [](UpdateService *service, std::unique_ptr<QWidget> context) -> QCoro::Task<> {
            context->show();
            auto check = service->checkAndPrompt(context.get(), true);
            context.reset();
            co_await check;
        };
        // Hands the fixture's window over, leaving `context_` null, so this step has to come last.
        QVERIFY(!test::awaitVoid(deleting(service_.get(), std::move(context_))));
        QCOMPARE(service_->shown.size(), 3);
    }

    // The limit covers the whole answer: a late status line and a body that trickles past
    // it both end at 4 s, not when the server would have finished.
    void lateAnswerGivesUpAtTheLimit_data() {
        // Both rows hold something back for 5000 ms, past the 4 s limit: the first its status, the
        // second the rest of a body whose beginning is sent at once.
        QTest::addColumn<HttpAnswer>("answer");
        HttpAnswer late = manifest(json("{'version':'2.0.0'}"));
        late.delayMs = 5000;
        QTest::newRow("late status") << late;
        HttpAnswer trickle;
        trickle.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        trickle.parts = {{json("{'version':"), 0}, {json("'2.0.0'}"), 5000}};
        QTest::newRow("slow body") << trickle;
    }
    void lateAnswerGivesUpAtTheLimit() {
        QFETCH(HttpAnswer, answer);
        server_->setAnswer(kManifestPath, answer);
        test::StdoutCapture log;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!test::awaitVoid(service_->checkAndPrompt(context_.get(), true)));
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed >= 3900 && elapsed < 4000 + 10 * 800, qPrintable(QString::number(elapsed)));
        // A complete answer would have offered 2.0.0 and opened a dialog; the empty list and the
        // exact log line show that the limit ended the check.
        QVERIFY(service_->shown.isEmpty());
        QCOMPARE(log.logLines(), QStringList{QStringLiteral(
                     ">>> [UpdateService] Checagem falhou: Exception: o servidor de atualizações não respondeu em 4 s")});
    }

    void unreachableServerIsSilentForTheUser() {
        // A port nobody listens on: the failure is logged, nothing is shown.
        const QUrl closed = server_->url(kManifestPath);
        // The URL is copied out first, since destroying the server is what closes its port.
        server_.reset();
        test::RecordingUpdateService service(closed);
        test::StdoutCapture log;
        QVERIFY(!test::awaitVoid(service.checkAndPrompt(context_.get(), true)));
        QVERIFY(service.shown.isEmpty());
        QCOMPARE(log.logLines().size(), 1);
        QVERIFY(log.logLines()[0].startsWith(QStringLiteral(">>> [UpdateService] Checagem falhou: Exception: Connection refused")));
    }

    // Runs after each test, also a failed one, and releases in the reverse order of init. Pointers
    // that a test has already emptied are fine here, as resetting a null unique_ptr does nothing.
    void cleanup() {
        context_.reset();
        service_.reset();
        server_.reset();
    }

private:
    // Outlives the single tests: its version is set once in initTestCase, while the three pointers
    // below are refilled by init.
    test::FakePlatform platform_;
    std::unique_ptr<test::HttpTestServer> server_;
    std::unique_ptr<test::RecordingUpdateService> service_;
    std::unique_ptr<QWidget> context_;
};

// Creates the application object that the QWidget contexts need; a guiless main would not do.
QTEST_MAIN(TestUpdateService)
#include "test_update_service.moc"
