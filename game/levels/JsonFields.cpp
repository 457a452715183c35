#include "game/levels/JsonFields.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

namespace game {

namespace {
// A value as it reads in the file, cut short when long.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', true);  // ASCII only, safe to cut
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}
}  // namespace

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, ContentReport& report) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        report.Error(path, "", "no such file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.Error(path, "", "cannot be opened");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        // Keep the reader's "parse error at line L, column C: ..." without its exception tag.
        std::string what = e.what();
        size_t tagEnd = what.find("] ");
        if (tagEnd != std::string::npos) what = what.substr(tagEnd + 2);
        report.Error(path, "", "malformed JSON: " + what);
        return std::nullopt;
    }
}

std::string FormatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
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

const nlohmann::json* JsonFields::Member(const char* key, bool required) {
    if (object_.is_object()) {
        auto it = object_.find(key);
        if (it != object_.end() && !it->is_null()) return &*it;
    }
    if (required) Error(key, "missing");
    return nullptr;
}

std::optional<int> JsonFields::Int(const char* key, std::optional<int> fallback) {
    const nlohmann::json* value = Member(key, !fallback);
    if (!value) return fallback;
    double number = value->is_number() ? value->get<double>() : 0.5;
    if (std::floor(number) != number) {
        Error(key, "must be a whole number, found " + Shown(*value));
        return std::nullopt;
    }
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        Error(key, "out of range: " + Shown(*value));
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<float> JsonFields::Float(const char* key, std::optional<float> fallback) {
    const nlohmann::json* value = Member(key, !fallback);
    if (!value) return fallback;
    if (!value->is_number()) {
        Error(key, "must be a number, found " + Shown(*value));
        return std::nullopt;
    }
    return value->get<float>();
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
    bool ok = value->is_array() && (value->size() == 3 || value->size() == 4);
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; ok && i < value->size(); ++i) {
        const nlohmann::json& c = (*value)[i];
        ok = c.is_number() && c.get<double>() >= 0 && c.get<double>() <= 1;
        if (ok) channels[i] = c.get<float>();
    }
    if (!ok) {
        Error(key, "must be [r, g, b] or [r, g, b, a] with values 0 to 1, found " + Shown(*value));
        return std::nullopt;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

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
