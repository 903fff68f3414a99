#pragma once

#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace zazo {

// The version manifest as the program keeps it: built once per successful check and handed,
// read-only, to the update dialog.
struct UpdateInfo {
    QString version;
    bool mandatory = false;
    QString title;
    QString notes;
    // Platform name to installer address, every value in its text form.
    QMap<QString, QString> downloads;

    // The installer for this platform, when the manifest names one.
    std::optional<QString> targetDownloadUrl() const;

    // Reads the decoded manifest object. Throws FormatFailure when "downloads" or
    // "versions_by_platform" is present, not null and not an object.
    static UpdateInfo fromJson(const nlohmann::ordered_json &json);

    bool operator==(const UpdateInfo &) const = default;
};

} // namespace zazo
