#pragma once
#include <initializer_list>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/levels/ContentReport.h"

namespace game {

// Reads a content file that must hold one JSON object, with the engine reader's limits; a
// missing, oversized or malformed file is one error line naming the file, and nothing.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, ContentReport& report);

// A number as a designer writes it: "0.5", "2", "-0.25".
std::string FormatNumber(float value);

// True for a plain file name that stays inside its folder: no folders, no "..".
bool IsPlainFileName(const std::string& name);

// Reads the fields of one JSON object of a content file. Every bad field is one error line
// naming the file and the field's path ("boxes[1].amount"). A fallback makes a field optional.
class JsonFields {
public:
    JsonFields(const nlohmann::json& object, std::string file, std::string path,
               ContentReport& report);

    std::optional<int> Int(const char* key, std::optional<int> fallback = std::nullopt);
    std::optional<float> Float(const char* key, std::optional<float> fallback = std::nullopt);
    std::optional<bool> Bool(const char* key, std::optional<bool> fallback = std::nullopt);
    std::optional<std::string> String(const char* key,
                                      std::optional<std::string> fallback = std::nullopt);
    // [r, g, b] or [r, g, b, a], each 0..1.
    std::optional<engine::Color> Colour(const char* key,
                                        std::optional<engine::Color> fallback = std::nullopt);
    // The member if it is an object (or an array), else an error when required and null.
    const nlohmann::json* Object(const char* key, bool required = true);
    const nlohmann::json* Array(const char* key, bool required = true);
    // A warning for every member not named here (a typo would otherwise be silently dropped).
    void WarnUnknown(std::initializer_list<const char*> known);

    std::string FieldPath(const std::string& key) const;
    void Error(const std::string& key, const std::string& what);
    const std::string& file() const { return file_; }
    ContentReport& report() { return report_; }

private:
    const nlohmann::json* Member(const char* key, bool required);

    const nlohmann::json& object_;
    std::string file_;
    std::string path_;
    ContentReport& report_;
};

}  // namespace game
