/*
 * Turns a runtime's raw fields into what the page shows. The platform is deduced from substrings
 * of its identifier and then named in the title, while size, last use and the deleting state are
 * worked out on each call.
 */
#include "features/simulators/domain/entities/simulator_runtime_entity.h"

#include "core/format/size_text.h"

namespace zazo {

// The tests are case-sensitive and the first match wins: "com.apple.platform.watchsimulator"
// contains "watch" and gives watchOS, while "com.apple.platform.iphonesimulator" matches none and
// falls through to iOS.
SimulatorPlatform simulatorPlatform(const QString &platformIdentifier) {
    if (platformIdentifier.contains(QLatin1String("watch"))) return SimulatorPlatform::watchOS;
    if (platformIdentifier.contains(QLatin1String("tv"))) return SimulatorPlatform::tvOS;
    if (platformIdentifier.contains(QLatin1String("xr")) || platformIdentifier.contains(QLatin1String("vision")))
        return SimulatorPlatform::visionOS;
    return SimulatorPlatform::iOS;
}

namespace {

// Each name ends in a space, so displayName can append the version directly.
QString platformName(SimulatorPlatform platform) {
    switch (platform) {
    case SimulatorPlatform::watchOS: return QStringLiteral("watchOS ");
    case SimulatorPlatform::tvOS: return QStringLiteral("tvOS ");
    case SimulatorPlatform::visionOS: return QStringLiteral("visionOS ");
    case SimulatorPlatform::iOS: break;
    }
    return QStringLiteral("iOS ");
}

} // namespace

QString SimulatorRuntimeEntity::displayName() const {
    return platformName(simulatorPlatform(platformIdentifier)) + version + QStringLiteral(" (") + build + QLatin1Char(')');
}

QString SimulatorRuntimeEntity::formattedSize() const { return SizeText::twoDecimal(sizeBytes); }

QString SimulatorRuntimeEntity::formattedLastUsed() const {
    if (!lastUsedAt) return QStringLiteral("Nunca usado");
    const QDateTime local = lastUsedAt->toLocalTime();
    // The year is written as it is, never padded to four digits.
    return local.toString(QStringLiteral("dd/MM/")) + QString::number(local.date().year())
           + local.toString(QStringLiteral(" HH:mm"));
}

// Upper-casing makes the match ignore case.
bool SimulatorRuntimeEntity::isDeleting() const { return state.toUpper().contains(QLatin1String("DELET")); }

} // namespace zazo
