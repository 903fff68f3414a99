/*
 * Checks the Docker feature's readers and value types without a page: sizes, prune reports, usage
 * and inventory JSON, and the output of mount, df and du. Most tests are tables that pair an input
 * text with the expected result. Structured results are first flattened to text by the describe
 * helpers, so a whole parse is compared as one string and a failure shows all of it. Across the
 * tables unusable input leads to zero, an empty text or a skipped entry rather than to an error.
 */
#include "features/docker/data/models/docker_category_usage_model.h"
#include "features/docker/data/models/docker_inventory_model.h"
#include "features/docker/data/models/docker_prune_result_model.h"
#include "features/docker/data/models/volume_tool_output.h"
#include "features/docker/domain/entities/docker_reset_result.h"
#include "features/docker/domain/entities/docker_target_volume_entity.h"
#include "features/docker/domain/entities/docker_usage_entity.h"
#include "features/docker/target_volume_text.h"
#include "support/fake_tools.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <limits>

using namespace zazo;
using zazo::test::describe;

namespace {

// Fields in order: type, total, active, size, reclaimable, translated type. A list without rows
// gives an empty string, which is what the tables expect for text that holds no usable line. The
// overload for volumes, used by dfReaders, comes from the test support namespace.
QString describe(const QList<DockerCategoryUsageModel> &rows) {
    QStringList lines;
    for (const DockerCategoryUsageModel &row : rows)
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(row.type)
                     .arg(row.totalCount)
                     .arg(row.active)
                     .arg(row.size)
                     .arg(row.reclaimable)
                     .arg(row.localizedType());
    return lines.join(QLatin1Char('\n'));
}

// One line per item, in order: "image name size containers age", "container …", "volume …".
QString describe(const DockerInventoryEntity &inventory) {
    QStringList lines;
    for (const DockerImageItem &image : inventory.images)
        lines << QStringLiteral("image %1 %2 %3 '%4'").arg(image.name()).arg(image.size).arg(image.containers).arg(image.createdSince);
    for (const DockerContainerItem &container : inventory.containers)
        lines << QStringLiteral("container %1 '%2' '%3' %4").arg(container.name, container.image, container.status).arg(container.size);
    for (const DockerVolumeItem &volume : inventory.volumes)
        lines << QStringLiteral("volume %1 %2 %3").arg(volume.name).arg(volume.size).arg(volume.links);
    // This line is written even when there are no items. It therefore always closes the text, and
    // on its own it describes an empty inventory.
    lines << QStringLiteral("cache %1 images %2 volumes %3 empty %4")
                 .arg(inventory.buildCacheBytes)
                 .arg(inventory.imagesBytes())
                 .arg(inventory.volumesBytes())
                 .arg(inventory.isEmpty() ? QStringLiteral("true") : QStringLiteral("false"));
    return lines.join(QLatin1Char('\n'));
}


// What describe gives for an inventory without items or cache. It must be changed together with
// the wording of that closing line.
const QString kEmptyInventory = QStringLiteral("cache 0 images 0 volumes 0 empty true");

} // namespace

