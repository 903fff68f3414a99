/*
 * Defines the shared empty inventory and adds up image and volume sizes through one template,
 * which accepts items with a size field.
 */
#include "features/docker/domain/entities/docker_inventory_entity.h"

#include "features/docker/domain/entities/byte_count.h"

namespace zazo {
namespace {
template<typename Item>
qint64 sizeSum(const QList<Item> &items) {
    qint64 sum = 0;
    // A total past the qint64 range stays at the maximum.
    for (const Item &item : items) sum = ByteCount::saturatingAdd(sum, item.size);
    return sum;
}
} // namespace

const DockerInventoryEntity DockerInventoryEntity::empty{};

qint64 DockerInventoryEntity::imagesBytes() const { return sizeSum(images); }

qint64 DockerInventoryEntity::volumesBytes() const { return sizeSum(volumes); }

} // namespace zazo
