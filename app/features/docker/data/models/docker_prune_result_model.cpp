/*
 * Finds the reclaimed-space label in a prune's printed text and hands the size after it to the
 * shared size parser.
 */
#include "features/docker/data/models/docker_prune_result_model.h"

#include "features/docker/data/models/docker_category_usage_model.h"

#include <QRegularExpression>

namespace zazo {

DockerPruneResultModel DockerPruneResultModel::fromPruneOutput(const QString &stdoutText) {
    // The group takes number and unit together, so "Total reclaimed space: 1.5GB" yields "1.5GB";
    // without a unit nothing matches and freedBytes stays 0.
    static const QRegularExpression reclaimed(QStringLiteral("Total reclaimed space:\\s*([0-9.]+\\s*[KMGT]?i?B)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = reclaimed.match(stdoutText);
    DockerPruneResultModel result;
    if (match.hasMatch()) result.freedBytes = DockerCategoryUsageModel::parseHumanSize(match.captured(1));
    return result;
}

} // namespace zazo
