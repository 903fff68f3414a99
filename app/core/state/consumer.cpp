/*
 * Folds any number of change notices into one queued render call.
 */
#include "core/state/consumer.h"

namespace zazo {

Consumer::Consumer(QObject *owner, ProviderContainer &container, std::function<void()> render)
    : QObject(owner), container_(container), render_(std::move(render)) {}

void Consumer::scheduleRender() {
    if (renderPending_) return;
    renderPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before rendering, so a change made during render_ queues another pass.
            renderPending_ = false;
            render_();
        },
        Qt::QueuedConnection);
}

} // namespace zazo
