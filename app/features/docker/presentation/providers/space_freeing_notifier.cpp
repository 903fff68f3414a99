/*
 * Marks the Docker usage stale before the disk figures; its new measurement may then refresh the
 * inventory too.
 */
#include "features/docker/presentation/providers/space_freeing_notifier.h"

#include "features/disk/presentation/providers/disk_providers.h"
#include "features/docker/presentation/providers/docker_providers.h"

namespace zazo {

void invalidateAfterFreeingSpace(const Ref &ref) {
    ref.invalidate(dockerUsageProvider);
    invalidateDiskFigures(ref);
}

} // namespace zazo
