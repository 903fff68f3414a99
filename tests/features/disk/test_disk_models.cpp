/*
 * Checks how df output is turned into device entries and into the figures of the root volume.
 * DiskDeviceModel::fromDfLine judges a single line and answers with an empty optional when it is
 * no device, while DiskSpaceModel::fromDfOutput takes the whole output and throws FormatFailure
 * when it can't be read. Both read columns by position after splitting at blanks, take the BSD
 * layout with nine columns and the GNU one with six, and derive a fraction from the capacity text.
 * They differ on values above 100 %: the device entry is clamped, the root volume is not. Each
 * _data function supplies the rows for the test it is named after, and the rows share no state.
 */
#include "core/failure.h"
#include "features/disk/data/models/disk_device_model.h"
#include "features/disk/data/models/disk_space_model.h"

#include <QTest>

using namespace zazo;

// Makes the enum known to Qt's type system for the "type" column in deviceLine_data. The macro has
// to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(zazo::DiskDeviceType)

class TestDiskModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two different reasons to refuse a line meet here: too few tokens, or a header. Counting
    // alone can't catch the headers, because "Mounted on" is two words: the macOS header has 10
    // tokens and the GNU one 7, both enough for a device line. They must be known by their
    // wording, in upper, lower or mixed case.
    void lineThatIsNoDevice_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks only") << QStringLiteral(" \t  \r");
        QTest::newRow("header") << QStringLiteral(
            "Filesystem        Size    Used   Avail Capacity iused ifree %iused  Mounted on");
        QTest::newRow("header upper case") << QStringLiteral("FILESYSTEM Size Used Avail Capacity iused ifree %iused Mounted on");
        QTest::newRow("header lower case") << QStringLiteral("filesystem size used avail capacity iused ifree %iused mounted on");
        QTest::newRow("GNU header") << QStringLiteral("Filesystem      Size  Used Avail Use% Mounted on");
        // Five tokens are one short of the minimum; the GNU rows in deviceLine_data show that six
        // are accepted. The message in the next row also has five and falls to the same rule.
        QTest::newRow("five columns") << QStringLiteral("/dev/disk3s1s1 460Gi 10Gi 200Gi 5%");
        QTest::newRow("short message") << QStringLiteral("df: no file systems processed");
    }
    void lineThatIsNoDevice() {
        QFETCH(QString, line);
        QVERIFY(!DiskDeviceModel::fromDfLine(line).has_value());
    }

    // Values must be streamed in the order of the columns, with matching types, or Qt Test aborts.
    // Plain literals may go into QString columns because Qt Test converts them. The text columns
    // are expected exactly as df printed them; the type, display name and fraction are derived,
    // the fraction as capacity / 100 held within 0 to 1.
    void deviceLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("filesystem");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("mountPoint");
        QTest::addColumn<DiskDeviceType>("type");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<double>("usedFraction");

        using T = DiskDeviceType;
        // The usual macOS line: token 5 is the capacity, so "5%" gives 0.05, and the mount point
        // starts at token 9. The three inode columns between them are skipped.
        QTest::newRow("root")
            << QStringLiteral("/dev/disk3s1s1   460Gi    10Gi   200Gi     5%  404k  2.1G    0%   /")
            << "/dev/disk3s1s1" << "460Gi" << "10Gi" << "5%" << "/" << T::main << "Macintosh HD (Root / Sistema)" << 0.05;
        // /System/Volumes/Data has a type of its own and must be told apart from its siblings
        // under /System/Volumes/, such as Preboot in the next row, which count as system.
        QTest::newRow("user data")
            << QStringLiteral("/dev/disk3s5 460Gi 238Gi 200Gi 55% 2.1M 2.1G 0% /System/Volumes/Data")
            << "/dev/disk3s5" << "460Gi" << "238Gi" << "55%" << "/System/Volumes/Data" << T::data
            << "Macintosh HD - Dados do Usuário" << 0.55;
        // For a system volume the last part of the path goes into the name in parentheses:
        // /System/Volumes/Preboot becomes "macOS Sistema (Preboot)".
        QTest::newRow("system volume")
            << QStringLiteral("/dev/disk3s2 460Gi 6.2Gi 200Gi 3% 1.3k 2.1G 0% /System/Volumes/Preboot")
            << "/dev/disk3s2" << "460Gi" << "6.2Gi" << "3%" << "/System/Volumes/Preboot" << T::system
            << "macOS Sistema (Preboot)" << 0.03;
        // Tokens 9 to 11 are "/Volumes/My", "Backup" and "Disk". Everything from token 9 on is
        // joined again with single blanks; taking one token would cut the name to "My".
        QTest::newRow("volume name with blanks (11 tokens)")
            << QStringLiteral("/dev/disk5s1 932Gi 712Gi 220Gi 77% 1.9M 2.3G 0% /Volumes/My Backup Disk")
            << "/dev/disk5s1" << "932Gi" << "712Gi" << "77%" << "/Volumes/My Backup Disk" << T::volume
            << "My Backup Disk" << 0.77;
        // Splitting discards how many blanks there were and of what kind, so the joined mount
        // point can differ from the real path on disk. Code that opens the path has to allow for
        // that.
        QTest::newRow("two blanks inside a volume name become one")
            << QStringLiteral("/dev/disk5s1 932Gi 712Gi 220Gi 77% 1.9M 2.3G 0% /Volumes/My  Backup\tDisk")
            << "/dev/disk5s1" << "932Gi" << "712Gi" << "77%" << "/Volumes/My Backup Disk" << T::volume
            << "My Backup Disk" << 0.77;
        // This path contains "/Volumes/" in the middle and is still no plain volume, so that rule
        // has to look at the start of the path. The display name is the last path component.
        QTest::newRow("simulator runtime")
            << QStringLiteral("/dev/disk7s1 16Gi 15Gi 1.1Gi 94% 12k 11M 0% /Library/Developer/CoreSimulator/Volumes/iOS_21A328")
            << "/dev/disk7s1" << "16Gi" << "15Gi" << "94%" << "/Library/Developer/CoreSimulator/Volumes/iOS_21A328"
            << T::simulator << "iOS_21A328" << 0.94;
        // The path fits two rules, and the order of the tests decides: a mount point that begins
        // with /Volumes/ is a volume whatever its name contains.
        QTest::newRow("/Volumes/ wins over CoreSimulator")
            << QStringLiteral("/dev/disk8s1 1Gi 1Gi 0Bi 100% 1 0 100% /Volumes/CoreSimulator Images")
            << "/dev/disk8s1" << "1Gi" << "1Gi" << "100%" << "/Volumes/CoreSimulator Images" << T::volume
            << "CoreSimulator Images" << 1.0;
        // The second half of the order: CoreSimulator is looked for before the /System/Volumes/
        // rules, even below Data. Swapping them would list this image as a system or data volume.
        QTest::newRow("CoreSimulator wins over /System/Volumes/")
            << QStringLiteral("/dev/disk9s1 8Gi 7Gi 1Gi 88% 1 0 0% /System/Volumes/Data/CoreSimulator/Cryptex")
            << "/dev/disk9s1" << "8Gi" << "7Gi" << "88%" << "/System/Volumes/Data/CoreSimulator/Cryptex"
            << T::simulator << "Cryptex" << 0.88;
        // No mount point rule fits /private/var/vm, but the file system begins with /dev/, so the
        // entry falls back to a volume named after the last component, "vm".
        QTest::newRow("other device node")
            << QStringLiteral("/dev/disk2s1 1.0Gi 20Mi 1.0Gi 2% 10 10M 0% /private/var/vm")
            << "/dev/disk2s1" << "1.0Gi" << "20Mi" << "2%" << "/private/var/vm" << T::volume << "vm" << 0.02;
        // Without a /dev/ node and with no rule for the mount point, the type is other, and the
        // display name is the whole mount point, "/dev", not its last component.
        QTest::newRow("devfs")
            << QStringLiteral("devfs 205Ki 205Ki 0Bi 100% 708 0 100% /dev")
            << "devfs" << "205Ki" << "205Ki" << "100%" << "/dev" << T::other << "/dev" << 1.0;
        // A two-word file system shifts every column by one. The columns are read by position, as
        // the program has always read them, so "100%" lands in the mount point; kept on purpose.
        QTest::newRow("automounter map")
            << QStringLiteral("map auto_home 0Bi 0Bi 0Bi 100% 0 0 100% /System/Volumes/Data/home")
            << "map" << "auto_home" << "0Bi" << "0Bi" << "100% /System/Volumes/Data/home" << T::other
            << "100% /System/Volumes/Data/home" << 0.0;
        // 250 / 100 would be 2.5 and is cut to 1.0, while the capacity text stays "250%". The text
        // and the fraction may therefore disagree.
        QTest::newRow("capacity above 100 is clamped")
            << QStringLiteral("/dev/disk4s1 1Gi 2Gi 0Bi 250% 1 0 0% /Volumes/Over")
            << "/dev/disk4s1" << "1Gi" << "2Gi" << "250%" << "/Volumes/Over" << T::volume << "Over" << 1.0;
        // The lower end of the same clamp: -5 / 100 becomes 0.0, again with the text untouched.
        QTest::newRow("negative capacity is clamped")
            << QStringLiteral("/dev/disk4s1 1Gi 2Gi 0Bi -5% 1 0 0% /Volumes/Under")
            << "/dev/disk4s1" << "1Gi" << "2Gi" << "-5%" << "/Volumes/Under" << T::volume << "Under" << 0.0;
        // A capacity that can't be parsed is no reason to refuse the line; the fraction falls to
        // 0.0. The automounter row above ends the same way, since its fifth token is "0Bi".
        QTest::newRow("capacity not a number")
            << QStringLiteral("/dev/disk4s1 1Gi 2Gi 0Bi n/a 1 0 0% /Volumes/Odd")
            << "/dev/disk4s1" << "1Gi" << "2Gi" << "n/a" << "/Volumes/Odd" << T::volume << "Odd" << 0.0;
        QTest::newRow("capacity nan")
            << QStringLiteral("/dev/disk4s1 1Gi 2Gi 0Bi nan% 1 0 0% /Volumes/Odd")
            << "/dev/disk4s1" << "1Gi" << "2Gi" << "nan%" << "/Volumes/Odd" << T::volume << "Odd" << 0.0;
        // Decimals survive: 12.5 / 100 is 0.125, with no rounding to a whole percent.
        QTest::newRow("decimal capacity, C decimal point")
            << QStringLiteral("/dev/disk4s1 1Gi 2Gi 0Bi 12.5% 1 0 0% /Volumes/Half")
            << "/dev/disk4s1" << "1Gi" << "2Gi" << "12.5%" << "/Volumes/Half" << T::volume << "Half" << 0.125;
        // The parse must not depend on the user's locale. Read with a comma as the decimal or the
        // group separator, this would give 0.125 or 1.25 instead of 0.0.
        QTest::newRow("decimal comma is not a number")
            << QStringLiteral("/dev/disk4s1 1Gi 2Gi 0Bi 12,5% 1 0 0% /Volumes/Half")
            << "/dev/disk4s1" << "1Gi" << "2Gi" << "12,5%" << "/Volumes/Half" << T::volume << "Half" << 0.0;
        // Tabs separate columns just as blanks do, and blanks at both ends are dropped. Were the
        // carriage return kept, the mount point would be "/\r" and no longer match the root rule.
        QTest::newRow("tabs and carriage return")
            << QStringLiteral("\t/dev/disk3s1s1\t460Gi\t10Gi\t200Gi\t5%\t404k\t2.1G\t0%\t/\r")
            << "/dev/disk3s1s1" << "460Gi" << "10Gi" << "5%" << "/" << T::main << "Macintosh HD (Root / Sistema)" << 0.05;
        // With six tokens there are no inode columns, so the mount point is token 6 instead of 9.
        // Type and name follow from the mount point "/", which is why a /dev/sda1 gets the
        // Macintosh name too.
        QTest::newRow("GNU six columns, root")
            << QStringLiteral("/dev/sda1        98G   52G   41G  56% /")
            << "/dev/sda1" << "98G" << "52G" << "56%" << "/" << T::main << "Macintosh HD (Root / Sistema)" << 0.56;
        // tmpfs is no /dev/ node, so the six-column layout ends in the type other just as devfs
        // does above.
        QTest::newRow("GNU six columns, pseudo file system")
            << QStringLiteral("tmpfs           1.6G  2.0M  1.6G   1% /run")
            << "tmpfs" << "1.6G" << "2.0M" << "1%" << "/run" << T::other << "/run" << 0.01;
    }
    // QTEST compares a value with the column of the given name in the current row. The has_value()
    // check must come first: QVERIFY leaves the function on failure, so an empty optional is not
    // dereferenced.
    void deviceLine() {
        QFETCH(QString, line);
        const auto device = DiskDeviceModel::fromDfLine(line);
        QVERIFY(device.has_value());
        QTEST(device->filesystem, "filesystem");
        QTEST(device->size, "size");
        QTEST(device->used, "used");
        QTEST(device->capacity, "capacity");
        QTEST(device->mountPoint, "mountPoint");
        QFETCH(DiskDeviceType, type);
        // Compared as text so that a failure prints the names of the two types.
        QCOMPARE(toString(device->type), toString(type));
        QTEST(device->displayName, "displayName");
        QFETCH(double, usedFraction);
        // QCOMPARE on doubles allows a small relative error, so a fraction got by division need
        // not equal the literal bit for bit. Against 0.0 that tolerance vanishes, so those rows
        // demand zero itself.
        QCOMPARE(device->usedFraction, usedFraction);
    }

    // The text carries the prefix "DiskDeviceType.". For rank, the order is the rule and not the
    // numbers: five comparisons of neighbours fix the order of all six types, main first and other
    // last.
    void typeTextAndRank() {
        QCOMPARE(toString(DiskDeviceType::main), QStringLiteral("DiskDeviceType.main"));
        QCOMPARE(toString(DiskDeviceType::simulator), QStringLiteral("DiskDeviceType.simulator"));
        QVERIFY(rank(DiskDeviceType::main) < rank(DiskDeviceType::data));
        QVERIFY(rank(DiskDeviceType::data) < rank(DiskDeviceType::volume));
        QVERIFY(rank(DiskDeviceType::volume) < rank(DiskDeviceType::system));
        QVERIFY(rank(DiskDeviceType::system) < rank(DiskDeviceType::simulator));
        QVERIFY(rank(DiskDeviceType::simulator) < rank(DiskDeviceType::other));
    }

    // The available space is checked here, which deviceLine leaves out; size and used are left to
    // rootVolumeFields.
    void rootVolume_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("filesystem");
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("mountPoint");
        QTest::addColumn<double>("usedFraction");

        QTest::newRow("macOS nine columns")
            << QStringLiteral("Filesystem        Size    Used   Avail Capacity iused ifree %iused  Mounted on\n"
                              "/dev/disk3s1s1   460Gi    10Gi   200Gi     5%  404k  2.1G    0%   /\n")
            << "/dev/disk3s1s1" << "200Gi" << "5%" << "/" << 0.05;
        // Blank lines are dropped before lines are counted, so the header is the first and
        // disk3s1s1 the second, although they are the third and fifth in the raw text. The line
        // after it, with 99%, must have no effect.
        QTest::newRow("blank lines around, later lines ignored")
            << QStringLiteral("\n\n  Filesystem Size Used Avail Capacity iused ifree %iused Mounted on\n\n"
                              "/dev/disk3s1s1 460Gi 10Gi 200Gi 5% 404k 2.1G 0% /\n"
                              "/dev/disk9 1Gi 1Gi 0Bi 99% 1 1 0% /Volumes/Ignored\n")
            << "/dev/disk3s1s1" << "200Gi" << "5%" << "/" << 0.05;
        // Unlike a device entry, the root volume keeps its excess: 105 / 100 stays 1.05. Code that
        // draws a bar from this value has to expect more than 1.
        QTest::newRow("above 100 is not clamped")
            << QStringLiteral("Filesystem Size Used Avail Capacity iused ifree %iused Mounted on\n"
                              "/dev/disk3s1s1 460Gi 483Gi 0Bi 105% 404k 2.1G 0% /\n")
            << "/dev/disk3s1s1" << "0Bi" << "105%" << "/" << 1.05;
        // An unreadable capacity does not throw; the fraction becomes 0.0 and the text "-" is
        // kept. Exceptions are reserved for output with too few lines or tokens.
        QTest::newRow("capacity not a number")
            << QStringLiteral("Filesystem Size Used Avail Capacity iused ifree %iused Mounted on\n"
                              "/dev/disk3s1s1 460Gi 10Gi 200Gi - 404k 2.1G 0% /\n")
            << "/dev/disk3s1s1" << "200Gi" << "-" << "/" << 0.0;
        // The shorter layout holds here as well: available is still token 4, "41G", but the mount
        // point is token 6.
        QTest::newRow("GNU six columns")
            << QStringLiteral("Filesystem      Size  Used Avail Use% Mounted on\n/dev/sda1        98G   52G   41G  56% /\n")
            << "/dev/sda1" << "41G" << "56%" << "/" << 0.56;
        // The three blanks after "My" collapse to one, as they do for device entries.
        QTest::newRow("mount point with blanks")
            << QStringLiteral("Filesystem Size Used Avail Capacity iused ifree %iused Mounted on\n"
                              "/dev/disk5s1 932Gi 712Gi 220Gi 77% 1.9M 2.3G 0% /Volumes/My   Backup Disk\n")
            << "/dev/disk5s1" << "220Gi" << "77%" << "/Volumes/My Backup Disk" << 0.77;
    }
    void rootVolume() {
        QFETCH(QString, output);
        const DiskSpaceModel space = DiskSpaceModel::fromDfOutput(output);
        QTEST(space.filesystem, "filesystem");
        QTEST(space.available, "available");
        QTEST(space.capacity, "capacity");
        QTEST(space.mountPoint, "mountPoint");
        QFETCH(double, usedFraction);
        QCOMPARE(space.usedFraction, usedFraction);
    }

    // Compares a whole entity, which also covers size and used, the two fields the table above
    // does not look at.
    void rootVolumeFields() {
        const DiskSpaceModel space = DiskSpaceModel::fromDfOutput(QStringLiteral(
            "Filesystem Size Used Avail Capacity iused ifree %iused Mounted on\n"
            "/dev/disk3s1s1 460Gi 10Gi 200Gi 5% 404k 2.1G 0% /\n"));
        DiskSpaceEntity expected;
        expected.filesystem = QStringLiteral("/dev/disk3s1s1");
        expected.size = QStringLiteral("460Gi");
        expected.used = QStringLiteral("10Gi");
        expected.available = QStringLiteral("200Gi");
        expected.capacity = QStringLiteral("5%");
        expected.mountPoint = QStringLiteral("/");
        expected.usedFraction = 0.05;
        // The cast picks the comparison of the entity base, so the expected value needn't be a
        // model.
        QCOMPARE(static_cast<const DiskSpaceEntity &>(space), expected);
    }

    // Two messages tell two failures apart. With fewer than two lines that aren't blank, the whole
    // output is quoted as it came; with a second line of too few tokens, that line alone is
    // quoted, trimmed.
    void unreadableRootVolume_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message");
        const QString header = QStringLiteral("Filesystem Size Used Avail Capacity iused ifree %iused Mounted on\n");
        QTest::newRow("empty") << QString() << QStringLiteral("Output inesperado do comando df: ");
        // No line is left once the blank ones are dropped, yet the message repeats the raw "\n
        // \n", so what df really printed can be seen.
        QTest::newRow("blank lines") << QStringLiteral("\n \n") << QStringLiteral("Output inesperado do comando df: \n \n");
        QTest::newRow("header only, kept untrimmed")
            << header << QStringLiteral("Output inesperado do comando df: ") + header;
        // The two blanks at each end of the line are gone in the message, in contrast to the
        // untrimmed output quoted above.
        QTest::newRow("second line of five tokens")
            << header + QStringLiteral("  /dev/disk3s1s1 460Gi 10Gi 200Gi 5%  \n")
            << QStringLiteral("Formato de linha inválido no df: /dev/disk3s1s1 460Gi 10Gi 200Gi 5%");
        // The first line is not required to be a header. The error is found in the second line,
        // "please try again", whose three tokens are too few, so the message quotes that and not
        // the df error itself.
        QTest::newRow("error text instead of a table")
            << QStringLiteral("df: /: Operation not permitted\nplease try again\n")
            << QStringLiteral("Formato de linha inválido no df: please try again");
    }
    // The call must throw: coming back from it reaches QFAIL, which marks the test failed. An
    // exception of another type is not caught here and so does not pass either.
    void unreadableRootVolume() {
        QFETCH(QString, output);
        QFETCH(QString, message);
        try {
            DiskSpaceModel::fromDfOutput(output);
            QFAIL("an unreadable output was accepted");
        } catch (const FormatFailure &failure) {
            QCOMPARE(failure.message(), message);
            // toString() puts "FormatException: " before the message, which is not the name of the
            // C++ class. Changing the prefix breaks this comparison.
            QCOMPARE(failure.toString(), QStringLiteral("FormatException: ") + message);
        }
    }
};

// The models need no widgets, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestDiskModels)
#include "test_disk_models.moc"
