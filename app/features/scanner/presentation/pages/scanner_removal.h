#pragma once

#include "features/scanner/domain/entities/removal_tally.h"
#include "features/scanner/presentation/providers/selection_key.h"

#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

namespace zazo {

class ProviderBase;
class ProviderContainer;

// A scanner page's removal: waits for deleteSelected(key, permanent), then invalidates the
// holders that must scan again and calls `done` with how many entries could not be removed.
// Started from a button and not awaited by anyone; nothing after the removal happens once
// `context` is gone.
void startScannerRemoval(QObject *context, ProviderContainer &container, SelectionKey key, bool permanent,
                         std::vector<const ProviderBase *> rescan, std::function<void(RemovalTally)> done = {});

} // namespace zazo
