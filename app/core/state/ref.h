#pragma once

#include "core/state/provider_container.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace zazo {

// What a holder's computation (or a notifier) uses to reach other holders. watch() makes
// the computing holder depend on the watched one: it computes again when that one changes.
class Ref {
public:
    Ref(ProviderContainer &container, std::weak_ptr<ElementBase> self, std::uint64_t generation)
        : self_(std::move(self)), generation_(generation) {
        Q_UNUSED(container);
        if (auto holder = self_.lock()) name_ = holder->origin().name();
    }

    template<typename P>
    typename P::Value watch(const P &provider) const {
        auto dependency = holder().container().elementFor(provider);
        holder().watchFrom(*dependency, generation_);
        return dependency->value();
    }

    // Watches an async holder and waits for its data (or its settled error, thrown).
    template<typename P>
    auto watchFuture(const P &provider) const {
        auto dependency = holder().container().elementFor(provider);
        holder().watchFrom(*dependency, generation_);
        return P::Element::settled(dependency, true);
    }

    template<typename P>
    typename P::Value read(const P &provider) const {
        return holder().container().read(provider);
    }

    template<typename P>
    typename P::NotifierType &notifier(const P &provider) const {
        return holder().container().notifier(provider);
    }

    void invalidate(const ProviderBase &provider) const { holder().container().invalidate(provider); }

private:
    // A computation that outlived its holder (released, or the container gone) must not
    // reach into the container any more.
    ElementBase &holder() const {
        auto self = self_.lock();
        if (!self) throw std::logic_error(std::string(name_) + ": state holder used after it was released");
        return *self;
    }

    std::weak_ptr<ElementBase> self_;
    std::uint64_t generation_;
    const char *name_ = "";
};

} // namespace zazo
