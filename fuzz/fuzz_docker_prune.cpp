// The prune report reader on arbitrary text: it may not crash, never reports a failure of
// its own, never a negative figure, and finds nothing where the label is missing.
#include "features/docker/data/models/docker_prune_result_model.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const zazo::DockerPruneResultModel result = zazo::DockerPruneResultModel::fromPruneOutput(text);
    if (result.freedBytes < 0 || result.failure) std::abort();
    if (result.freedBytes != 0 && !text.contains(QLatin1String("reclaimed space:"), Qt::CaseInsensitive)) std::abort();
    return 0;
}
