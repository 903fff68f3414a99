/*
 * Checks the texts SizeText makes from a byte count, with the same rows under two locales. table()
 * fills the rows and check() formats one of them in each form; the test slots only call these two.
 * Both are private functions outside the slots section, so QTest does not run them as tests.
 */
#include "core/format/size_text.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <cstdio>

using zazo::SizeText;

class TestSizeText : public QObject {
    Q_OBJECT

private:
    // Typed as qint64 so that products such as 2048 * GB are computed in 64 bits.
    static constexpr qint64 KB = 1024;
    static constexpr qint64 MB = 1024 * KB;
    static constexpr qint64 GB = 1024 * MB;

    // An empty volume or progress text marks a form that check() leaves out for that row.
    void table() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("two");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("progress");

        QTest::newRow("zero") << qint64(0) << "0 B" << "0 B" << "0 MB" << "0.0 MB";
        QTest::newRow("negative") << qint64(-1) << "-1 B" << "-1 B" << "" << "";
        QTest::newRow("500 B") << qint64(500) << "500 B" << "500 B" << "0 MB" << "0.0 MB";
        QTest::newRow("1023") << qint64(1023) << "1023 B" << "1023 B" << "0 MB" << "0.0 MB";
        QTest::newRow("1024") << KB << "1.0 KB" << "1.0 KB" << "0 MB" << "0.0 MB";
        // 1280 / 1024 is exactly 1.25; rounding halves to even would give 1.2.
        QTest::newRow("half rounds up") << qint64(1280) << "1.3 KB" << "1.3 KB" << "0 MB" << "0.0 MB";
        // The unit is chosen from the bytes before rounding: one byte short of 1 MB stays in KB
        // and rounds up to 1024.0 KB.
        QTest::newRow("1048575") << MB - 1 << "1024.0 KB" << "1024.0 KB" << "1 MB" << "1.0 MB";
        QTest::newRow("1 MB") << MB << "1.0 MB" << "1.0 MB" << "1 MB" << "1.0 MB";
        QTest::newRow("931 MB") << 931 * MB << "931.0 MB" << "931.0 MB" << "931 MB" << "931.0 MB";
        QTest::newRow("1073741823") << GB - 1 << "1024.0 MB" << "1024.0 MB" << "1024 MB" << "1024.0 MB";
        // From here volume changes from whole MB to GB with one decimal, while progress stays in
        // MB: 1024.0.
        QTest::newRow("1 GB") << GB << "1.0 GB" << "1.00 GB" << "1.0 GB" << "1024.0 MB";
        QTest::newRow("5.5 GB") << GB * 11 / 2 << "5.5 GB" << "5.50 GB" << "5.5 GB" << "5632.0 MB";
        QTest::newRow("12.75 GB") << GB * 51 / 4 << "12.8 GB" << "12.75 GB" << "12.8 GB" << "13056.0 MB";
        // GB is the largest unit, so the number just grows; in MB it is 2048 * 1024 = 2097152.
        QTest::newRow("two terabytes") << 2048 * GB << "2048.0 GB" << "2048.00 GB" << "2048.0 GB" << "2097152.0 MB";
    }

    void check() {
        QFETCH(qint64, bytes);
        QFETCH(QString, one);
        QFETCH(QString, two);
        QFETCH(QString, volume);
        QFETCH(QString, progress);
        QCOMPARE(SizeText::oneDecimal(bytes), one);
        QCOMPARE(SizeText::twoDecimal(bytes), two);
        // Volumes and downloads never have negative sizes; their forms are not defined there.
        if (!volume.isEmpty()) QCOMPARE(SizeText::volume(bytes), volume);
        if (!progress.isEmpty()) QCOMPARE(SizeText::megabyteProgress(bytes), progress);
    }

private Q_SLOTS:
    void formats_data() { table(); }
    void formats() { check(); }

    // The user's locale must never turn the full stop into a comma.
    void formatsUnderCommaLocale_data() { table(); }
    void formatsUnderCommaLocale() {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // setlocale returns null for a locale that is not installed, so a second one with a
        // decimal comma is tried.
        const char *c = std::setlocale(LC_ALL, "pt_BR.UTF-8");
        if (!c) c = std::setlocale(LC_ALL, "de_DE.UTF-8");
        // Without a comma locale this row would pass whatever the code does (scripts/setup
        // generates pt_BR.UTF-8).
        if (!c) QFAIL("neither pt_BR.UTF-8 nor de_DE.UTF-8 is installed");
        QCOMPARE(QString::number(1.5), QStringLiteral("1.5")); // Qt's own formatting stays C
        char probe[8];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        QCOMPARE(QByteArray(probe), QByteArray("1,5")); // the C library really is in the comma locale
        // A failed comparison in check() returns only from check(), so both locales are still put
        // back below.
        check();
        QLocale::setDefault(previous);
        std::setlocale(LC_ALL, "C");
    }
};

QTEST_GUILESS_MAIN(TestSizeText)
#include "test_size_text.moc"
