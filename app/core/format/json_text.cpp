#include "core/format/json_text.h"

namespace zazo {

QString jsonText(const nlohmann::ordered_json &value) {
    if (value.is_string()) return QString::fromStdString(value.get_ref<const std::string &>());
    // Replacing bad UTF-8 keeps dump() from throwing; parsed text is valid UTF-8 anyway.
    return QString::fromStdString(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::optional<QString> jsonMemberText(const nlohmann::ordered_json &object, const char *key) {
    const auto member = object.find(key);
    if (member == object.end() || member->is_null()) return std::nullopt;
    return jsonText(*member);
}

} // namespace zazo
