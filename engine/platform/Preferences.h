#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/core/EngineService.h"

namespace engine {

// The key-value preference store: int, 32-bit float and string values, kept as one JSON file in
// the data folder. Changes reach the disk by the end of the frame (and on quit), atomically.
// A value that cannot be read costs only its own key; floats are stored finite only. Each load
// that reads the whole file leaves a last good copy beside it (`<file>.last-good`); a file that
// cannot be read at all is kept aside and the store goes back to that copy.
class Preferences : public EngineService {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    // An empty path keeps the store in memory only.
    explicit Preferences(std::string filePath = {});

    // Stands in when the engine has no preference store: kept in memory only.
    static Preferences& Fallback();

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file now if anything changed; returns false when it could not. A failure is
    // logged once; after it the file is tried again only when a value changes (or on quit).
    bool Save();
    bool dirty() const { return dirty_; }
    // True while the last write failed (the data folder cannot be written): progress is not kept.
    bool saveFailing() const { return saveFailing_; }
    const std::string& filePath() const { return filePath_; }
    std::string lastGoodPath() const { return filePath_ + ".last-good"; }
    // What the load found: the file read, nothing there, or a file that could not be read and
    // was replaced by the last good copy, or by nothing (the store started empty).
    enum class LoadOutcome { Read, NoFile, RestoredLastGood, StartedOver };
    LoadOutcome loadOutcome() const { return loadOutcome_; }
    const std::map<std::string, Value>& values() const { return values_; }

    void EndFrame() override { Save(); }
    // On quit the file is written even when unchanged, so a first run leaves it behind.
    void OnQuit() override;

private:
    void Load();
    bool ReadFrom(const std::string& path, std::string& error, std::string* text = nullptr);
    void Set(const std::string& key, Value value);
    void MarkChanged();
    std::string filePath_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool saveFailing_ = false;
    bool changedSinceFailure_ = false;
    LoadOutcome loadOutcome_ = LoadOutcome::NoFile;
};

}  // namespace engine
