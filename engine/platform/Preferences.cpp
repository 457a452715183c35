#include "engine/platform/Preferences.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFile.h"

namespace engine {

// File layout: {"keys": {"level": {"int": 3}, "successRatio": {"float": 0.5}, ...}}.
// Each value carries its type so an int never comes back as a float.

Preferences::Preferences(std::string filePath) : filePath_(std::move(filePath)) {
    Load();
}

Preferences& Preferences::Fallback() {
    static Preferences memoryOnly;
    return memoryOnly;
}

namespace {

// One stored value: an object with one member naming its type. Nothing when the value does not
// fit its type (a float that is not finite, an int beyond 32 bits or with a fraction).
std::optional<Preferences::Value> ReadValue(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto member = entry.begin();
    const std::string& type = member.key();
    const nlohmann::json& value = member.value();
    if (type == "int") {
        if (auto i = JsonInt32(value)) return Preferences::Value(*i);
    } else if (type == "float") {
        if (auto f = JsonFloat(value)) return Preferences::Value(*f);
    } else if (type == "string" && value.is_string()) {
        return Preferences::Value(value.get<std::string>());
    }
    return std::nullopt;
}

}  // namespace

// Reads the store's values from `path` (the whole file or none of it; bad single values are
// dropped and named in `error`). False when the file cannot be read at all.
bool Preferences::ReadFrom(const std::string& path, std::string& error, std::string* text) {
    std::string problem;
    std::optional<std::string> bytes = ReadRegularFile(path, problem, JsonLimits{}.maxBytes);
    std::optional<nlohmann::json> doc;
    if (bytes) doc = ParseJsonObject(*bytes, problem);
    auto keys = doc ? doc->find("keys") : nlohmann::json::iterator();
    if (doc && (keys == doc->end() || !keys->is_object())) problem = "no \"keys\" object";
    if (!doc || keys == doc->end() || !keys->is_object()) {
        error = problem;
        return false;
    }
    std::map<std::string, Value> read;
    std::string dropped;
    for (const auto& [key, entry] : keys->items()) {
        if (std::optional<Value> value = ReadValue(entry))
            read[key] = std::move(*value);
        else
            dropped += (dropped.empty() ? "" : ", ") + key + " " + JsonShown(entry);
    }
    values_ = std::move(read);
    error = dropped;
    if (text) *text = std::move(*bytes);
    return true;
}

void Preferences::Load() {
    if (filePath_.empty()) return;
    namespace fs = std::filesystem;
    RemoveStaleTempFiles(filePath_);  // writes that a killed run never finished
    std::error_code ec;
    const bool present = fs::symlink_status(filePath_, ec).type() != fs::file_type::not_found;
    const std::string lastGood = lastGoodPath();
    std::string error, text;
    if (present && ReadFrom(filePath_, error, &text)) {
        loadOutcome_ = LoadOutcome::Read;
        if (error.empty()) {
            // A file read whole is the copy to go back to; rewritten only when it changed.
            std::optional<std::string> kept = ReadWholeFile(lastGood);
            if (!kept || *kept != text) WriteFileAtomically(lastGood, text, &error);
            return;
        }
        // The good keys stay; the file as it was is kept for recovery and rewritten without the
        // bad.
        std::string aside = KeepBadFileAside(filePath_);
        Debug::LogWarning("Preference file " + filePath_ + ": dropped what could not be read (" +
                          error + "); kept the other keys and the file as it was as " +
                          (aside.empty() ? std::string("(could not move it)") : aside));
        dirty_ = true;
        return;
    }
    std::string why = present ? error : "it is missing";
    std::string aside = present ? KeepBadFileAside(filePath_) : std::string();
    std::string kept = !present        ? std::string()
                       : aside.empty() ? "; could not move it aside"
                                       : "; kept it as " + aside;
    std::string goodError;
    if (fs::exists(lastGood, ec) && ReadFrom(lastGood, goodError)) {
        loadOutcome_ = LoadOutcome::RestoredLastGood;
        dirty_ = true;  // the live file is written again from the copy
        Debug::LogWarning("Preference file " + filePath_ + " could not be read (" + why + ")" +
                          kept + "; went back to the last good copy " + lastGood);
        return;
    }
    values_.clear();
    if (!present) return;  // a first start: nothing was ever saved
    loadOutcome_ = LoadOutcome::StartedOver;
    Debug::LogWarning("Preference file " + filePath_ + " could not be read (" + why + ")" + kept +
                      (fs::exists(lastGood, ec)
                           ? "; its last good copy could not be read either (" + goodError + ")"
                           : "; there is no last good copy") +
                      "; started from defaults");
}

bool Preferences::Save() {
    if (!dirty_) return true;
    if (filePath_.empty()) {
        dirty_ = false;
        return true;
    }
    // A folder that cannot be written is told once, and tried again only after a change.
    if (saveFailing_ && !changedSinceFailure_) return false;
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
    std::string error;
    if (!WriteFileAtomically(
            filePath_, doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), &error)) {
        if (!saveFailing_)
            Debug::LogWarning(error + "; progress cannot be saved (tried again at every change)");
        saveFailing_ = true;
        changedSinceFailure_ = false;
        return false;
    }
    if (saveFailing_) Debug::Log("Preferences saved again to " + filePath_);
    saveFailing_ = false;
    dirty_ = false;
    return true;
}

void Preferences::OnQuit() {
    changedSinceFailure_ = true;  // one last try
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
    MarkChanged();
}

void Preferences::MarkChanged() {
    dirty_ = true;
    changedSinceFailure_ = true;
}

void Preferences::SetInt(const std::string& key, std::int32_t value) {
    Set(key, value);
}
void Preferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinity or NaN: such a value would make the whole file unreadable.
        Debug::LogWarning("Preference \"" + key + "\": " + std::to_string(value) +
                          " is not a finite number; kept the value it had");
        return;
    }
    Set(key, value);
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}
bool Preferences::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) MarkChanged();
}

void Preferences::DeleteAll() {
    if (!values_.empty()) MarkChanged();
    values_.clear();
}

}  // namespace engine
