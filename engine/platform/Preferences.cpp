#include "engine/platform/Preferences.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

// File layout: {"keys": {"level": {"int": 3}, "successRatio": {"float": 0.5}, ...}}.
// Each value carries its type so an int never comes back as a float.

Preferences::Preferences(std::string filePath) : filePath_(std::move(filePath)) {
    Load();
}

Preferences& Preferences::Instance() {
    return Engine::FindOrFallback<Preferences>();
}

Preferences& Preferences::Fallback() {
    static Preferences memoryOnly;
    return memoryOnly;
}

void Preferences::Load() {
    if (filePath_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(filePath_, ec)) return;
    auto text = ReadWholeFile(filePath_);
    std::map<std::string, Value> loaded;
    bool ok = text.has_value();
    if (ok) {
        try {
            auto doc = nlohmann::json::parse(*text);
            for (auto& [key, entry] : doc.at("keys").items()) {
                if (entry.contains("int"))
                    loaded[key] = entry.at("int").get<std::int32_t>();
                else if (entry.contains("float"))
                    loaded[key] = entry.at("float").get<float>();
                else if (entry.contains("string"))
                    loaded[key] = entry.at("string").get<std::string>();
                else
                    throw std::runtime_error("value without a type: " + key);
            }
        } catch (const std::exception& e) {
            ok = false;
        }
    }
    if (!ok) {
        std::string aside = KeepBadFileAside(filePath_);
        Debug::LogWarning("Preference file " + filePath_ + " could not be read; kept it as " +
                          (aside.empty() ? std::string("(could not move it)") : aside) +
                          " and started from defaults");
        return;
    }
    values_ = std::move(loaded);
}

bool Preferences::Save() {
    if (!dirty_) return true;
    if (filePath_.empty()) {
        dirty_ = false;
        return true;
    }
    nlohmann::json keys = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<std::int32_t>(&value))
            keys[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            keys[key] = {{"float", *f}};
        else
            keys[key] = {{"string", std::get<std::string>(value)}};
    }
    nlohmann::json doc = {{"keys", keys}};
    if (!WriteFileAtomically(filePath_, doc.dump(1))) return false;
    dirty_ = false;
    return true;
}

void Preferences::OnQuit() {
    std::error_code ec;
    if (!filePath_.empty() && !std::filesystem::exists(filePath_, ec)) dirty_ = true;
    Save();
}

std::int32_t Preferences::GetInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    return defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void Preferences::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void Preferences::SetInt(const std::string& key, std::int32_t value) {
    Set(key, value);
}
void Preferences::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}
bool Preferences::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void Preferences::DeleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

}  // namespace engine
