/*
 * Checks how the JSON that simctl prints becomes a sorted list of runtime models, and how those
 * are shown as text. Single fields go through entry(), which hands one object to fromJson; whole
 * outputs go through fromSimctlJson, which also drops unusable members and sorts the rest. Most
 * checks are tables of input and expected value, so a new case is usually one more row. Tests that
 * depend on local time fix the zone first, so that they give the same result on any machine.
 */
#include "features/simulators/data/models/simulator_runtime_model.h"
#include "support/fake_tools.h"
#include "support/scoped_env.h"

#include <QSet>
#include <QTest>

#include <nlohmann/json.hpp>

#include <ctime>

using namespace zazo;

namespace {

// The text must be valid JSON, since parse throws otherwise; broken input is tested through
// fromSimctlJson instead. The key stands for the member name the object had in the listing.
SimulatorRuntimeModel entry(const QString &json, const QString &key = QStringLiteral("KEY")) {
    return SimulatorRuntimeModel::fromJson(key, nlohmann::ordered_json::parse(json.toStdString()));
}

// Keeps the order of the list, so one comparison covers both which runtimes came out and how they
// were sorted.
QStringList identifiers(const QList<SimulatorRuntimeModel> &runtimes) {
    QStringList ids;
    for (const auto &runtime : runtimes) ids << runtime.identifier;
    return ids;
}

// Local time follows TZ while the object lives.
class ScopedTimeZone {
public:
    // The member is initialised before the body runs, so TZ already holds the new zone when
    // tzset() reads it.
    explicit ScopedTimeZone(const char *zone) : env_("TZ", QByteArray(zone)) { tzset(); }
    ~ScopedTimeZone() { tzset(); }

private:
    test::ScopedEnv env_;
};

} // namespace

class TestSimulatorModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textFields_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected"); // identifier, version, build, mountPath, platform, state

        // The key fills in for the identifier and the state becomes "Ready"; the other text fields
        // stay empty.
        QTest::newRow("defaults: key as identifier, Ready") << "{}" << QStringList{"KEY", "", "", "", "", "Ready"};
        QTest::newRow("nulls take defaults")
            << R"({"identifier":null,"version":null,"build":null,"mountPath":null,"platformIdentifier":null,"state":null})"
            << QStringList{"KEY", "", "", "", "", "Ready"};
        QTest::newRow("all given")
            << R"({"identifier":"ID","version":"17.0","build":"21A328","mountPath":"/V/iOS","platformIdentifier":"p","state":"Deleting"})"
            << QStringList{"ID", "17.0", "21A328", "/V/iOS", "p", "Deleting"};
        // The text is written anew from the parsed number, not copied from the input: 17 stays
        // "17", but 1e2 becomes "100.0".
        QTest::newRow("numbers as their JSON text")
            << R"({"identifier":5,"version":17,"build":17.5,"state":1e2})"
            << QStringList{"5", "17", "17.5", "", "", "100.0"};
        // Values of these types are treated as if the field were absent, so the identifier falls
        // back to the key.
        QTest::newRow("arrays and objects are wrongly typed")
            << R"({"identifier":[1],"version":{"a":1},"build":[],"state":{}})"
            << QStringList{"KEY", "", "", "", "", "Ready"};
        QTest::newRow("truth values as text") << R"({"state":true})" << QStringList{"KEY", "", "", "", "", "true"};
        // The key replaces a missing, null or wrongly typed identifier, but not an empty text.
        QTest::newRow("empty identifier kept") << R"({"identifier":""})" << QStringList{"", "", "", "", "", "Ready"};
    }
    void textFields() {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        const SimulatorRuntimeModel model = entry(json);
        QCOMPARE((QStringList{model.identifier, model.version, model.build, model.mountPath, model.platformIdentifier,
                              model.state}),
                 expected);
    }

    void sizeBytes_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("expected");
        // 2^32 is 4294967296, so a 32-bit step on the way would cut this value.
        QTest::newRow("above 32 bits") << "7287271817" << qint64(7287271817);
        QTest::newRow("fraction truncated") << "5.9" << qint64(5);
        QTest::newRow("negative fraction toward zero") << "-5.9" << qint64(-5);
        QTest::newRow("exponent") << "7.5e9" << qint64(7500000000);
        // Unlike the text fields, this one converts nothing: digits inside quotes count as no
        // size.
        QTest::newRow("text") << "\"123\"" << qint64(0);
        QTest::newRow("null") << "null" << qint64(0);
        QTest::newRow("truth value") << "true" << qint64(0);
        QTest::newRow("largest signed") << "9223372036854775807" << qint64(9223372036854775807LL);
        // One more than the largest qint64. The result is 0, neither wrapped to a negative number
        // nor held at the maximum.
        QTest::newRow("unsigned above signed range") << "9223372036854775808" << qint64(0);
        QTest::newRow("largest unsigned") << "18446744073709551615" << qint64(0);
        QTest::newRow("huge float") << "1e300" << qint64(0);
        QTest::newRow("huge negative float") << "-1e300" << qint64(0);
        // The largest qint64 has no exact double and rounds up to 2^63. A range check that
        // compares with "not greater than" that double would let this value through to a cast that
        // is undefined.
        QTest::newRow("float at 2^63") << "9223372036854775808.0" << qint64(0);
    }
    void sizeBytes() {
        QFETCH(QString, value);
        QFETCH(qint64, expected);
        // The value goes in unquoted, so a row that means text brings its own quotes.
        QCOMPARE(entry(QStringLiteral("{\"sizeBytes\":") + value + QLatin1Char('}')).sizeBytes, expected);
        QCOMPARE(entry(QStringLiteral("{}")).sizeBytes, qint64(0));
    }

    // Only an explicit false makes a runtime one that cannot be removed.
    void deletable_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("expected");
        QTest::newRow("bundled with Xcode") << R"({"deletable":false,"kind":"Bundled with Xcode"})" << false;
        QTest::newRow("disk image") << R"({"deletable":true,"kind":"Disk Image"})" << true;
        QTest::newRow("absent") << "{}" << true;
        QTest::newRow("null") << R"({"deletable":null})" << true;
        // Neither the text "false" nor the number 0 is converted to a truth value, so both leave
        // the runtime deletable.
        QTest::newRow("text false") << R"({"deletable":"false"})" << true;
        QTest::newRow("zero") << R"({"deletable":0})" << true;
    }
    void deletable() {
        QFETCH(QString, json);
        QFETCH(bool, expected);
        QCOMPARE(entry(json).deletable, expected);
    }

    // Under a zone three hours behind UTC, so that a time without a zone (local) cannot
    // pass for UTC.
    void lastUsedAt_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("utc"); // empty: absent
        // A null QString, not an empty one: the test tells them apart by isNull() and leaves the
        // field out of the JSON.
        QTest::newRow("absent") << QString() << QString();
        QTest::newRow("null") << "null" << QString();
        QTest::newRow("empty") << "\"\"" << QString();
        QTest::newRow("not a date") << "\"yesterday\"" << QString();
        // The digits would read as a date, but a number is not accepted where text is expected.
        QTest::newRow("number") << "20240305" << QString();
        // The date is refused, not rolled over to 1 March.
        QTest::newRow("impossible day") << "\"2024-02-30T10:00:00Z\"" << QString();
        QTest::newRow("hour 25") << "\"2024-03-05T25:00:00Z\"" << QString();
        QTest::newRow("trailing words") << "\"2024-03-05T12:07:00Z later\"" << QString();
        QTest::newRow("UTC") << "\"2024-03-05T12:07:00Z\"" << "2024-03-05T12:07:00.000Z";
        // Digits past the milliseconds are dropped: .123456789 gives .123.
        QTest::newRow("long fraction") << "\"2024-03-05T12:07:00.123456789Z\"" << "2024-03-05T12:07:00.123Z";
        // The digits are a decimal fraction, not a count of milliseconds: .5 is 500 ms, not 5.
        QTest::newRow("short fraction") << "\"2024-03-05T12:07:00.5Z\"" << "2024-03-05T12:07:00.500Z";
        // The offset is subtracted to reach UTC: 12:07 at +02:00 is 10:07. In the next row -0130
        // adds an hour and a half, which gives 13:37.
        QTest::newRow("offset hh:mm") << "\"2024-03-05T12:07:00+02:00\"" << "2024-03-05T10:07:00.000Z";
        QTest::newRow("offset hhmm") << "\"2024-03-05T12:07:00-0130\"" << "2024-03-05T13:37:00.000Z";
        QTest::newRow("offset hh") << "\"2024-03-05T12:07:00+05\"" << "2024-03-05T07:07:00.000Z";
        QTest::newRow("no seconds") << "\"2024-03-05T12:07Z\"" << "2024-03-05T12:07:00.000Z";
        // Read in the test's zone, 12:07 becomes 15:07 UTC. A parser that took it for UTC would
        // give 12:07 and fail.
        QTest::newRow("local time") << "\"2024-03-05T12:07:00\"" << "2024-03-05T15:07:00.000Z";
        QTest::newRow("date alone is local midnight") << "\"2024-03-05\"" << "2024-03-05T03:00:00.000Z";
    }
    void lastUsedAt() {
        QFETCH(QString, value);
        QFETCH(QString, utc);
        ScopedTimeZone zone("America/Sao_Paulo");
        // A null value builds an object without the field; an empty one is not null and is
        // inserted as given.
        const SimulatorRuntimeModel model =
            entry(value.isNull() ? QStringLiteral("{}") : QStringLiteral("{\"lastUsedAt\":") + value + QLatin1Char('}'));
        if (utc.isEmpty()) {
            QVERIFY(!model.lastUsedAt);
            QCOMPARE(model.formattedLastUsed(), QStringLiteral("Nunca usado"));
        } else {
            QVERIFY(model.lastUsedAt);
            // Compared in UTC, so what counts is the instant and not the zone the model keeps it
            // in.
            QCOMPARE(model.lastUsedAt->toUTC().toString(Qt::ISODateWithMs), utc);
        }
    }

    void formattedLastUsedIsLocal24Hour_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("São Paulo") << "America/Sao_Paulo" << "2024-03-05T12:07:00Z" << "05/03/2024 09:07";
        // Seconds are cut, not rounded; rounding would move this time to 00:00 on the next day.
        QTest::newRow("afternoon") << "UTC" << "2024-11-25T23:59:59.999Z" << "25/11/2024 23:59";
        // 16:30 UTC is 01:30 in Tokyo, so day, month and year all change with the conversion.
        QTest::newRow("across midnight") << "Asia/Tokyo" << "2024-12-31T16:30:00Z" << "01/01/2025 01:30";
    }
    void formattedLastUsedIsLocal24Hour() {
        QFETCH(QString, zone);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // The bytes from toUtf8() last just until the end of this statement; the constructor
        // copies them into a QByteArray.
        ScopedTimeZone scoped(zone.toUtf8().constData());
        QCOMPARE(entry(QStringLiteral("{\"lastUsedAt\":\"") + value + QStringLiteral("\"}")).formattedLastUsed(), expected);
    }

    void displayName_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("expected");
        QTest::newRow("iphone") << "com.apple.platform.iphonesimulator" << "iOS 17.0 (21A328)";
        QTest::newRow("appletv") << "com.apple.platform.appletvsimulator" << "tvOS 17.0 (21A328)";
        QTest::newRow("xr") << "com.apple.platform.xrsimulator" << "visionOS 17.0 (21A328)";
        QTest::newRow("vision") << "visionsimulator" << "visionOS 17.0 (21A328)";
        QTest::newRow("watch") << "com.apple.platform.watchsimulator" << "watchOS 17.0 (21A328)";
        // The text contains both "watch" and "tv", so the order in which the names are looked for
        // decides. With "tv" first this would come out as tvOS.
        QTest::newRow("watch before tv") << "watchtv" << "watchOS 17.0 (21A328)";
        // No match is found in this spelling, and iOS is the answer for an unmatched platform, as
        // it is for an empty one.
        QTest::newRow("case-sensitive") << "com.apple.platform.WatchSimulator" << "iOS 17.0 (21A328)";
        QTest::newRow("empty") << "" << "iOS 17.0 (21A328)";
    }
    void displayName() {
        QFETCH(QString, platform);
        QFETCH(QString, expected);
        SimulatorRuntimeEntity runtime;
        runtime.version = QStringLiteral("17.0");
        runtime.build = QStringLiteral("21A328");
        runtime.platformIdentifier = platform;
        QCOMPARE(runtime.displayName(), expected);
    }

    void formattedSize_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        // Units change at powers of 1024: this is the last value shown in bytes. KB and MB have
        // one decimal, GB has two.
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("1073741824") << qint64(1073741824) << "1.00 GB";
        // 7287271817 / 1073741824 is about 6.787, which rounds to 6.79.
        QTest::newRow("iOS 17 image") << qint64(7287271817) << "6.79 GB";
    }
    void formattedSize() {
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        SimulatorRuntimeEntity runtime;
        runtime.sizeBytes = bytes;
        QCOMPARE(runtime.formattedSize(), expected);
    }

    void isDeletingInAnyCase_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("deleting");
        QTest::newRow("Deleting") << "Deleting" << true;
        QTest::newRow("lower case") << "deleting" << true;
        // A runtime already marked as deleted counts as being deleted too, so the test is wider
        // than the one word "Deleting".
        QTest::newRow("Deleted") << "Deleted" << true;
        QTest::newRow("Ready") << "Ready" << false;
        QTest::newRow("Unusable") << "Unusable" << false;
    }
    void isDeletingInAnyCase() {
        QFETCH(QString, state);
        QFETCH(bool, deleting);
        SimulatorRuntimeEntity runtime;
        runtime.state = state;
        QCOMPARE(runtime.isDeleting(), deleting);
    }

    void unusableOutputs_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("expected");
        const QString fixture = test::readFixture(QStringLiteral("simulators/simctl_runtime_list.json"));
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("blank") << QStringLiteral(" \n\t\n") << QStringList{};
        // This and the next two rows are valid JSON without an object at the top, so there are no
        // members to read and the list is empty.
        QTest::newRow("array") << "[]" << QStringList{};
        QTest::newRow("null") << "null" << QStringList{};
        QTest::newRow("number") << "42" << QStringList{};
        QTest::newRow("empty object") << "{}" << QStringList{};
        QTest::newRow("invalid") << "{\"a\": {" << QStringList{};
        // The first half holds the start of a real listing, but a text that breaks off gives an
        // empty list, not the entries read so far.
        QTest::newRow("truncated fixture") << fixture.left(fixture.size() / 2) << QStringList{};
        QTest::newRow("tool's error text") << "An error was encountered processing the command (domain=com.apple.CoreSimulator.SimError, code=405)"
                                           << QStringList{};
        // Members that are not objects are skipped without spoiling the others. "b" is listed by
        // its own identifier "B", and "f", an empty object, by its key.
        QTest::newRow("non-object members skipped")
            << R"({"a": 1, "b": {"identifier": "B"}, "c": "text", "d": [{}], "e": null, "f": {}})" << QStringList{"B", "f"};
        // Code that went down these 100000 levels by recursion could run out of stack, so this row
        // is about ending normally as much as about the empty result.
        QTest::newRow("deep nesting inside an array") << QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'))
                                                      << QStringList{};
        // The nested array is the wrong type for a version, so that field takes its default and
        // the runtime "a" is still listed.
        QTest::newRow("deep nesting inside a field")
            << QStringLiteral("{\"a\": {\"version\": ") + QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'))
                   + QStringLiteral("}}")
            << QStringList{"a"};
        QTest::newRow("surrounded by blanks") << "\n  {\"x\": {}}  \n" << QStringList{"x"};
        // The first object is complete, yet the text after it makes the whole output unusable.
        QTest::newRow("trailing garbage") << "{\"x\": {}} {" << QStringList{};
        // fromUtf8 has already put a replacement character where the stray byte was, so the parser
        // gets valid text and the entry is kept.
        QTest::newRow("invalid UTF-8 replaced") << QString::fromUtf8("{\"x\": {\"version\": \"\xff\"}}") << QStringList{"x"};
    }
    void unusableOutputs() {
        QFETCH(QString, output);
        QFETCH(QStringList, expected);
        QCOMPARE(identifiers(SimulatorRuntimeModel::fromSimctlJson(output)), expected);
    }

    void sortOrder_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("March before January")
            << R"({"jan": {"lastUsedAt": "2024-01-10T08:00:00Z"}, "mar": {"lastUsedAt": "2024-03-02T08:00:00Z"}})"
            << QStringList{"mar", "jan"};
        QTest::newRow("18.2 before 17.5") << R"({"a": {"version": "17.5"}, "b": {"version": "18.2"}})"
                                          << QStringList{"b", "a"};
        // Versions are compared as text from the highest down: "9" comes after "1" in character
        // order, so 9.0 is placed above 18.0.
        QTest::newRow("9.0 before 18.0 (text order)") << R"({"a": {"version": "18.0"}, "b": {"version": "9.0"}})"
                                                      << QStringList{"b", "a"};
        // "17" is the beginning of "17.0", which makes the longer text the greater one.
        QTest::newRow("the longer text first") << R"({"a": {"version": "17"}, "b": {"version": "17.0"}})"
                                               << QStringList{"b", "a"};
        // The names are out of alphabetical order on purpose. The result needs both a parser that
        // keeps the order of members and a sort that leaves equal entries where they are.
        QTest::newRow("version ties keep member order")
            << R"({"z": {"version": "17.0"}, "a": {"version": "17.0"}, "m": {"version": "17.0"}})"
            << QStringList{"z", "a", "m"};
        // 09:00 at +01:00 is 08:00 UTC, so "z" and "a" share one instant and keep their order,
        // while the later "n" moves ahead of both.
        QTest::newRow("date ties keep member order")
            << R"({"z": {"lastUsedAt": "2024-01-10T08:00:00Z"}, "a": {"lastUsedAt": "2024-01-10T09:00:00+01:00"}, "n": {"lastUsedAt": "2025-01-01"}})"
            << QStringList{"n", "z", "a"};
        QTest::newRow("dates only among dated neighbours")
            << R"({"old": {"version": "1.0", "lastUsedAt": "2020-01-01T00:00:00Z"}, "new": {"version": "2.0", "lastUsedAt": "2024-01-01T00:00:00Z"}})"
            << QStringList{"new", "old"};
        // By the rows in fixtureFields, the last entry is the one without a date. Its version 1.0
        // is below 16.4 as text too, because "." sorts before "6".
        QTest::newRow("fixture")
            << test::readFixture(QStringLiteral("simulators/simctl_runtime_list.json"))
            << QStringList{"7F2C9B1E-88A4-4D3F-B0C5-6E9A1D4F2C80", "0B6D3E0A-5C2F-4A7B-9E61-3F1D8C2A7B44",
                           "5E8B2D71-A3C6-4E09-9F47-0D1C2B3A4E5F", "C41A7E55-2B90-4F1C-8D3A-95E07B6C1D22",
                           "E3D5A1B7-4C8F-4A2E-B9D0-71F6C3E2A8B9", "9A0F6C3D-7E21-4B58-A6D4-C2E81F9B0A37"};
    }
    void sortOrder() {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        QCOMPARE(identifiers(SimulatorRuntimeModel::fromSimctlJson(json)), expected);
    }

    // Dated and undated runtimes mixed: the comparison is no strict weak ordering, so a
    // library sort could run out of bounds (run this under ASan). Every entry comes out once.
    void mixedListKeepsEveryEntry() {
        // A cycle shows the problem when dates decide between dated entries and versions
        // otherwise. Take A with version 3 from 2020, B with version 2 and no date, and C with
        // version 1 from 2024: A goes before B, B before C, yet C before A.
        QString json = QStringLiteral("{");
        QSet<QString> keys;
        for (int i = 0; i < 200; ++i) {
            const QString key = QStringLiteral("rt%1").arg(i);
            keys.insert(key);
            // The multiplications scatter the values so that neighbours are not already in order.
            // For i = 1 the version is 14.1 and the date below is 2024-08-12.
            QString fields = QStringLiteral("\"version\": \"%1.%2\"").arg((i * 37) % 23).arg(i % 3);
            // Every third entry, starting with the first, gets no date. Days stay within 1 to 28,
            // so they exist in each month, and both numbers are padded to two digits to form a
            // valid date.
            if (i % 3 != 0) fields += QStringLiteral(", \"lastUsedAt\": \"2024-%1-%2T10:00:00Z\"")
                                          .arg((i * 7) % 12 + 1, 2, 10, QLatin1Char('0'))
                                          .arg((i * 11) % 28 + 1, 2, 10, QLatin1Char('0'));
            json += (i ? QStringLiteral(", ") : QString()) + QLatin1Char('"') + key + QStringLiteral("\": {") + fields
                    + QLatin1Char('}');
        }
        json += QLatin1Char('}');
        const QStringList sorted = identifiers(SimulatorRuntimeModel::fromSimctlJson(json));
        QCOMPARE(sorted.size(), 200);
        // The set alone would hide a duplicate and the count alone a swapped entry; together they
        // show that each key came out exactly once. The order is left unchecked here.
        QCOMPARE(QSet<QString>(sorted.cbegin(), sorted.cend()), keys);
    }

    void fixtureFields() {
        // The times in the rows below are local to this zone, so it has to be set before they are
        // formatted.
        ScopedTimeZone zone("America/Sao_Paulo");
        const auto runtimes =
            SimulatorRuntimeModel::fromSimctlJson(test::readFixture(QStringLiteral("simulators/simctl_runtime_list.json")));
        QStringList rows;
        for (const auto &runtime : runtimes)
            rows << runtime.displayName() + QStringLiteral(" | ") + runtime.formattedSize() + QStringLiteral(" | ")
                        + runtime.formattedLastUsed() + QStringLiteral(" | ") + runtime.state;
        // The runtime in state "Deleting" is still in the list: the state is passed on for display
        // and does not filter anything out.
        QCOMPARE(rows, (QStringList{
                           "iOS 18.2 (22C150) | 8.53 GB | 14/01/2025 15:42 | Ready",
                           "iOS 17.0 (21A328) | 6.79 GB | 05/03/2024 09:07 | Ready",
                           "tvOS 17.0 (21J351) | 3.06 GB | 21/02/2024 16:30 | Ready",
                           "watchOS 10.0 (21R355) | 3.51 GB | 10/01/2024 06:15 | Ready",
                           "iOS 16.4 (20E247) | 6.03 GB | 18/09/2023 08:02 | Deleting",
                           "visionOS 1.0 (21N301) | 6.46 GB | Nunca usado | Ready",
                       }));
        // Index 1 is the iOS 17.0 row above, whose 6.79 GB is the rounded form of the exact size
        // checked next.
        QCOMPARE(runtimes.at(1).mountPath, QStringLiteral("/Library/Developer/CoreSimulator/Volumes/iOS_21A328"));
        QCOMPARE(runtimes.at(1).sizeBytes, qint64(7287271817));
    }
};

QTEST_GUILESS_MAIN(TestSimulatorModels)
#include "test_simulator_models.moc"
