#pragma once

#include "features/trash/data/datasources/trash_datasource.h"

#include <chrono>

namespace zazo {

class TrashDatasourceImpl : public TrashDatasource {
public:
    // Finder may take long over a large Trash; it gives up after 600 s itself, and we a
    // minute later.
    static constexpr std::chrono::minutes kEmptyTimeLimit{11};

    QCoro::Task<TrashContents> measure(QStringList volumes, CancellationToken cancel) override;
    QCoro::Task<TrashEmptyResult> empty() override;
};

} // namespace zazo
