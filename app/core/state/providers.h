#pragma once

// The three kinds of state holder. Declare each holder once, as a named global constant,
// and give it its own name as its name (it appears in the state log and in fault messages):
//
//   extern const Provider<std::shared_ptr<DiskDatasource>> diskDatasourceProvider;      // plain
//   extern const FutureProvider<QList<DiskDeviceEntity>> diskDevicesProvider;          // async
//   extern const NotifierProvider<ScannerController> scannerControllerProvider;        // mutable
//
// Declaring a holder: three rules.
// 1. Watch every holder you will await before your first co_await. Awaiting one holder and
//    only then watching the next runs them one after another; watch them all first (or start
//    their futures together) and they compute side by side.
// 2. In a notifier operation, take what you need (use cases, ids, other holders' values)
//    before the first co_await. After it, `this` and ref() may be gone: the container or the
//    notifier may have been released meanwhile. Touch them only through the guard that
//    ScannerController::deleteSelected uses (a QPointer to the notifier, checked after every
//    await).
// 3. Pages are kept alive for the whole run, so a page's Consumer watch keeps its holder alive
//    for as long as the page lives. A holder that must be released when nothing shows it
//    (AutoDispose::yes) needs its watcher to go away with its view: watch it from a child
//    widget that is deleted when the view changes, not from the page.

#include "core/state/async_value.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <concepts>
#include <coroutine>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace zazo {

// Failed computations and their retries, by holder name; silent unless switched on with
// QT_LOGGING_RULES="zazo.state.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcState)

namespace detail {
template<typename T>
bool sameValue(const T &a, const T &b) {
    if constexpr (std::equality_comparable<T>) return a == b;
    else return false;
}
// Awaits the next changed() of an element. QCoro's signal awaiter is not used here: it
// resumes through a queued connection, and a second emission queued before the first is
// delivered would reach the awaiter after its coroutine has moved on. Here the first
// emission disconnects and a shared flag makes any later delivery a no-op.
struct NextChange {
    QPointer<ElementSignals> source;

    bool await_ready() const noexcept { return source.isNull(); }

    void await_suspend(std::coroutine_handle<> waiting) {
        auto connection = std::make_shared<QMetaObject::Connection>();
        auto fired = std::make_shared<bool>(false);
        *connection = QObject::connect(source.data(), &ElementSignals::changed, source.data(),
                                       [waiting, connection, fired] {
                                           if (*fired) return;
                                           *fired = true;
                                           QObject::disconnect(*connection);
                                           // Resume from the event loop, never from inside the
                                           // publishing holder's notification.
                                           QMetaObject::invokeMethod(
                                               QCoreApplication::instance(), [waiting] { waiting.resume(); },
                                               Qt::QueuedConnection);
                                       });
    }

    void await_resume() const noexcept {}
};

} // namespace detail

template<typename T> class Provider;
template<typename T> class FutureProvider;
template<typename N> class NotifierProvider;

// ---- plain holders -------------------------------------------------------------------

template<typename T>
class PlainElement final : public ElementBase {
public:
    PlainElement(ProviderContainer &container, const ProviderBase &origin, const Provider<T> &effective)
        : ElementBase(container, origin), provider_(effective) {}

    void initialize() override { compute(); }
    void invalidateSelf() override { compute(); }
    void dependencyChanged() override { compute(); }

    const T &value() const { return *value_; }

private:
    void compute() {
        const auto generation = beginComputation();
        T next = provider_.build(Ref(container(), weak_from_this(), generation));
        if (value_ && detail::sameValue(*value_, next)) return;
        const bool hadValue = value_.has_value();
        value_.emplace(std::move(next));
        if (hadValue) notifyChanged();
    }

    const Provider<T> &provider_;
    std::optional<T> value_;
};

template<typename T>
class Provider final : public ProviderBase {
public:
    using Value = T;
    using Element = PlainElement<T>;
    using Build = std::function<T(Ref)>;

