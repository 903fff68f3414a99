#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zazo {

// The device family a runtime simulates, told from its platform identifier
// ("com.apple.platform.watchsimulator"…); anything unknown counts as iOS.
enum class SimulatorPlatform { iOS, watchOS, tvOS, visionOS };
SimulatorPlatform simulatorPlatform(const QString &platformIdentifier);

// One simulator runtime image that Xcode installed, as `xcrun simctl runtime list -j` reports it.
struct SimulatorRuntimeEntity {
    QString identifier;
    QString version;
    QString build;
    qint64 sizeBytes = 0;
    std::optional<QDateTime> lastUsedAt;
    QString mountPath;
    QString platformIdentifier;
    QString state = QStringLiteral("Ready");
    // False for an image that the tool will not delete (one that ships inside Xcode itself).
    bool deletable = true;

    // "iOS 17.0 (21A328)": the platform named after platformIdentifier, version and build.
    QString displayName() const;
    QString formattedSize() const;
    // "Nunca usado", or the local date and time as 05/03/2024 09:07.
    QString formattedLastUsed() const;
    // The system is still tearing the image down ("Deleting", in any letter case).
    bool isDeleting() const;
    // The user may tick it and have it removed: deletable and not already being deleted.
    bool isSelectable() const { return deletable && !isDeleting(); }

    bool operator==(const SimulatorRuntimeEntity &) const = default;
};

using SimulatorRuntimeList = QList<SimulatorRuntimeEntity>;

} // namespace zazo
