#pragma once

#include "core/batch/batch_report.h"
#include "features/scanner/domain/entities/scanner_item_entity.h"
#include "features/scanner/presentation/providers/selection_key.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

namespace zazo {

class ProviderBase;
class ProviderContainer;

// A scanner page's removal: waits for deleteSelected(key, permanent, sizes), then invalidates the
// holders that must scan again and calls `done` with the removal's report.
// Started from a button and not awaited by anyone; nothing after the removal happens once
// `context` is gone.
void startScannerRemoval(QObject *context, ProviderContainer &container, SelectionKey key, bool permanent,
                         QHash<QString, qint64> sizes, std::vector<const ProviderBase *> rescan,
                         std::function<void(const BatchReport &)> done = {});

// The listed entries' sizes by path, for a removal's report of what went to the Trash.
QHash<QString, qint64> sizesByPath(const ScannerItemList &items);

} // namespace zazo
