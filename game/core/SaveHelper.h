#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/core/SaveData.h"

namespace game {

// Small records kept as one JSON file each in the persistent data folder. Every call goes to
// the file. A file that cannot be read is kept aside for recovery, never overwritten.
class SaveHelper {
public:
    // Each name is its file's base name; the numbers never change.
    enum class FileNames : std::int32_t { PlayerProgress = 0, PlayerInfo = 1 };

    // The record in that file. A missing file is created with a new record; a broken one is
    // moved aside (with one warning) and replaced by a new record.
    template <typename T>
    static T GetSaveData(FileNames fileName) {
        T record{};
        if (!CheckRecordType(fileName, FileOf(record), "read")) return record;
        const bool read = Load(fileName, SaveData::ToJsonText(T{}),
                               [&record](std::string_view text, std::string& error) {
                                   return SaveData::FromJsonText(text, record, error);
                               });
        if (!read) record = T{};
        return record;
    }

    // Stores the record, replacing the file's previous content atomically. False (logged) when
    // it could not be written.
    template <typename T>
    static bool SetSaveData(const T& data, FileNames fileName) {
        if (!CheckRecordType(fileName, FileOf(data), "written")) return false;
        return Store(fileName, SaveData::ToJsonText(data),
                     [](std::string_view text, std::string& error) {
                         T existing{};
                         return SaveData::FromJsonText(text, existing, error);
                     });
    }

    // "PlayerProgress", "PlayerInfo"; empty for a number that names no file.
    static std::string FileName(FileNames fileName);
    // The persistent data folder, "/", the name, ".json".
    static std::string PathOf(FileNames fileName);

private:
    using Parser = std::function<bool(std::string_view text, std::string& error)>;

    static FileNames FileOf(const SaveData::PlayerProgress&) { return FileNames::PlayerProgress; }
    static FileNames FileOf(const SaveData::PlayerInfo&) { return FileNames::PlayerInfo; }
    static bool CheckRecordType(FileNames asked, FileNames recordFile, const char* action);
    static bool Load(FileNames fileName, const std::string& defaultText, const Parser& parse);
    static bool Store(FileNames fileName, const std::string& text, const Parser& validate);
    static void SetAside(const std::string& path, const std::string& reason);
};

}  // namespace game
