/*
 * Turns the members of one parsed JSON object into typed values and adds an error line for each
 * one that does not fit. The typed readers look their key up through Member, which settles absent
 * and null values, then test the JSON type before they convert. An empty result from a reader
 * therefore means the error is already in the report, and callers need not add their own. The
 * object and the report are held by reference and must outlive the reader.
 */
#include "game/levels/JsonFields.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/platform/JsonFile.h"

namespace game {

namespace {
std::string Shown(const nlohmann::json& value) {
    return engine::JsonShown(value);
}
}  // namespace

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, ContentReport& report) {
    std::string error;
    std::optional<nlohmann::json> json = engine::ReadJsonObjectFile(path, error);
    if (!json) report.Error(path, "", error);
    return json;
}

// %g keeps six significant digits and drops trailing zeros, so 0.1f prints as "0.1" although it
// widens to about 0.1000000015, and 1234567 prints as "1.23457e+06".
std::string FormatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A leading dot is refused as well, so ".hidden.png" fails like "../a.png"; the colon keeps
    // out drive names such as "C:a.png".
    return name.find_first_of("/\\:") == std::string::npos && name[0] != '.';
}

JsonFields::JsonFields(const nlohmann::json& object, std::string file, std::string path,
                       ContentReport& report)
    : object_(object), file_(std::move(file)), path_(std::move(path)), report_(report) {}

std::string JsonFields::FieldPath(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

void JsonFields::Error(const std::string& key, const std::string& what) {
    report_.Error(file_, FieldPath(key), what);
}

// A null member counts as absent: {"moves": null} is reported as missing when required and takes
// the fallback when not. The result points into the object itself, so it is valid only as long as
// that is.
const nlohmann::json* JsonFields::Member(const char* key, bool required) {
    if (object_.is_object()) {
        auto it = object_.find(key);
        if (it != object_.end() && !it->is_null()) return &*it;
    }
    if (required) Error(key, "missing");
    return nullptr;
}

// The key is required just when there is no fallback. A fallback stands in for an absent member
// only: a value of the wrong kind still gives an error and an empty result.
std::optional<int> JsonFields::Int(const char* key, std::optional<int> fallback) {
    const nlohmann::json* value = Member(key, !fallback);
    if (!value) return fallback;
    // The type test comes first because get<double> throws on a text or a list. 2.5 fails here,
    // its floor being 2; a whole number that JsonInt32 cannot deliver is reported below as out of
    // range.
    if (!value->is_number() || std::floor(value->get<double>()) != value->get<double>()) {
        Error(key, "must be a whole number, found " + Shown(*value));
        return std::nullopt;
    }
    std::optional<std::int32_t> number = engine::JsonInt32(*value);
    if (!number) Error(key, "out of range: " + Shown(*value));
    return number;
}

std::optional<float> JsonFields::Float(const char* key, std::optional<float> fallback) {
    const nlohmann::json* value = Member(key, !fallback);
    if (!value) return fallback;
    if (!value->is_number()) {
        Error(key, "must be a number, found " + Shown(*value));
        return std::nullopt;
    }
    std::optional<float> number = engine::JsonFloat(*value);
    if (!number) Error(key, "out of range: " + Shown(*value));
    return number;
}

std::optional<bool> JsonFields::Bool(const char* key, std::optional<bool> fallback) {
    const nlohmann::json* value = Member(key, !fallback);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        Error(key, "must be true or false, found " + Shown(*value));
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::string> JsonFields::String(const char* key,
                                              std::optional<std::string> fallback) {
    const nlohmann::json* value = Member(key, !fallback);
    if (!value) return fallback;
    if (!value->is_string()) {
        Error(key, "must be a text, found " + Shown(*value));
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<engine::Color> JsonFields::Colour(const char* key,
                                                std::optional<engine::Color> fallback) {
    const nlohmann::json* value = Member(key, !fallback);
    if (!value) return fallback;
    // The size test also keeps the loop inside channels. The first bad channel ends the loop, so
    // the value gets one error; with three channels alpha keeps its preset 1, and [1, 0.5, 0]
    // becomes (1, 0.5, 0, 1).
    bool ok = value->is_array() && (value->size() == 3 || value->size() == 4);
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; ok && i < value->size(); ++i) {
        const nlohmann::json& c = (*value)[i];
        std::optional<float> channel = engine::JsonFloat(c);
        ok = channel && *channel >= 0 && *channel <= 1;
        if (ok) channels[i] = *channel;
    }
    if (!ok) {
        Error(key, "must be [r, g, b] or [r, g, b, a] with values 0 to 1, found " + Shown(*value));
        return std::nullopt;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

// An absent optional member and a member of the wrong type both give null, but only the second
// adds an error.
const nlohmann::json* JsonFields::Object(const char* key, bool required) {
    const nlohmann::json* value = Member(key, required);
    if (value && !value->is_object()) {
        Error(key, "must be an object, found " + Shown(*value));
        return nullptr;
    }
    return value;
}

const nlohmann::json* JsonFields::Array(const char* key, bool required) {
    const nlohmann::json* value = Member(key, required);
    if (value && !value->is_array()) {
        Error(key, "must be a list, found " + Shown(*value));
        return nullptr;
    }
    return value;
}

void JsonFields::WarnUnknown(std::initializer_list<const char*> known) {
    if (!object_.is_object()) return;
    for (const auto& [key, value] : object_.items()) {
        bool listed = false;
        for (const char* name : known)
            listed = listed || key == name;
        if (!listed) report_.Warning(file_, FieldPath(key), "unknown field, ignored");
    }
}

}  // namespace game
