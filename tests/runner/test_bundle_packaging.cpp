// The packaging scripts of the Mac release that can run here: the check of the deployed
// bundle's architectures and minimum macOS, the inside-out signing and the notarization's
// verdict, each run by CMake as the install and cpack run them, against fakes of lipo, vtool,
// otool, codesign and xcrun that print what the real ones print on a Mac.
#include "support/fake_tools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace zazo::test;

namespace {

const QString kScripts = QStringLiteral(ZAZO_MACOS_SCRIPTS_DIR);

struct ScriptRun {
    int exitCode = -1;
    QString output; // standard output and error together
};

ScriptRun runScript(const QString &script, const QStringList &definitions) {
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments;
    for (const QString &definition : definitions) arguments << QStringLiteral("-D") + definition;
    arguments << QStringLiteral("-P") << kScripts + QLatin1Char('/') + script;
    cmake.start(QStringLiteral(ZAZO_CMAKE_COMMAND), arguments);
    if (!cmake.waitForFinished(60000)) return {};
    return {cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1, QString::fromUtf8(cmake.readAll())};
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A deployed bundle in miniature: the program, App, one Qt framework with its links and one
// plug-in, all universal Mach-O files, beside files that are none.
struct FakeBundle {
    QTemporaryDir dir;
    QString app = dir.path() + QStringLiteral("/CorvaneZazo.app");

    FakeBundle() {
        const QByteArray universal = QByteArray::fromHex("cafebabe") + QByteArray(60, '\0');
        writeFile(app + QStringLiteral("/Contents/MacOS/CorvaneZazo"), universal);
        writeFile(app + QStringLiteral("/Contents/Frameworks/libCorvaneZazoApp.1.dylib"), universal);
        writeFile(app + QStringLiteral("/Contents/Frameworks/QtCore.framework/Versions/A/QtCore"), universal);
        writeFile(app + QStringLiteral("/Contents/Frameworks/QtCore.framework/Versions/A/Resources/Info.plist"), "<plist/>");
        QFile::link(QStringLiteral("A"), app + QStringLiteral("/Contents/Frameworks/QtCore.framework/Versions/Current"));
        QFile::link(QStringLiteral("Versions/Current/QtCore"), app + QStringLiteral("/Contents/Frameworks/QtCore.framework/QtCore"));
        writeFile(app + QStringLiteral("/Contents/PlugIns/platforms/libqcocoa.dylib"), QByteArray::fromHex("cffaedfe") + QByteArray(60, '\0'));
        writeFile(app + QStringLiteral("/Contents/Info.plist"), "<plist/>");
        writeFile(app + QStringLiteral("/Contents/Resources/qt.conf"), "[Paths]\n");
        writeFile(app + QStringLiteral("/Contents/Resources/empty"), "");
    }
};

// What `vtool -show-build` (and `otool -arch all -l`, in the same format) prints for a
// universal file: one LC_BUILD_VERSION per slice, or LC_VERSION_MIN_MACOSX for old ones.
QString buildVersions(const QString &path, const QString &x86, const QString &arm, bool oldCommand = false) {
    QString text;
    for (const auto &[arch, minos] : {std::pair{QStringLiteral("x86_64"), x86}, std::pair{QStringLiteral("arm64"), arm}}) {
        text += path + QStringLiteral(" (architecture ") + arch + QStringLiteral("):\nLoad command 10\n");
        if (oldCommand)
            text += QStringLiteral("      cmd LC_VERSION_MIN_MACOSX\n  cmdsize 16\n  version %1\n      sdk 10.15\n").arg(minos);
        else
            text += QStringLiteral("      cmd LC_BUILD_VERSION\n  cmdsize 32\n platform MACOS\n    minos %1\n      sdk 14.2\n"
                                   "   ntools 1\n     tool LD\n  version 1022.1\n").arg(minos);
    }
    return text;
}

// A shell case arm answering for files whose path ends in `suffix`.
QString arm(const QString &suffix, const QString &text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QStringLiteral("  *'") + suffix + QStringLiteral("') printf '%s' '") + quoted + QStringLiteral("' ;;\n");
}

} // namespace

class TestBundlePackaging : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every binary (and only binaries, found by their first bytes, links skipped) must hold
    // each architecture asked for and need no newer macOS than the bundle declares.
    void bundleCheck_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("tool"); // the one printing load commands: vtool, or otool without vtool
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("reported");
        QTest::newRow("universal, old enough") << "fine" << "vtool" << true << "Checked 4 binaries: arm64,x86_64, macOS 12.0";
        QTest::newRow("older load command") << "old command" << "vtool" << true << "Checked 4 binaries";
        QTest::newRow("a plug-in for Apple silicon only")
            << "thin plug-in" << "vtool" << false << "Contents/PlugIns/platforms/libqcocoa.dylib: no x86_64 (has arm64)";
        QTest::newRow("Qt built for a newer macOS")
            << "new Qt" << "vtool" << false
            << "Contents/Frameworks/QtCore.framework/Versions/A/QtCore (x86_64): needs macOS 14.0, newer than 12.0";
        QTest::newRow("without vtool, otool") << "new Qt" << "otool" << false
                                              << "Contents/Frameworks/QtCore.framework/Versions/A/QtCore (arm64): needs "
                                                 "macOS 14.0, newer than 12.0";
    }
    void bundleCheck() {
        QFETCH(QString, setup);
        QFETCH(QString, tool);
        QFETCH(bool, passes);
        QFETCH(QString, reported);
        FakeBundle bundle;
        FakeTools tools;
        const QString thinPlugin = setup == QLatin1String("thin plug-in") ? QStringLiteral("arm64\n") : QStringLiteral("x86_64 arm64\n");
        tools.addScript(QStringLiteral("lipo"), QStringLiteral("case \"$2\" in\n") + arm(QStringLiteral("libqcocoa.dylib"), thinPlugin)
                                                    + arm(QString(), QStringLiteral("x86_64 arm64\n")) + QStringLiteral("esac"));
        const bool old = setup == QLatin1String("old command");
        const QString qtMinimum = setup == QLatin1String("new Qt") ? QStringLiteral("14.0") : QStringLiteral("12.0");
        const QString argument = tool == QLatin1String("vtool") ? QStringLiteral("$2") : QStringLiteral("$4");
        tools.addScript(tool, QStringLiteral("case \"") + argument + QStringLiteral("\" in\n")
                                  + arm(QStringLiteral("/QtCore"), buildVersions(QStringLiteral("QtCore"), qtMinimum, qtMinimum, old))
                                  + arm(QString(), buildVersions(QStringLiteral("binary"), QStringLiteral("11.0"),
                                                                 QStringLiteral("11.0"), old))
                                  + QStringLiteral("esac"));

        const ScriptRun run = runScript(QStringLiteral("check_bundle_binaries.cmake"),
                                        {QStringLiteral("BUNDLE=") + bundle.app, QStringLiteral("ARCHITECTURES=arm64,x86_64"),
                                         QStringLiteral("MINIMUM_MACOS=12.0")});
        QVERIFY2((run.exitCode == 0) == passes, qPrintable(run.output));
        QVERIFY2(run.output.contains(reported), qPrintable(run.output));
        // Four binaries, each asked once; the links and the other files never.
        const QStringList lipoCalls = tools.calls().filter(QRegularExpression(QStringLiteral("^lipo ")));
        QCOMPARE(lipoCalls.size(), 4);
        QVERIFY(lipoCalls.filter(QStringLiteral("Info.plist")).isEmpty());
        QVERIFY(lipoCalls.contains(QStringLiteral("lipo [-archs] [%1/Contents/Frameworks/QtCore.framework/Versions/A/QtCore]").arg(bundle.app)));
        if (tool == QLatin1String("otool"))
            QVERIFY(tools.calls().contains(QStringLiteral("otool [-arch] [all] [-l] [%1/Contents/MacOS/CorvaneZazo]").arg(bundle.app)));
    }

    // Signing goes inside out and never signs with --deep: loose libraries and plug-ins, then
    // each framework whole, then the app with its entitlements, then a deep verification.
    // When the deployment tool signed the nested code, only the app is signed.
    void signingGoesInsideOut_data() {
        QTest::addColumn<bool>("nestedSigned");
        QTest::newRow("by hand") << false;
        QTest::newRow("after the deployment tool") << true;
    }
    void signingGoesInsideOut() {
        QFETCH(bool, nestedSigned);
        FakeBundle bundle;
        FakeTools tools;
        tools.add(QStringLiteral("codesign"), QString());
        const QString entitlements = kScripts + QStringLiteral("/CorvaneZazo.entitlements");
        const ScriptRun run = runScript(QStringLiteral("sign_bundle.cmake"),
                                        {QStringLiteral("BUNDLE=") + bundle.app,
                                         QStringLiteral("IDENTITY=Developer ID Application: Corvane (TEAM123)"),
                                         QStringLiteral("ENTITLEMENTS=") + entitlements,
                                         QStringLiteral("NESTED_SIGNED=") + (nestedSigned ? QStringLiteral("ON") : QStringLiteral("OFF"))});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QString sign = QStringLiteral("codesign [--force] [--options] [runtime] [--timestamp] [--sign] "
                                            "[Developer ID Application: Corvane (TEAM123)] ");
        QStringList expected;
        if (!nestedSigned)
            expected << sign + QStringLiteral("[%1/Contents/PlugIns/platforms/libqcocoa.dylib]").arg(bundle.app)
                     << sign + QStringLiteral("[%1/Contents/Frameworks/libCorvaneZazoApp.1.dylib]").arg(bundle.app)
                     << sign + QStringLiteral("[%1/Contents/Frameworks/QtCore.framework]").arg(bundle.app);
        expected << sign + QStringLiteral("[--entitlements] [%1] [%2]").arg(entitlements, bundle.app)
                 << QStringLiteral("codesign [--verify] [--strict] [--deep] [--verbose=2] [%1]").arg(bundle.app);
        QCOMPARE(tools.calls(), expected);
    }

    // notarytool's --wait ends with status 0 whatever Apple decided: only "Accepted" goes on to
    // the stapler; anything else fails with Apple's log of the submission.
    void notarizationNeedsAnAcceptance_data() {
        QTest::addColumn<QString>("status");
        QTest::newRow("accepted") << "Accepted";
        QTest::newRow("invalid") << "Invalid";
        QTest::newRow("rejected") << "Rejected";
    }
    void notarizationNeedsAnAcceptance() {
        QFETCH(QString, status);
        FakeTools tools;
        QTemporaryDir dir;
        const QString image = dir.path() + QStringLiteral("/CorvaneZazo-1.0.0.dmg");
        writeFile(image, "image");
        tools.add(QStringLiteral("codesign"), QString());
        const QString submission = QStringLiteral("{\"id\":\"2efe2717-52ef-43a5-96dc-0797e4ca1041\",\"message\":\"Processing "
                                                  "complete\",\"status\":\"%1\"}\n").arg(status);
        const QString log = QStringLiteral("{\"issues\":[{\"severity\":\"error\",\"path\":\"CorvaneZazo-1.0.0.dmg/CorvaneZazo.app/"
                                           "Contents/MacOS/CorvaneZazo\",\"message\":\"The signature does not include a secure "
                                           "timestamp.\"}],\"status\":\"Invalid\"}\n");
        tools.addScript(QStringLiteral("xcrun"), QStringLiteral("case \"$1 $2\" in\n") + arm(QStringLiteral("notarytool submit"), submission)
                                                     + arm(QStringLiteral("notarytool log"), log)
                                                     + QStringLiteral("  *) exit 0 ;;\nesac"));
        const ScriptRun run = runScript(QStringLiteral("notarize_disk_image.cmake"),
                                        {QStringLiteral("CPACK_PACKAGE_FILES=") + image,
                                         QStringLiteral("CPACK_ZAZO_CODESIGN_IDENTITY=Developer ID Application: Corvane (TEAM123)"),
                                         QStringLiteral("CPACK_ZAZO_NOTARY_PROFILE=corvane-notary")});
        const QStringList xcrun = tools.calls().filter(QRegularExpression(QStringLiteral("^xcrun ")));
        QCOMPARE(xcrun.first(), QStringLiteral("xcrun [notarytool] [submit] [%1] [--keychain-profile] [corvane-notary] [--wait] "
                                               "[--output-format] [json]").arg(image));
        if (status == QLatin1String("Accepted")) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.output));
            QCOMPARE(xcrun.last(), QStringLiteral("xcrun [stapler] [staple] [%1]").arg(image));
        } else {
            QVERIFY(run.exitCode != 0);
            QVERIFY2(run.output.contains(QStringLiteral("answered \"%1\"").arg(status)), qPrintable(run.output));
            QVERIFY2(run.output.contains(QStringLiteral("The signature does not include a secure timestamp.")), qPrintable(run.output));
            QCOMPARE(xcrun.last(), QStringLiteral("xcrun [notarytool] [log] [2efe2717-52ef-43a5-96dc-0797e4ca1041] "
                                                  "[--keychain-profile] [corvane-notary]"));
            QVERIFY(xcrun.filter(QStringLiteral("stapler")).isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestBundlePackaging)
#include "test_bundle_packaging.moc"
