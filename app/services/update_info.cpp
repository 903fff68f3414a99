/*
 * Reads the parsed manifest into an UpdateInfo and looks up this platform's installer in it.
 * Absent or null members mostly leave the defaults, while a section of the wrong shape rejects the
 * whole manifest.
 */
#include "services/update_info.h"

#include "core/app_constants.h"
#include "core/failure.h"
#include "core/format/json_text.h"

namespace zazo {

namespace {

// The member `key` of `json` when it holds something other than null.
const nlohmann::ordered_json *member(const nlohmann::ordered_json &json, const char *key) {
    // The returned pointer points into `json` and is valid only as long as that object lives
    // unchanged.
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return nullptr;
    return &*found;
}

const nlohmann::ordered_json *objectMember(const nlohmann::ordered_json &json, const char *key) {
    const nlohmann::ordered_json *value = member(json, key);
    if (value && !value->is_object())
        throw FormatFailure(QStringLiteral("\"%1\" no manifesto não é um objeto").arg(QLatin1String(key)));
    return value;
}

} // namespace

std::optional<QString> UpdateInfo::targetDownloadUrl() const {
    const auto found = downloads.constFind(QStringLiteral("macos"));
    if (found == downloads.constEnd()) return std::nullopt;
    return *found;
}

UpdateInfo UpdateInfo::fromJson(const nlohmann::ordered_json &json) {
    if (!json.is_object()) throw FormatFailure(QStringLiteral("o manifesto não é um objeto JSON"));
    // Both sections are checked before any field is filled, so a malformed "downloads" is refused
    // even when the version is readable.
    const nlohmann::ordered_json *platforms = objectMember(json, "versions_by_platform");
    const nlohmann::ordered_json *downloads = objectMember(json, "downloads");

    UpdateInfo info;
    // The platform's own version goes before the general one: "macos" 2.1 beside "version" 2.0
    // gives 2.1. With neither, the version stays empty, which isNewerVersion never counts as
    // newer.
    const nlohmann::ordered_json *published = platforms ? member(*platforms, "macos") : nullptr;
    if (!published) published = member(json, "version");
    if (published) info.version = jsonText(*published);

    const auto mandatory = json.find("mandatory");
    // Only a JSON true counts; "true" as text or the number 1 gives false. The type is tested
    // first because get<bool> throws on other types.
    info.mandatory = mandatory != json.end() && mandatory->is_boolean() && mandatory->get<bool>();
    info.title = AppConstants::appName + QLatin1Char(' ') + info.version;
    if (const nlohmann::ordered_json *notes = member(json, "notes")) info.notes = jsonText(*notes);
    // Values do not go through member(), so a null entry is kept in its text form too.
    if (downloads)
        for (auto it = downloads->begin(); it != downloads->end(); ++it)
            info.downloads.insert(QString::fromStdString(it.key()), jsonText(it.value()));
    return info;
}

} // namespace zazo
