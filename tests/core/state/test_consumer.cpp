#include "core/state/consumer.h"
#include "core/state/providers.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace zazo;

namespace {
int value = 1;
const Provider<int> valueProvider([](Ref) { return value; });
const FutureProvider<int> watchedAsync([](Ref) -> QCoro::Task<int> { co_return 5; }, "watchedAsync", AutoDispose::yes);

// A small widget the way pages are written: one render() that reads current values.
class ValueLabel : public QLabel {
public:
    explicit ValueLabel(ProviderContainer &container)
        : consumer_(new Consumer(this, container, [this] { render(); })) {
        render();
    }
    void render() {
        ++renders;
        setText(QString::number(consumer_->watch(valueProvider)) + QLatin1Char('/')
                + QString::number(consumer_->watch(watchedAsync).valueOrNull().value_or(0)));
    }
    int renders = 0;

private:
    Consumer *consumer_;
};
} // namespace

class TestConsumer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rendersOnChangeOnceAndStopsWithTheWidget() {
        ProviderContainer container;
        auto *label = new ValueLabel(container);
        QTRY_COMPARE(label->text(), QStringLiteral("1/5"));
        const int rendersBefore = label->renders;

        value = 2;
        container.invalidate(valueProvider);
        value = 3;
        container.invalidate(valueProvider);
        QCOMPARE(label->text(), QStringLiteral("1/5")); // drawn on the event loop, not inside the update
        QTRY_COMPARE(label->text(), QStringLiteral("3/5"));
        QCOMPARE(label->renders, rendersBefore + 1); // two changes, one redraw

        delete label; // its subscriptions end: the auto-dispose holder is released
        QTRY_VERIFY(!container.contains(watchedAsync));
        value = 4;
        container.invalidate(valueProvider); // no listener left to call into a dead widget
        QCOMPARE(container.read(valueProvider), 4);
    }
};

QTEST_MAIN(TestConsumer)
#include "test_consumer.moc"