    explicit Provider(Build build, const char *name = "") : ProviderBase(name), build_(std::move(build)) {}

    T build(Ref ref) const { return build_(std::move(ref)); }

    Override overrideWith(Build build) const { return {this, std::make_shared<Provider>(std::move(build), name())}; }
    Override overrideWithValue(T value) const {
        return overrideWith([value](Ref) { return value; });
    }

private:
    Build build_;
};

// ---- async holders -------------------------------------------------------------------

template<typename T>
class FutureElement final : public ElementBase {
public:
    FutureElement(ProviderContainer &container, const ProviderBase &origin, const FutureProvider<T> &effective)
        : ElementBase(container, origin), provider_(effective) {}

    void initialize() override { start(AsyncValue<T>::loading()); }
    // Invalidated directly (a page's refresh): keep showing the old value while recomputing.
    void invalidateSelf() override { start(AsyncValue<T>::refreshing(state_)); }
    // Something it watches changed: what it had is no longer valid, so it is loading.
    void dependencyChanged() override { start(AsyncValue<T>::loading()); }

    const AsyncValue<T> &value() const { return state_; }

    // `asDependency`: the awaiting side is another holder's computation, which must not
    // retry a failure this holder has already retried (see DependencyFailure).
    static QCoro::Task<T> settled(std::shared_ptr<FutureElement> element, bool asDependency = false) {
        std::weak_ptr<FutureElement> weak = element;
        const char *name = element->origin().name();
        element.reset();
        for (;;) {
            auto self = weak.lock();
            if (!self) throw std::logic_error(std::string(name) + ": async holder released while awaited");
            const AsyncValue<T> &state = self->state_;
            if (state.isData()) co_return state.value();
            if (state.isError()) {
                if (asDependency) throw DependencyFailure(state.error());
                std::rethrow_exception(state.error());
            }
            detail::NextChange next{self->signalSource()};
            self.reset();
            co_await next;
        }
    }

private:
    void start(AsyncValue<T> initial) {
        const auto generation = beginComputation();
        retries_ = 0;
        publish(std::move(initial));
        run(generation);
    }

    void run(std::uint64_t generation) {
        QCoro::Task<T> task = [&]() -> QCoro::Task<T> {
            try {
                return provider_.build(Ref(container(), weak_from_this(), generation));
            } catch (...) {
                return rethrowing(std::current_exception());
            }
        }();
        complete(std::static_pointer_cast<FutureElement>(shared_from_this()), generation, std::move(task));
    }

    static QCoro::Task<T> rethrowing(std::exception_ptr error) {
        std::rethrow_exception(error);
        co_return T{};
    }

    // Every started computation ends here: a result that a newer computation has overtaken
    // is dropped, failures are retried on the container's schedule, programming faults and definite
    // answers not.
    static QCoro::Task<> complete(std::weak_ptr<FutureElement> weak, std::uint64_t generation, QCoro::Task<T> task) {
        std::optional<T> result;
        std::exception_ptr error;
        try {
            result.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
        auto self = weak.lock();
        if (!self || self->generation() != generation) co_return;
        // Cancelled work has no result to show, and trying it again would only be cancelled again.
        if (isCancellation(error)) co_return;
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const DependencyFailure &failure) {
                self->publish(AsyncValue<T>::failure(failure.cause()));
                co_return;
            } catch (...) {
            }
        }
        if (!error) {
            self->publish(AsyncValue<T>::data(std::move(*result)));
            co_return;
        }
        const RetrySchedule &schedule = self->container().retrySchedule();
        if (isNeverRetried(error) || self->retries_ >= schedule.maxRetries) {
            qCDebug(lcState).noquote() << self->origin().name() << "failed:" << failureText(error);
            self->publish(AsyncValue<T>::failure(error));
            co_return;
        }
        const auto delay = schedule.delay(self->retries_);
        qCDebug(lcState).noquote() << self->origin().name() << "failed, retry" << self->retries_ + 1 << "in"
                                   << delay.count() << "ms:" << failureText(error);
        ++self->retries_;
        self->publish(AsyncValue<T>::retrying(error, self->state_));
        QTimer::singleShot(delay, self->container().timerContext(), [weak, generation] {
            auto element = weak.lock();
            if (element && element->generation() == generation) element->run(generation);
        });
    }

    void publish(AsyncValue<T> next) {
        if (next == state_) return;
        state_ = std::move(next);
        notifyChanged();
    }

    const FutureProvider<T> &provider_;
    AsyncValue<T> state_ = AsyncValue<T>::loading();
    int retries_ = 0;
};

