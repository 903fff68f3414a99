#pragma once

#include "core/async/cancellation_token.h"
#include "core/state/retry_schedule.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zazo {

class ProviderContainer;
class ElementBase;

// A named holder declaration: a global constant that says how to compute a value. It holds
// no value itself; each container keeps one element per holder it has been asked for.
class ProviderBase {
public:
    explicit ProviderBase(const char *name, bool autoDispose = false)
        : name_(name), autoDispose_(autoDispose) {}
    virtual ~ProviderBase() = default;
    ProviderBase(const ProviderBase &) = delete;
    ProviderBase &operator=(const ProviderBase &) = delete;

    const char *name() const { return name_; }
    bool isAutoDispose() const { return autoDispose_; }

private:
    const char *name_;
    bool autoDispose_;
};

// Replaces how one holder computes, for a container made in a test.
struct Override {
    const ProviderBase *target;
    std::shared_ptr<const ProviderBase> replacement;
};

// Emits changed() whenever its element publishes a new value; lets coroutines await a holder.
class ElementSignals : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void changed();
};

// The cached state of one holder inside one container, and the watch graph around it.
class ElementBase : public std::enable_shared_from_this<ElementBase> {
public:
    ElementBase(ProviderContainer &container, const ProviderBase &origin);
    virtual ~ElementBase();
    ElementBase(const ElementBase &) = delete;
    ElementBase &operator=(const ElementBase &) = delete;

    virtual void initialize() = 0;        // first computation, on first use
    virtual void invalidateSelf() = 0;    // thrown away by invalidate(): compute again
    virtual void dependencyChanged() = 0; // a holder it watches published a new value

    const ProviderBase &origin() const { return origin_; }
    ProviderContainer &container() const { return container_; }
    ElementSignals *signalSource() const { return signals_.get(); }
    std::uint64_t generation() const { return generation_; }
    // Cancelled once computation `generation` is overtaken by a newer one or the holder is
    // released (disposed, or its container gone): long work it started can then stop.
    CancellationToken cancellationFor(std::uint64_t generation) const;

    // `this` watches `dependency` on behalf of computation `generation`; a stale
    // computation's watches are ignored.
    void watchFrom(ElementBase &dependency, std::uint64_t generation);

    int addListener(std::function<void()> listener);
    void removeListener(int id);
    bool isListenedTo() const { return !listeners_.empty() || !dependents_.empty(); }

    // Called by the container when it goes away: forget every edge without touching others.
    void detach();

protected:
    // Starts a new computation: older ones become stale, and what they watched is forgotten.
    std::uint64_t beginComputation();
    // Recomputes every dependent and calls every listener. Only called when the value changed.
    void notifyChanged();

private:
    void dropDependencies();
    void dependentRemoved();

    ProviderContainer &container_;
    const ProviderBase &origin_;
    std::unique_ptr<ElementSignals> signals_;
    std::uint64_t generation_ = 0;
    CancellationSource computation_;
    std::set<ElementBase *> dependencies_;
    std::set<ElementBase *> dependents_;
    std::map<int, std::function<void()>> listeners_;
    int nextListenerId_ = 0;
};

// RAII handle of a listener on a holder; ends the subscription when destroyed.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<ElementBase> element, int id) : element_(std::move(element)), id_(id) {}
    Subscription(Subscription &&other) noexcept { *this = std::move(other); }
    Subscription &operator=(Subscription &&other) noexcept;
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { reset(); }

    void reset();

private:
    std::weak_ptr<ElementBase> element_;
    int id_ = -1;
};

// Owns the cached value of every holder for one run of the program (tests make their own,
// with overrides). A holder's element is created, and computes, on first read or watch.
class ProviderContainer {
public:
    explicit ProviderContainer(std::vector<Override> overrides = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer &) = delete;
    ProviderContainer &operator=(const ProviderContainer &) = delete;

    // The current value, creating the holder if needed; no subscription.
    template<typename P>
    typename P::Value read(const P &provider) {
        return elementFor(provider)->value();
    }

    // Calls `onChange` after each change of the holder's value until the Subscription ends.
    template<typename P>
    Subscription listen(const P &provider, std::function<void()> onChange) {
        auto element = elementFor(provider);
        const int id = element->addListener(std::move(onChange));
        return Subscription(element, id);
    }

    // Throws the cached value away; the holder computes again at once. A holder that was
    // never used has nothing to throw away.
    void invalidate(const ProviderBase &provider);

    // The mutable object of a notifier holder, to call its operations.
    template<typename P>
    typename P::NotifierType &notifier(const P &provider) {
        return elementFor(provider)->notifier();
    }

    // Awaits an async holder until it has data (returned) or has settled in error (thrown).
    template<typename P>
    auto future(const P &provider) {
        return P::Element::settled(elementFor(provider));
    }

    bool contains(const ProviderBase &provider) const { return elements_.contains(&provider); }

    const RetrySchedule &retrySchedule() const { return retrySchedule_; }
    void setRetrySchedule(RetrySchedule schedule) { retrySchedule_ = std::move(schedule); }

    template<typename P>
    std::shared_ptr<typename P::Element> elementFor(const P &provider) {
        using Element = typename P::Element;
        if (auto it = elements_.find(&provider); it != elements_.end())
            return std::static_pointer_cast<Element>(it->second);
        const P *effective = &provider;
        if (auto it = overrides_.find(&provider); it != overrides_.end())
            effective = static_cast<const P *>(it->second.get());
        auto element = std::make_shared<Element>(*this, provider, *effective);
        elements_.emplace(&provider, element);
        try {
            element->initialize();
        } catch (...) {
            elements_.erase(&provider);
            throw;
        }
        return element;
    }

    // An auto-dispose holder that nobody listens to any more is released soon after.
    void scheduleDisposal(const ProviderBase &provider);

    // Timers of the container's holders (retries) die with the container.
    QObject *timerContext() const { return context_.get(); }

private:
    std::unordered_map<const ProviderBase *, std::shared_ptr<ElementBase>> elements_;
    std::unordered_map<const ProviderBase *, std::shared_ptr<const ProviderBase>> overrides_;
    RetrySchedule retrySchedule_;
    std::unique_ptr<QObject> context_;
};

} // namespace zazo
