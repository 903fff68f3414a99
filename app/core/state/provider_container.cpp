/*
 * Keeps the graph of cached elements and who watches whom. An edge is held as raw pointers at both
 * ends, in the watcher's dependencies_ and the watched element's dependents_, so both must be
 * changed together. A published change reaches the dependents first, then the listeners, then the
 * changed signal. When an auto-dispose element loses its last watcher, a zero-delay timer releases
 * it unless it has gained a new one by then.
 */
#include "core/state/provider_container.h"
#include "core/state/providers.h"

#include <QTimer>

namespace zazo {

Q_LOGGING_CATEGORY(lcState, "zazo.state", QtWarningMsg)

ElementBase::ElementBase(ProviderContainer &container, const ProviderBase &origin)
    : container_(container), origin_(origin), signals_(std::make_unique<ElementSignals>()) {}

ElementBase::~ElementBase() { dropDependencies(); }

void ElementBase::watchFrom(ElementBase &dependency, std::uint64_t generation) {
    // Each beginComputation() raises generation_, so work begun as generation 3 can add no more
    // edges once 4 has started.
    if (generation != generation_ || &dependency == this) return;
    if (dependencies_.insert(&dependency).second) dependency.dependents_.insert(this);
}

std::uint64_t ElementBase::beginComputation() {
    // This may schedule a dependency for disposal, but the timer fires later and spares it if it
    // is watched again by then.
    dropDependencies();
    return ++generation_;
}

void ElementBase::dropDependencies() {
    const auto dependencies = std::exchange(dependencies_, {});
    for (ElementBase *dependency : dependencies) {
        dependency->dependents_.erase(this);
        dependency->dependentRemoved();
    }
}

void ElementBase::dependentRemoved() {
    if (origin_.isAutoDispose() && !isListenedTo()) container_.scheduleDisposal(origin_);
}

void ElementBase::notifyChanged() {
    // Copies: a dependent's recomputation rewires the graph while we walk it.
    std::vector<std::weak_ptr<ElementBase>> dependents;
    dependents.reserve(dependents_.size());
    for (ElementBase *dependent : dependents_) dependents.push_back(dependent->weak_from_this());
    for (const auto &weak : dependents)
        if (auto dependent = weak.lock()) dependent->dependencyChanged();

    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto &entry : listeners_) ids.push_back(entry.first);
    for (int id : ids) {
        // Looked up again by id, because an earlier listener may have removed this one. The call
        // uses a copy, as a listener that removes itself would destroy the stored function while
        // it runs.
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        auto listener = it->second;
        listener();
    }
    Q_EMIT signals_->changed();
}

int ElementBase::addListener(std::function<void()> listener) {
    const int id = nextListenerId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void ElementBase::removeListener(int id) {
    listeners_.erase(id);
    dependentRemoved();
}

void ElementBase::detach() {
    dependencies_.clear();
    dependents_.clear();
    listeners_.clear();
}

Subscription &Subscription::operator=(Subscription &&other) noexcept {
    if (this != &other) {
        reset();
        element_ = std::exchange(other.element_, {});
        id_ = std::exchange(other.id_, -1);
    }
    return *this;
}

void Subscription::reset() {
    if (auto element = element_.lock()) element->removeListener(id_);
    element_.reset();
    id_ = -1;
}

ProviderContainer::ProviderContainer(std::vector<Override> overrides)
    : context_(std::make_unique<QObject>()) {
    for (auto &entry : overrides) overrides_[entry.target] = std::move(entry.replacement);
}

ProviderContainer::~ProviderContainer() {
    context_.reset(); // pending disposals and retries must not fire into a dead container
    // An element's destructor follows its raw dependency pointers, so all edges are cleared before
    // the first element is destroyed.
    for (auto &entry : elements_) entry.second->detach();
    elements_.clear();
}

void ProviderContainer::invalidate(const ProviderBase &provider) {
    auto it = elements_.find(&provider);
    if (it == elements_.end()) return;
    auto element = it->second; // keep alive through the recomputation
    element->invalidateSelf();
}

void ProviderContainer::scheduleDisposal(const ProviderBase &provider) {
    if (!context_) return;
    const ProviderBase *key = &provider;
    QTimer::singleShot(0, context_.get(), [this, key] {
        auto it = elements_.find(key);
        if (it == elements_.end() || it->second->isListenedTo()) return;
        // Moved out first, so the element is destroyed only after its map entry is gone.
        auto element = std::move(it->second);
        elements_.erase(it);
        // Destroying it drops its own watches, which may release further holders.
    });
}

} // namespace zazo
