#pragma once

#include "core/state/providers.h"

namespace zazo {

// Progress of the running removal; drives the pages' overlays and disables their controls.
struct DeleteProgressState {
    int processed = 0;
    int total = 0;
    bool isDeleting = false;

    bool operator==(const DeleteProgressState &) const = default;
};

class DeleteProgressNotifier : public Notifier<DeleteProgressState> {
    Q_OBJECT
public:
    DeleteProgressState build() override { return {}; }

    void start(int total);
    void increment();
    void reset();
};

extern const NotifierProvider<DeleteProgressNotifier> deleteProgressProvider;

} // namespace zazo
