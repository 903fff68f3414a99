/*
 * Implements the repository on top of a data source it shares ownership of, adding no caching and
 * no error handling, so an exception from the source reaches the caller.
 */
#pragma once

#include "features/trash/data/datasources/trash_datasource.h"
#include "features/trash/domain/repositories/trash_repository.h"

#include <memory>

namespace zazo {

class TrashRepositoryImpl : public TrashRepository {
public:
    explicit TrashRepositoryImpl(std::shared_ptr<TrashDatasource> source) : source_(std::move(source)) {}

    QCoro::Task<TrashContents> measure(QStringList volumes, CancellationToken cancel) override;
    QCoro::Task<TrashEmptyResult> empty() override;

private:
    std::shared_ptr<TrashDatasource> source_;
};

} // namespace zazo
