// The build's icon tool: the ten images of a macOS iconset, drawn by the brand icon's own
// painter.

#include "widgets/corvane_icon.h"
#include "widgets/system_colors.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace zazo;

namespace {

// Runs the tool into `folder`; empty on success, else what went wrong.
QString renderIconset(const QString &folder) {
    QProcess tool;
    tool.start(QStringLiteral(ZAZO_RENDER_ICONSET), {folder});
    if (!tool.waitForFinished(60000)) return QStringLiteral("the tool did not end");
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QStringLiteral("exit code %1: %2").arg(tool.exitCode()).arg(QString::fromLocal8Bit(tool.readAllStandardError()));
    return {};
}

} // namespace

class TestRenderIconset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheTenIconsetImages() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("CorvaneZazo.iconset")); // made by the tool
        const QString failure = renderIconset(folder);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        QMap<QString, int> expected; // file name → pixels
        for (int points : {16, 32, 128, 256, 512}) {
            expected.insert(QStringLiteral("icon_%1x%1.png").arg(points), points);
            expected.insert(QStringLiteral("icon_%1x%1@2x.png").arg(points), 2 * points);
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), QStringList(expected.keys()));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QImage image(QDir(folder).filePath(it.key()));
            QVERIFY2(!image.isNull(), qPrintable(it.key()));
            QCOMPARE(image.size(), QSize(it.value(), it.value()));
            QVERIFY(image.hasAlphaChannel());
        }
    }

    // The 1024-pixel image is the brand icon as its painter draws it at that size: the head
    // in system orange, its eyes, nose and blaze cut out, nothing around it.
    void largestImageIsThePaintersBrandIcon() {
        QTemporaryDir dir;
        const QString failure = renderIconset(dir.path());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QImage written = QImage(dir.filePath(QStringLiteral("icon_512x512@2x.png"))).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(written.size(), QSize(1024, 1024));

        const double size = 1024 / 1.3;
        QImage painted(1024, 1024, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        {
            QPainter painter(&painted);
            painter.setRenderHint(QPainter::Antialiasing);
            CorvaneIcon::paintElement(painter, QPointF(0, 0), size, SystemColors::kSystemOrange, {});
        }
        painted = painted.convertToFormat(QImage::Format_ARGB32);

        // Points of the head, as fractions of its square, which sits 0.15 × size in.
        struct Probe {
            const char *where;
            QPointF head;
            bool solid;
        };
        const Probe probes[] = {
            {"left cheek", {0.22, 0.50}, true},   {"right cheek", {0.78, 0.50}, true},
            {"left ear", {0.15, 0.15}, true},     {"chin", {0.50, 0.90}, true},
            {"left eye", {0.35, 0.45}, false},    {"right eye", {0.65, 0.45}, false},
            {"nose", {0.50, 0.78}, false},        {"blaze", {0.50, 0.35}, false},
            {"between the ears", {0.50, 0.10}, false}, {"corner", {-0.15, -0.15}, false},
        };
        for (const Probe &probe : probes) {
            const QPoint pixel = ((probe.head + QPointF(0.15, 0.15)) * size).toPoint();
            const QColor expected = probe.solid ? SystemColors::kSystemOrange : QColor(Qt::transparent);
            QCOMPARE(written.pixelColor(pixel), painted.pixelColor(pixel));
            QVERIFY2(probe.solid ? written.pixelColor(pixel) == expected : written.pixelColor(pixel).alpha() == 0, probe.where);
        }
    }
};

QTEST_GUILESS_MAIN(TestRenderIconset)
#include "test_render_iconset.moc"
