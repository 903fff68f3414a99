#pragma once

#include "core/state/providers.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace zazo {

// The identifiers of the runtimes the user has ticked. Each change publishes a new set.
class SelectedSimulatorRuntimesNotifier : public Notifier<QSet<QString>> {
    Q_OBJECT
public:
    QSet<QString> build() override { return {}; }

    void toggle(const QString &identifier);
    // The selection becomes exactly these identifiers.
    void selectAll(const QStringList &identifiers);
    void clear();
};

extern const NotifierProvider<SelectedSimulatorRuntimesNotifier> selectedSimulatorRuntimesProvider;

} // namespace zazo
