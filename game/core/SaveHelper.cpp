/*
 * Keeps each save record in its own file and tries to move an unreadable one aside before writing
 * a new one. The header's templates check the record type, then pass in the record as text
 * together with a parser for it, so the code here knows nothing of the fields. Load fills the
 * caller's record through that parser; Store uses it only to test what is already on disk.
 */
#include "game/core/SaveHelper.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace game {

std::string SaveHelper::FileName(FileNames fileName) {
    switch (fileName) {
        case FileNames::PlayerProgress:
            return "PlayerProgress";
        case FileNames::PlayerInfo:
            return "PlayerInfo";
    }
    return {};
}

std::string SaveHelper::PathOf(FileNames fileName) {
    return engine::Paths::Data(FileName(fileName) + ".json");
}

// Keeps a PlayerInfo from landing in PlayerProgress.json. A number outside the enum matches no
// record type and, having no name, is logged as a number.
bool SaveHelper::CheckRecordType(FileNames asked, FileNames recordFile, const char* action) {
    if (asked == recordFile) return true;
    const std::string askedName = FileName(asked);
    engine::Debug::LogError(
        "Save file " + (askedName.empty() ? "number " + std::to_string(int(asked)) : askedName) +
        " holds " + FileName(recordFile) + " records only; nothing was " + action);
    return false;
}

void SaveHelper::SetAside(const std::string& path, const std::string& reason) {
    const std::string aside = engine::KeepBadFileAside(path);
    engine::Debug::LogWarning(
        "Save file " + path + " could not be read (" + reason + "); " +
        (aside.empty() ? "could not move it aside, so it stays as it is" : "kept it as " + aside) +
        " and started from a new record");
}

// True only when the file was read and parsed. On false the caller uses a default record, whether
// or not a new file was written.
bool SaveHelper::Load(FileNames fileName, const std::string& defaultText, const Parser& parse) {
    const std::string path = PathOf(fileName);
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    // It is unknown whether a file is there, so no new record is written over a possible old one.
    if (ec) {
        SetAside(path, ec.message());
        return false;
    }
    if (exists) {
        auto text = engine::ReadWholeFile(path);
        // Stays as the reason when the file gives no text, because the parser is then not run.
        std::string error = "the file cannot be opened";
        if (text && parse(*text, error)) return true;
        SetAside(path, error);
        // Only a file that is now out of the way gets a new record in its place.
        if (std::filesystem::exists(path, ec) || ec) return false;
    }
    engine::WriteFileAtomically(path, defaultText);
    return false;
}

bool SaveHelper::Store(FileNames fileName, const std::string& text, const Parser& validate) {
    const std::string path = PathOf(fileName);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // What is there may be all that is left of the player's progress: keep it, not replace it.
        auto existing = engine::ReadWholeFile(path);
        std::string error = "the file cannot be opened";
        if (!existing || !validate(*existing, error)) {
            SetAside(path, error);
            // Still present means the move failed. Writing now would destroy the only copy, so the
            // store is given up.
            if (std::filesystem::exists(path, ec)) {
                engine::Debug::LogError("Save file " + path + " was not replaced");
                return false;
            }
        }
    }
    return engine::WriteFileAtomically(path, text);
}

}  // namespace game
