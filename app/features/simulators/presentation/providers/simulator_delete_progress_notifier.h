#pragma once

#include "core/state/providers.h"

#include <QString>

namespace zazo {

// Progress of a runtime removal run: which one of how many is being removed now.
struct SimulatorDeleteProgressState {
    bool isDeleting = false;
    int current = 0; // 1-based; 0 before the first
    int total = 0;
    QString currentName;

    bool operator==(const SimulatorDeleteProgressState &) const = default;
};

class SimulatorDeleteProgressNotifier : public Notifier<SimulatorDeleteProgressState> {
    Q_OBJECT
public:
    SimulatorDeleteProgressState build() override { return {}; }

    void start(int count, const QString &name);
    // The next runtime, by its display name, is being removed now.
    void advance(const QString &name);
    void finish();
};

extern const NotifierProvider<SimulatorDeleteProgressNotifier> simulatorDeleteProgressProvider;

} // namespace zazo