enum class AutoDispose { no, yes };

template<typename T>
class FutureProvider final : public ProviderBase {
public:
    using Value = AsyncValue<T>;
    using Element = FutureElement<T>;
    using Build = std::function<QCoro::Task<T>(Ref)>;

    // Build functions are coroutines: take Ref by value and capture nothing by reference.
    explicit FutureProvider(Build build, const char *name = "", AutoDispose dispose = AutoDispose::no)
        : ProviderBase(name, dispose == AutoDispose::yes), build_(std::move(build)) {}

    QCoro::Task<T> build(Ref ref) const { return build_(std::move(ref)); }

    Override overrideWith(Build build) const {
        return {this, std::make_shared<FutureProvider>(std::move(build), name(),
                                                       isAutoDispose() ? AutoDispose::yes : AutoDispose::no)};
    }

private:
    Build build_;
};

// ---- mutable holders -----------------------------------------------------------------

template<typename N> class NotifierElement;

// Base of every Notifier: a QObject so that its coroutines can guard `this` with a QPointer.
class NotifierBase : public QObject {
    Q_OBJECT
};

// A mutable holder's object: build() gives the first state; operations replace the state
// with a new immutable value through setState(), which publishes only a different value.
template<typename S>
class Notifier : public NotifierBase {
public:
    using State = S;

    virtual S build() = 0;
    const S &state() const { return *state_; }

protected:
    void setState(S next) {
        if (state_ && detail::sameValue(*state_, next)) return;
        state_.emplace(std::move(next));
        if (onChanged_) onChanged_();
    }

    const Ref &ref() const { return *ref_; }

private:
    template<typename N> friend class NotifierElement;

    std::optional<S> state_;
    std::optional<Ref> ref_;
    std::function<void()> onChanged_;
};

template<typename N>
class NotifierElement final : public ElementBase {
public:
    using S = typename N::State;

    NotifierElement(ProviderContainer &container, const ProviderBase &origin, const NotifierProvider<N> &effective)
        : ElementBase(container, origin), provider_(effective) {}

    void initialize() override {
        notifier_ = provider_.create();
        rebuild();
        notifier_->onChanged_ = [this] { notifyChanged(); };
    }
    void invalidateSelf() override { rebuild(); }
    void dependencyChanged() override { rebuild(); }

    const S &value() const { return notifier_->state(); }
    N &notifier() const { return *notifier_; }

private:
    void rebuild() {
        const auto generation = beginComputation();
        notifier_->ref_.emplace(container(), weak_from_this(), generation);
        static_cast<Notifier<S> &>(*notifier_).setState(notifier_->build());
    }

    const NotifierProvider<N> &provider_;
    std::unique_ptr<N> notifier_;
};

template<typename N>
class NotifierProvider final : public ProviderBase {
public:
    using NotifierType = N;
    using Value = typename N::State;
    using Element = NotifierElement<N>;
    using Create = std::function<std::unique_ptr<N>()>;

    explicit NotifierProvider(const char *name = "", Create create = [] { return std::make_unique<N>(); })
        : ProviderBase(name), create_(std::move(create)) {}

    std::unique_ptr<N> create() const { return create_(); }

    Override overrideWith(Create create) const {
        return {this, std::make_shared<NotifierProvider>(name(), std::move(create))};
    }

private:
    Create create_;
};

} // namespace zazo
