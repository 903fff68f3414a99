#pragma once

#include "core/batch/batch_report.h"
#include "features/trash/domain/entities/trash_contents.h"
#include "features/trash/domain/entities/trash_empty_result.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zazo {

class BatchReportView;
class ProviderContainer;

// The confirmation's message for what the Trash was last measured to hold: "All N items
// (SIZE) will be deleted permanently. This cannot be undone.", or, when it could not be
// read or not yet measured, "Everything in the Trash will be deleted permanently. ...".
QString emptyTrashMessage(const std::optional<TrashContents> &contents, PageLanguage language);

// Asks "Empty the Trash?" over `anchor`'s window (the safe button the default one) and, only
// once confirmed, has Finder empty it; `done` then gets how that ended, unless `anchor` is
// gone by then. Nothing happens when the user cancels.
void confirmAndEmptyTrash(QWidget *anchor, ProviderContainer &container, PageLanguage language,
                          std::function<void(const TrashEmptyResult &)> done = {});

// Makes the report's "Empty Trash" ask and empty as above, and tells the report how it ended.
void offerEmptyTrash(BatchReportView *report, ProviderContainer &container, PageLanguage language);

} // namespace zazo
