/*
 * Settles the Trash path first, then hands the blocking rename to a worker.
 */
#include "core/fs/home_trash.h"

#include "core/async/worker.h"
#include "core/fs/home_folder.h"
#include "core/fs/trash_move.h"

namespace zazo {

QCoro::Task<FileOutcome> moveToHomeTrash(QString path) {
    const auto home = homeFolder();
    if (!home) co_return FileOutcome::failure(missingHomeText());
    // Captures copies of both strings, so the worker needs nothing from this frame.
    auto move = [path, trash = *home + QLatin1String("/.Trash")] { return moveIntoTrash(path, trash); };
    co_return co_await runOnWorker(std::move(move));
}

} // namespace zazo
