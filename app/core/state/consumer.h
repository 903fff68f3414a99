#pragma once

#include "core/state/provider_container.h"

#include <QObject>

#include <functional>
#include <unordered_map>

namespace zazo {

// A widget's window onto the container. Created as a child of the widget, so its
// subscriptions end when the widget dies. watch() returns the current value and subscribes
// once; any change of a watched holder schedules one call of `render` on the event loop, so
// several changes in a row draw once and a widget never redraws from inside an update.
class Consumer : public QObject {
    Q_OBJECT
public:
    Consumer(QObject *owner, ProviderContainer &container, std::function<void()> render);

    template<typename P>
    typename P::Value watch(const P &provider) {
        if (!subscriptions_.contains(&provider))
            subscriptions_.emplace(&provider, container_.listen(provider, [this] { scheduleRender(); }));
        return container_.read(provider);
    }

    ProviderContainer &container() const { return container_; }

private:
    void scheduleRender();

    ProviderContainer &container_;
    std::function<void()> render_;
    std::unordered_map<const ProviderBase *, Subscription> subscriptions_;
    bool renderPending_ = false;
};

} // namespace zazo
