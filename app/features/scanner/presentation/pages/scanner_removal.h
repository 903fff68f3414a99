#pragma once

#include "core/batch/batch_report.h"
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
// holders that must scan again and calls `done` with the removal's report.
// Started from a button and not awaited by anyone; nothing after the removal happens once
// `context` is gone.
void startScannerRemoval(QObject *context, ProviderContainer &container, SelectionKey key, bool permanent,
                         std::vector<const ProviderBase *> rescan, std::function<void(const BatchReport &)> done = {});

} // namespace zazo