// As with any QTest class, the slots ending in "_data" supply the rows for the slot of the same
// name, and a test with rows runs once for each of them.
class TestDockerModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Plain units count in steps of 1000 and those with an "i" in steps of 1024: "1.2GB" is
    // 1200000000, while "1.5GiB" is 1.5 times 1073741824, or 1610612736. Letter case and blanks
    // before the unit do not matter. The first number that has a unit wins, so "v1.2 of 3GB" gives
    // 3 GB.
    void parseHumanSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("commaLocale");
        // "1.005kB" guards the rounding: as a double, 1.005 times 1000 comes out just under 1005,
        // and cutting off the fraction would give 1004. At the upper end 9223372TB still fits a
        // signed 64-bit number, while 9300000TB does not and gives 0 instead of a wrapped value.
        const struct {
            const char *name;
            const char *text;
            qint64 bytes;
        } rows[] = {
            {"share in parentheses", "1.2GB (45%)", 1200000000},
            {"lower-case kilo", "512kB", 512000},
            {"blank before unit", "2.5 GB", 2500000000},
            {"three decimals", "3.456MB", 3456000},
            {"zero", "0B", 0},
            {"half a byte rounds up", "0.5B", 1},
            {"1.005kB", "1.005kB", 1005},
            {"terabytes, padded", "  7 tb  ", 7000000000000},
            {"first size counts", "0B (virtual 1.2GB)", 0},
            {"a number without unit before the size", "v1.2 of 3GB", 3000000000},
            {"a unit split by a blank", "5 K B", 0},
            {"bare number", "42", 0},
            {"N/A", "N/A", 0},
            {"empty", "", 0},
            {"two points", "1.2.3GB", 0},
            {"lone point", ".GB", 0},
            {"KiB is 1024", "1KiB", 1024},
            {"GiB is 1024 cubed", "1.5GiB", 1610612736},
            {"TiB any case", "1tib", 1099511627776},
            {"iB alone is bytes", "2iB", 2},
            {"largest that fits", "9223372TB", 9223372000000000000},
            {"too large for 64 bits", "9300000TB", 0},
            {"huge digit run", "99999999999999999999999999999999999999GB", 0},
        };
        // Each text is read twice, under the plain locale and under one with a decimal comma. A
        // parser that followed the locale would stop at the point in "1.2GB".
        for (const auto &row : rows) {
            QTest::newRow(row.name) << QString::fromUtf8(row.text) << row.bytes << false;
            QTest::addRow("%s, comma locale", row.name) << QString::fromUtf8(row.text) << row.bytes << true;
        }
    }
    void parseHumanSize() {
        QFETCH(QString, text);
        QFETCH(qint64, bytes);
        QFETCH(bool, commaLocale);
        // A default-constructed QLocale is the current default, which makes this the value to put
        // back later.
        const QLocale previous;
        if (commaLocale) {
            // The Qt application switches the C locale to the user's: reading must not care.
            QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
            // Either locale will do, since both write decimals with a comma. setlocale returns
            // null for one that is not installed, so the second is tried when the first is
            // missing.
            QVERIFY(std::setlocale(LC_ALL, "pt_BR.UTF-8") || std::setlocale(LC_ALL, "de_DE.UTF-8"));
        }
        // Parsed into a variable and compared only after the locales are put back. QCOMPARE leaves
        // the function when it fails, and restoring after it would let the comma locale leak into
        // the following rows.
        const qint64 parsed = DockerCategoryUsageModel::parseHumanSize(text);
        QLocale::setDefault(previous);
        std::setlocale(LC_ALL, "C");
        QCOMPARE(parsed, bytes);
    }

    // What a prune's report says it freed; the size reading itself is parseHumanSize's table.
    void pruneOutput_data() {
        // The figure is the first size that follows the label, even on the next line, and the
        // label need not start a line. A figure without a unit, or one beyond 64 bits, counts as
        // 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("freed");
        QTest::newRow("report") << test::readFixture(QStringLiteral("docker/system_prune.txt")) << qint64(1234000000);
        QTest::newRow("empty") << QString() << qint64(0);
        QTest::newRow("no total line") << QStringLiteral("Deleted Networks:\nbuild_default\n") << qint64(0);
        QTest::newRow("label without size") << QStringLiteral("Total reclaimed space:\n") << qint64(0);
        QTest::newRow("size on the next line") << QStringLiteral("Total reclaimed space:\n2GB\n") << qint64(2000000000);
        // The two totals are not added up: the first gives 1000 bytes and the 9 GB after it are
        // ignored.
        QTest::newRow("first total counts") << QStringLiteral("Total reclaimed space: 1kB\nTotal reclaimed space: 9GB\n")
                                           << qint64(1000);
        QTest::newRow("unitless figure") << QStringLiteral("Total reclaimed space: 512\n") << qint64(0);
        QTest::newRow("too large") << QStringLiteral("Total reclaimed space: 99999999TB") << qint64(0);
        QTest::newRow("label inside a word") << QStringLiteral("xTotal reclaimed space: 3MB") << qint64(3000000);
    }
    void pruneOutput() {
        QFETCH(QString, text);
        QFETCH(qint64, freed);
        const DockerPruneResult result = DockerPruneResultModel::fromPruneOutput(text);
        QCOMPARE(result.freedBytes, freed);
        // A text without a total still gives a result with no failure set, so zero freed bytes
        // must not be read as a failed prune.
        QVERIFY(!result.failure);
    }

    // Each input line holds one JSON object and gives one row. Counts may be JSON numbers or
    // strings of digits; a missing or unreadable field becomes 0 or an empty text and does not
    // cost the row.
    void summary_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rows");
        // The reclaimable figure may carry a share in parentheses, which the size reading ignores:
        // "1.2GB (45%)" gives 1200000000.
        QTest::newRow("strings") << QStringLiteral(
            R"j({"Active":"3","Reclaimable":"1.2GB (45%)","Size":"2.7GB","TotalCount":"10","Type":"Images"})j")
                                 << QStringLiteral("Images|10|3|2700000000|1200000000|Imagens");
        QTest::newRow("numbers") << QStringLiteral(R"j({"Type":"Containers","TotalCount":10,"Active":3,"Size":"12.3kB"})j")
                                 << QStringLiteral("Containers|10|3|12300|0|Containers");
        // A count with a decimal point is refused, not rounded, so 10.0 gives 0 just as the "x"
        // does.
        QTest::newRow("10.0 is no whole number") << QStringLiteral(R"j({"Type":"Local Volumes","TotalCount":10.0,"Active":"x"})j")
                                                 << QStringLiteral("Local Volumes|0|0|0|0|Volumes locais");
        // Translation ignores letter case but leaves the type itself as it was written. An unknown
        // type is shown under its own name, and a null type gives two empty texts.
        QTest::newRow("other case, unknown type, nulls")
            << QStringLiteral("{\"Type\":\"BUILD CACHE\"}\n{\"Type\":\"Networks\"}\n{\"Type\":null,\"Size\":null,\"Reclaimable\":null}")
            << QStringLiteral("BUILD CACHE|0|0|0|0|Cache de build\nNetworks|0|0|0|0|Networks\n|0|0|0|0|");
        // Twenty nines do not fit the count, which becomes 0 while the row is kept.
        QTest::newRow("count too large") << QStringLiteral(R"j({"Type":"Images","TotalCount":"99999999999999999999"})j")
                                         << QStringLiteral("Images|0|0|0|0|Imagens");
        // A bare carriage return ends a line too, so the first object stands alone. The heading,
        // the cut-off object, the array and the object followed by more text are dropped. "{}" is
        // a valid object and so gives a row of empty values, and blanks around an object are
        // allowed.
        QTest::newRow("good lines around bad ones")
            << QStringLiteral("TYPE TOTAL ACTIVE SIZE RECLAIMABLE\r\n\r\n"
                              "{\"Type\":\"Images\",\"Size\":\"1GB\"}\r"
                              "{\"Type\":\"Containers\",\"Size\":\r\n"
                              "[{\"Type\":\"Networks\"}]\n"
                              "{}\n"
                              "  {\"Type\":\"Build Cache\",\"Reclaimable\":\"2kB\"}  \n"
                              "{\"Type\":\"x\"} trailing\n")
            << QStringLiteral("Images|0|0|1000000000|0|Imagens\n|0|0|0|0|\nBuild Cache|0|0|0|2000|Cache de build");
        // An error message holds no JSON object, so the result is an empty list and not a row of
        // zeros.
        QTest::newRow("error message") << QStringLiteral(
            "Cannot connect to the Docker daemon at unix:///var/run/docker.sock. Is the docker daemon running?\n")
                                       << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("fixture") << test::readFixture(QStringLiteral("docker/system_df.ndjson"))
                                 << QStringLiteral("Images|10|3|2700000000|1200000000|Imagens\n"
                                                   "Containers|2|1|12300|0|Containers\n"
                                                   "Local Volumes|4|1|654200000|523400000|Volumes locais\n"
                                                   "Build Cache|27|0|1050000000|1050000000|Cache de build");
    }
    void summary() {
        QFETCH(QString, text);
        QFETCH(QString, rows);
        QCOMPARE(describe(DockerCategoryUsageModel::fromNdjson(text)), rows);
    }

    // Unlike the summary, the verbose report is a single object with four lists. The rows cover
    // texts that hold no such object, missing or odd members, the sorting and the sums.
    void inventory_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << kEmptyInventory;
        QTest::newRow("error message") << QStringLiteral("Error response from daemon: a prune operation is already running\n")
                                       << kEmptyInventory;
        QTest::newRow("broken JSON") << QStringLiteral("{\"Images\":[") << kEmptyInventory;
        // The top level has to be an object. An array is not searched, even when it contains a
        // proper report.
        QTest::newRow("array") << QStringLiteral("[{\"Images\":[]}]") << kEmptyInventory;
        // A null list counts as empty and does not stop the others from being read. The link count
        // is accepted as a string here.
        QTest::newRow("images null, one volume")
            << QStringLiteral(R"j({"Images":null,"Volumes":[{"Name":"cache","Size":"1MB","Links":"2"}]})j")
            << QStringLiteral("volume cache 1000000 2\ncache 0 images 0 volumes 1000000 empty false");
        // Images and volumes are sorted by size, largest first, but containers stay as reported: z
        // with 1000 bytes stands before a with 9 GB. Container sizes enter none of the sums on the
        // last line.
        QTest::newRow("largest first, containers in order")
            << QStringLiteral(R"j({"Images":[{"Repository":"a","Tag":"1","Size":"5GB"},{"Repository":"b","Tag":"2","Size":"1GB"},)j"
                              R"j({"Repository":"c","Tag":"3","Size":"3GB"}],)j"
                              R"j("Containers":[{"Names":"z","Size":"1kB"},{"Names":"a","Size":"9GB"}],)j"
                              R"j("Volumes":[{"Name":"s","Size":"1kB"},{"Name":"l","Size":"2kB"}]})j")
            << QStringLiteral("image a:1 5000000000 0 ''\nimage c:3 3000000000 0 ''\nimage b:2 1000000000 0 ''\n"
                              "container z '' '' 1000\ncontainer a '' '' 9000000000\n"
                              "volume l 2000 0\nvolume s 1000 0\n"
                              "cache 0 images 9000000000 volumes 3000 empty false");
        QTest::newRow("defaults and names")
            << QStringLiteral(R"j({"Images":[{"Repository":"<none>","Tag":"<none>","Size":null},{},)j"
                              R"j({"Repository":null,"Tag":"v1","Containers":2,"CreatedSince":"3 weeks ago"},)j"
                              R"j({"Repository":"r","Containers":"2.0"}],)j"
                              R"j("Containers":[{"Names":"web","Name":"other"},{"Name":"only"},{},{"Names":null,"Name":"n"},)j"
                              R"j({"Names":"c","Image":"nginx","Status":"Exited (0) 2 days ago","Size":"0B (virtual 1.2GB)"}],)j"
                              R"j("Volumes":[{"Size":"1B","Links":1.5}]})j")
            << QStringLiteral("image <none>:<none> 0 0 ''\nimage <none>:<none> 0 0 ''\nimage <none>:v1 0 2 '3 weeks ago'\n"
                              "image r:<none> 0 0 ''\n"
                              "container web '' '' 0\ncontainer only '' '' 0\ncontainer ? '' '' 0\ncontainer n '' '' 0\n"
                              "container c 'nginx' 'Exited (0) 2 days ago' 0\n"
                              "volume ? 1 0\ncache 0 images 0 volumes 1 empty false");
        // A member that is not an array is treated as empty, and entries that are not objects are
        // skipped one by one. The volume named "kept" therefore survives, and the cache is 1000 +
        // 2500 = 3500 bytes without the stray 7.
        QTest::newRow("members of the wrong kind")
            << QStringLiteral(R"j({"Images":{"Repository":"x"},"Containers":"none","Volumes":[1,"v",null,[],{"Name":"kept"}],)j"
                              R"j("BuildCache":[{"Size":"1kB"},{"Size":"2.5kB"},7]})j")
            << QStringLiteral("volume kept 0 0\ncache 3500 images 0 volumes 0 empty false");
        // Lines that do not start an object are passed over and leading blanks are allowed.
        // Reading ends with the first object, so the volume on the last line is absent.
        QTest::newRow("noise before the report, only the first object line")
            << QStringLiteral("WARNING: something\n  {\"BuildCache\":[{\"Size\":\"1MB\"}]}\n{\"Volumes\":[{\"Name\":\"x\"}]}")
            << QStringLiteral("cache 1000000 images 0 volumes 0 empty false");
        QTest::newRow("an empty report") << QStringLiteral(R"j({"Images":[],"Containers":[],"Volumes":[],"BuildCache":[]})j")
                                         << kEmptyInventory;
        // Each volume fits 64 bits, but together they would be 18 quintillion bytes. The sum stops
        // at the largest qint64, where plain addition would overflow.
        QTest::newRow("sums saturate")
            << QStringLiteral(R"j({"Volumes":[{"Name":"a","Size":"9000000TB"},{"Name":"b","Size":"9000000TB"}]})j")
            << QStringLiteral("volume a 9000000000000000000 0\nvolume b 9000000000000000000 0\n"
                              "cache 0 images 0 volumes %1 empty false")
                   .arg(std::numeric_limits<qint64>::max());
        // The sums can be checked by hand: 1200 + 431 + 187 million bytes are 1818000000 for the
        // images, and 523400000 + 48200000 are 571600000 for the volumes.
        QTest::newRow("fixture") << test::readFixture(QStringLiteral("docker/system_df_v.json"))
                                 << QStringLiteral("image <none>:<none> 1200000000 0 '2 months ago'\n"
                                                   "image postgres:16 431000000 1 '4 weeks ago'\n"
                                                   "image nginx:latest 187000000 1 '3 weeks ago'\n"
                                                   "container shop-db-1 'postgres:16' 'Up 2 days' 63\n"
                                                   "container web 'nginx:latest' 'Exited (0) 9 days ago' 1090\n"
                                                   "volume 3f9a1c0d2b4e5f6a7b8c9d0e1f2a3b4c 523400000 0\n"
                                                   "volume shop_pgdata 48200000 1\n"
                                                   "cache 312448100 images 1818000000 volumes 571600000 empty false");
    }
    void inventory() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(describe(DockerInventoryModel::fromSystemDfVerbose(text)), expected);
    }

    // The two marks are judged from the name alone. Names of 32 or 64 lower-case hexadecimal
    // digits count as anonymous; one digit fewer than 32, or upper-case letters, do not.
    void volumeMarks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("anonymous");
        QTest::addColumn<bool>("database");
        QTest::newRow("32 hex digits") << QStringLiteral("3f9a1c0d2b4e5f6a7b8c9d0e1f2a3b4c") << true << false;
        QTest::newRow("64 hex digits") << QString(64, QLatin1Char('d')) << true << false;
        QTest::newRow("31 hex digits") << QStringLiteral("3f9a1c0d2b4e5f6a7b8c9d0e1f2a3b4") << false << false;
        QTest::newRow("upper-case hex") << QStringLiteral("3F9A1C0D2B4E5F6A7B8C9D0E1F2A3B4C") << false << false;
        QTest::newRow("postgres-data") << QStringLiteral("postgres-data") << false << true;
        // The name is judged by its parts between hyphens and underscores, in any letter case.
        // "my_db" has the part "db" and matches, while "mydb" is one different word and does not.
        QTest::newRow("my_db") << QStringLiteral("my_db") << false << true;
        QTest::newRow("app-pgdata") << QStringLiteral("app-pgdata") << false << true;
        QTest::newRow("db_main") << QStringLiteral("db_main") << false << true;
        QTest::newRow("DB_Main") << QStringLiteral("DB_Main") << false << true;
        QTest::newRow("redis") << QStringLiteral("redis") << false << true;
        // The part "data" is enough, wherever it stands in the name. "database" as a single word
        // is not among the matches.
        QTest::newRow("web-data-2") << QStringLiteral("web-data-2") << false << true;
        QTest::newRow("mydb") << QStringLiteral("mydb") << false << false;
        QTest::newRow("database") << QStringLiteral("database") << false << false;
        QTest::newRow("myredis") << QStringLiteral("myredis") << false << false;
        // A name made only of separators has no parts to compare and must come out with neither
        // mark.
        QTest::newRow("separators only") << QStringLiteral("-_") << false << false;
    }
    void volumeMarks() {
        QFETCH(QString, name);
        QFETCH(bool, anonymous);
        QFETCH(bool, database);
        DockerVolumeItem volume;
        volume.name = name;
        QCOMPARE(volume.isAnonymous(), anonymous);
        QCOMPARE(volume.looksLikeDatabase(), database);
    }

    // Ideal is the narrower judgement: in these rows only APFS gets it, and it is compatible as
    // well. HFS variants are compatible but not ideal, letter case does not matter, and an empty,
    // unknown file system is neither.
    void fileSystemJudgement_data() {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<bool>("ideal");
        QTest::addColumn<bool>("compatible");
        QTest::newRow("apfs") << QStringLiteral("apfs") << true << true;
        QTest::newRow("APFS") << QStringLiteral("APFS") << true << true;
        QTest::newRow("hfs") << QStringLiteral("hfs") << false << true;
        QTest::newRow("hfs+") << QStringLiteral("hfs+") << false << true;
        // The name need not start with "hfs"; the longer descriptive form is recognised too.
        QTest::newRow("Journaled HFS+") << QStringLiteral("Journaled HFS+") << false << true;
        QTest::newRow("exfat") << QStringLiteral("exfat") << false << false;
        QTest::newRow("msdos") << QStringLiteral("msdos") << false << false;
        QTest::newRow("ntfs") << QStringLiteral("ntfs") << false << false;
        QTest::newRow("unknown") << QString() << false << false;
    }
    void fileSystemJudgement() {
        QFETCH(QString, fileSystem);
        QFETCH(bool, ideal);
        QFETCH(bool, compatible);
        DockerTargetVolumeEntity volume;
        volume.fileSystem = fileSystem;
        QCOMPARE(volume.fileSystemIdeal(), ideal);
        QCOMPARE(volume.fileSystemCompatible(), compatible);
    }

    void volumeSizeTexts() {
        DockerTargetVolumeEntity volume;
        // 512 times 1048576, shown without decimals, while the total of exactly 1024 cubed gets
        // one. The usage figures in usageDerivedValues show gigabytes with two decimals, so the
        // two formats must not be swapped.
        volume.freeBytes = 536870912;
        volume.totalBytes = 1073741824;
        QCOMPARE(volume.formattedFree(), QStringLiteral("512 MB"));
        QCOMPARE(volume.formattedTotal(), QStringLiteral("1.0 GB"));
    }

    // The display name comes from the mount point, and whether the image can be reset depends on
    // the image path and the running state. Each row changes only what it needs; the sizes are the
    // same for all of them.
    void usageDerivedValues_data() {
        QTest::addColumn<QString>("mountPoint");
        QTest::addColumn<bool>("appRunning");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<bool>("canReset");
        QTest::newRow("system disk, stopped") << QStringLiteral("/System/Volumes/Data") << false << QStringLiteral("/d/Docker.raw")
                                              << QStringLiteral("disco de sistema") << true;
        // The image path is set here as in the row above, so it is the running application that
        // forbids the reset.
        QTest::newRow("external, running") << QStringLiteral("/Volumes/Fast SSD") << true << QStringLiteral("/d/Docker.raw")
                                           << QStringLiteral("Fast SSD") << false;
        // The application is stopped, but without an image path there is nothing to reset. An
        // empty mount point is named like the system disk.
        QTest::newRow("no image, unknown volume") << QString() << false << QString() << QStringLiteral("disco de sistema") << false;
        // Removing every "/Volumes/" or taking just the last folder would both give "X". The
        // expected "Volumes/X" pins down that one leading prefix is cut.
        QTest::newRow("only the first prefix goes") << QStringLiteral("/Volumes/Volumes/X") << false << QString()
                                                    << QStringLiteral("Volumes/X") << false;
        // Without a slash and a name after it, the path names no volume and falls back to the
        // system disk.
        QTest::newRow("the folder itself is no volume") << QStringLiteral("/Volumes") << false << QString()
                                                        << QStringLiteral("disco de sistema") << false;
    }
    void usageDerivedValues() {
        QFETCH(QString, mountPoint);
        QFETCH(bool, appRunning);
        QFETCH(QString, image);
        QFETCH(QString, displayName);
        QFETCH(bool, canReset);
        DockerUsageEntity usage;
        usage.installed = true;
        usage.appRunning = appRunning;
        usage.diskImagePath = image;
        usage.volumeMountPoint = mountPoint;
        // Widened to 64 bits before the shift, since 3 shifted by 30 does not fit an int. That
        // makes 3 GB, and the CLI data below adds half a GB, so the footprint is 3.50 GB; the 64
        // GB set as the apparent size must not enter it.
        usage.actualBytes = qint64(3) << 30;
        usage.cliDataBytes = qint64(1) << 29;
        usage.apparentBytes = qint64(64) << 30;
        // The last number of each entry is its reclaimable size: 1000 + 24 = 1024 bytes, which is
        // exactly "1.0 KB". The 10 before it is the plain size and must stay out of the sum.
        usage.categories = {{QStringLiteral("Images"), 1, 1, 10, 1000}, {QStringLiteral("Build Cache"), 1, 0, 10, 24}};
        QCOMPARE(usage.volumeDisplayName(), displayName);
        // The expected value is derived from the name: a volume counts as external exactly when
        // its name is not the fallback for the system disk.
        QCOMPARE(usage.isOnExternalVolume(), displayName != QLatin1String("disco de sistema"));
        QCOMPARE(usage.canResetDiskImage(), canReset);
        QCOMPARE(usage.reclaimableBytes(), qint64(1024));
        QVERIFY(usage.hasReclaimable());
        QCOMPARE(usage.formattedReclaimable(), QStringLiteral("1.0 KB"));
        QCOMPARE(usage.formattedApparent(), QStringLiteral("64.00 GB"));
        // The data and the CLI data, never the image's nominal length.
        QCOMPARE(usage.formattedTotalFootprint(), QStringLiteral("3.50 GB"));
    }

    void sharedConstants() {
        // The shared value for a machine without Docker. Its flags, paths, lists and sizes are
        // checked to be empty, so that a page can show it without special cases.
        const DockerUsageEntity &none = DockerUsageEntity::notInstalled;
        QVERIFY(!none.installed && !none.engineReachable && !none.appRunning && !none.canResetDiskImage());
        QVERIFY(none.dataFolder.isEmpty() && none.diskImagePath.isEmpty() && none.categories.isEmpty() && none.externalVolumes.isEmpty());
        QCOMPARE(none.actualBytes + none.apparentBytes + none.cliDataBytes, qint64(0));
        QVERIFY(!none.hasReclaimable());
        // The texts carry the enum's name before the value, so renaming either one changes them.
        QCOMPARE(toString(DockerResetResult::dockerRunning.outcome), QStringLiteral("DockerResetOutcome.dockerRunning"));
        QCOMPARE(toString(DockerResetResult::notFound.outcome), QStringLiteral("DockerResetOutcome.notFound"));
        QCOMPARE(toString(DockerResetResult::failed.outcome), QStringLiteral("DockerResetOutcome.failed"));
        QCOMPARE(toString(DockerResetOutcome::success), QStringLiteral("DockerResetOutcome.success"));
        QCOMPARE(DockerResetResult::failed.freedBytes + DockerResetResult::notFound.freedBytes, qint64(0));
    }

    // The readers on their own, for the malformed text a live tool rarely prints.
    void mountReader_data() {
        // The mount point lies between the first " on " and the last opening parenthesis, and the
        // file system is the first word inside that parenthesis. The rows put each separator where
        // it could mislead a simpler search.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("map");
        // The last line has no parenthesis and is skipped without disturbing the others. A blank
        // inside "My SSD" stays part of the mount point.
        QTest::newRow("Mac lines") << QStringLiteral(
            "/dev/disk3s1s1 on / (apfs, sealed, local, read-only, journaled)\n"
            "/dev/disk4s2 on /Volumes/Backup (hfs, local, nodev, nosuid, journaled, noowners)\n"
            "/dev/disk5s1 on /Volumes/My SSD (apfs, local)\n"
            "no parenthesis on /Volumes/X\n")
                                   << QStringLiteral("/=apfs;/Volumes/Backup=hfs;/Volumes/My SSD=apfs");
        // Two lines for one mount point leave a single entry, because the later one replaces the
        // earlier.
        QTest::newRow("later line wins") << QStringLiteral("a on /m (hfs)\nb on /m (apfs)\n") << QStringLiteral("/m=apfs");
        QTest::newRow("on after the parenthesis") << QStringLiteral("dev (x) on /m\n") << QString();
        // Splitting at the last " on " would cut this mount point short, so the first one has to
        // be used.
        QTest::newRow("on inside the mount point") << QStringLiteral("//me@nas/share on /Volumes/on on (smbfs, nodev)\n")
                                                   << QStringLiteral("/Volumes/on on=smbfs");
        // The opposite case: the first parenthesis belongs to the folder's name, and only the last
        // one starts the options.
        QTest::newRow("parenthesis in the mount point") << QStringLiteral("d on /Volumes/a (b) (apfs, local)\n")
                                                        << QStringLiteral("/Volumes/a (b)=apfs");
        // An empty or unclosed parenthesis still gives an entry, with an empty file system, so the
        // mount point is not lost.
        QTest::newRow("no options") << QStringLiteral("d on /x ()\nd on /y (\n") << QStringLiteral("/x=;/y=");
        QTest::newRow("nothing") << QString() << QString();
    }
    void mountReader() {
        QFETCH(QString, text);
        QFETCH(QString, map);
        const QMap<QString, QString> types = VolumeToolOutput::mountFileSystems(text);
        QStringList pairs;
        // QMap iterates in key order, so the expected text lists the mount points sorted and not
        // in the order of the input lines.
        for (auto it = types.cbegin(); it != types.cend(); ++it) pairs << it.key() + QLatin1Char('=') + it.value();
        QCOMPARE(pairs.join(QLatin1Char(';')), map);
    }

    // The same df text goes to two readers with different demands. The volume list needs a
    // complete line with usable counts; the mount point of a path is also found when columns are
    // missing.
    void dfReaders_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("volumes");
        QTest::addColumn<QString>("pathMount");
        const QString header = QStringLiteral("Filesystem 1024-blocks Used Available Capacity iused ifree %iused Mounted on\n");
        // A header alone must not be taken for data. Its last words, "Mounted on", stand where a
        // mount point would be.
        QTest::newRow("header only") << header << QString() << QString();
        QTest::newRow("header without line break") << header.trimmed() << QString() << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
        // The three inode columns are missing, so the line gives no volume, yet its mount point
        // can still be read.
        QTest::newRow("short line")
            << header + QStringLiteral("/dev/disk9s1 2097152 0 2097152 0% /Volumes/Short\n") << QString()
            << QStringLiteral("/Volumes/Short");
        // Runs of blanks inside the name shrink to one in both readers. Counts are blocks of 1024
        // bytes: 2097152 of them are 2147483648 bytes.
        QTest::newRow("blanks in the mount point")
            << header + QStringLiteral("/dev/disk5s1 2097152 0 2097152 0% 1 2 0% /Volumes/My   SSD\n")
            << QStringLiteral("My SSD|/Volumes/My SSD||2147483648|2147483648") << QStringLiteral("/Volumes/My SSD");
        // The first line has an unreadable count and one that no longer fits 64 bits once
        // multiplied by 1024; the second has a negative count. Neither becomes a volume. The mount
        // point comes from the last line, not from the first after the header.
        QTest::newRow("unreadable and overflowing counts")
            << header + QStringLiteral("/dev/a 9007199254740993 0 x 0% 1 2 0% /Volumes/A\n/dev/b -5 0 7 0% 1 2 0% /Volumes/B\n")
            << QString() << QStringLiteral("/Volumes/B");
        // The blank line is now the last one, so no mount point is found. The root itself is not
        // listed as an external volume either.
        QTest::newRow("blank last line") << header + QStringLiteral("/dev/a 1 0 1 0% 1 2 0% /\n\n") << QString() << QString();
    }
    void dfReaders() {
        QFETCH(QString, text);
        QFETCH(QString, volumes);
        QFETCH(QString, pathMount);
        QCOMPARE(describe(VolumeToolOutput::externalVolumes(text, {})), volumes);
        QCOMPARE(VolumeToolOutput::mountPointOfPath(text), pathMount);
    }

    // The leading number counts blocks of 1024 bytes, so 2048 becomes 2097152. Blanks and line
    // breaks before it are skipped, and text that does not start with a number gives 0.
    void duReader_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("Mac line") << QStringLiteral("2048\t/Users/dev/.docker\n") << qint64(2097152);
        QTest::newRow("padded") << QStringLiteral("  \n 7 /x") << qint64(7168);
        QTest::newRow("empty") << QString() << qint64(0);
        QTest::newRow("error text") << QStringLiteral("du: /x: Permission denied") << qint64(0);
        QTest::newRow("negative") << QStringLiteral("-1 /x") << qint64(0);
        // This count times 1024 is 1024 below two to the power of 63 and still fits. One block
        // more gives exactly that power, one past the largest qint64, and the next row expects 0
        // for it.
        QTest::newRow("largest that fits") << QStringLiteral("9007199254740991 /x") << qint64(9007199254740991) * 1024;
        QTest::newRow("overflow") << QStringLiteral("9007199254740992 /x") << qint64(0);
    }
    void duReader() {
        QFETCH(QString, text);
        QFETCH(qint64, bytes);
        QCOMPARE(VolumeToolOutput::duBytes(text), bytes);
    }
};

// These tests use no widgets, so a core application without a window system is enough and they can
// run without a display.
QTEST_GUILESS_MAIN(TestDockerModels)
#include "test_docker_models.moc"
