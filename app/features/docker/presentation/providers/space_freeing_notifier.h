#pragma once

#include "core/state/providers.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace zazo {

// After a prune or a reset: the Docker measurement, then the disk figures, measured again.
void invalidateAfterFreeingSpace(const Ref &ref);

// What the prune and the reset share. `State` is {running, optional Result}: running while
// one goes, the last result kept once it is over.
template<typename State, typename Result>
class SpaceFreeingNotifier : public Notifier<State> {
public:
    State build() override { return {}; }

protected:
    // One at a time: a call while one runs does nothing. The use case is read now; `running`
    // is set before the first wait and cleared on every path, also when the call throws.
    // Afterwards, whatever the result, the measurement and the disk figures are invalidated.
    template<typename UseCaseProvider>
    QCoro::Task<> runOnce(const UseCaseProvider &useCaseProvider) {
        if (this->state().running) co_return;
        const auto useCase = this->ref().read(useCaseProvider);
        const QPointer<SpaceFreeingNotifier> self(this);
        this->setState(State{true, std::nullopt});

        std::optional<Result> result;
        std::exception_ptr fault;
        try {
            result = co_await useCase->call();
        } catch (...) {
            fault = std::current_exception();
        }
        if (!self) co_return; // the container went away meanwhile

        this->setState(State{false, result});
        invalidateAfterFreeingSpace(this->ref());
        if (fault) std::rethrow_exception(fault);
    }
};

} // namespace zazo
