// The Docker report parsers on arbitrary text: none may crash or throw, sizes are never
// negative, and what they return keeps its promises (largest first, sums that saturate).
#include "features/docker/data/models/docker_category_usage_model.h"
#include "features/docker/data/models/docker_inventory_model.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
// Aborts on a negative size or on a size above the one before it. Equal neighbours pass: 5, 5, 2
// is accepted, while 2, 5 aborts at index 1. An empty list passes.
template<typename Items>
void requireLargestFirst(const Items &items) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).size < 0) std::abort();
        if (i > 0 && items.at(i - 1).size < items.at(i).size) std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    if (zazo::DockerCategoryUsageModel::parseHumanSize(text) < 0) std::abort();

    // localizedType() is called for its own sake: it must cope with whatever type text the parser
    // lets through.
    for (const zazo::DockerCategoryUsageModel &row : zazo::DockerCategoryUsageModel::fromNdjson(text)) {
        if (row.size < 0 || row.reclaimable < 0) std::abort();
        (void)row.localizedType();
    }

    const zazo::DockerInventoryEntity inventory = zazo::DockerInventoryModel::fromSystemDfVerbose(text);
    requireLargestFirst(inventory.images);
    requireLargestFirst(inventory.volumes);
    for (const zazo::DockerContainerItem &container : inventory.containers)
        if (container.size < 0) std::abort();
    for (const zazo::DockerVolumeItem &volume : inventory.volumes)
        if (volume.isAnonymous() && volume.looksLikeDatabase()) std::abort();
    // Sums of sizes that are not negative turn negative only by overflow, so this catches a total
    // that wraps instead of saturating.
    if (inventory.buildCacheBytes < 0 || inventory.imagesBytes() < 0 || inventory.volumesBytes() < 0) std::abort();
    // Both tests for emptiness must agree, in either direction.
    if (inventory.isEmpty() != (inventory == zazo::DockerInventoryEntity::empty)) std::abort();
    return 0;
}
