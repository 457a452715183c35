/*
 * Reads the level list and its level files into LevelData, and turns away levels that are
 * malformed or whose heap cannot fill their boxes. LoadLevels takes the names from LoadLevelList
 * and passes each to LoadLevelFile, whose helpers read one part each and write to one shared
 * ContentReport. A level is judged by whether that report gained errors, so a single pass can list
 * several problems. KeepLoadedLevels parks a finished result, which the next LoadPlayableLevels
 * uses up if it asks for the same folder.
 */
#include "game/levels/LevelLoader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/TextCap.h"
#include "engine/platform/JsonFile.h"
#include "game/levels/JsonFields.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxBoxes = 3;  // the funnel has pipe layouts for one, two or three boxes
// Far above any playable level, and low enough that sums over three boxes never overflow.
constexpr int kMaxCount = 1000000;
constexpr int kMaxTimeSeconds = 3600;

// The match is exact, case included: "blitz" gives nothing, and the caller reports it as unknown.
std::optional<GameMode> ParseGameMode(const std::string& name) {
    if (name == "LimitedMoves") return GameMode::LimitedMoves;
    if (name == "Blitz") return GameMode::Blitz;
    return std::nullopt;
}

// Goes on after a bad box so that the later ones are checked too, and returns false if one was
// bad. Only good boxes are appended, so after a failure the positions in collectBoxDatas may
// differ from those in the file. LoadLevelFile ignores the result and goes by the error count.
bool ReadBoxes(JsonFields& fields, LevelData& level) {
    const nlohmann::json* boxes = fields.Array("boxes");
    if (!boxes) return false;
    if (boxes->empty() || boxes->size() > kMaxBoxes) {
        fields.Error("boxes",
                     "a level needs one to three boxes, found " + std::to_string(boxes->size()));
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < boxes->size(); ++i) {
        std::string path = fields.FieldPath("boxes[" + std::to_string(i) + "]");
        const nlohmann::json& entry = (*boxes)[i];
        if (!entry.is_object()) {
            fields.report().Error(fields.file(), path, "must be an object");
            ok = false;
            continue;
        }
        JsonFields box(entry, fields.file(), path, fields.report());
        LevelData::CollectBoxData data;
        std::optional<std::string> colour = box.String("colour");
        std::optional<BallType> type = colour ? ParseBallType(*colour) : std::nullopt;
        // A missing colour was already reported by String, so this line is only for a name that
        // was read but not recognised.
        if (colour && !type) {
            box.Error("colour", "unknown colour \"" + *colour +
                                    "\" (Yellow, Pink, Blue, Green, Purple or Multicolor)");
        }
        std::optional<int> amount = box.Int("amount");
        data.Amount = amount.value_or(0);
        // Zero is refused here, unlike in ReadCount: 1 and 1000000 pass, 0 and 1000001 do not.
        bool amountOk = amount && data.Amount >= 1 && data.Amount <= kMaxCount;
        if (amount && !amountOk) {
            box.Error("amount", "must be 1 to " + std::to_string(kMaxCount) + ", found " +
                                    std::to_string(data.Amount));
        }
        box.WarnUnknown({"colour", "amount"});
        if (!type || !amountOk) {
            ok = false;
            continue;
        }
        data.Type = type.value_or(BallType::Yellow);
        level.collectBoxDatas.push_back(data);
    }
    return ok;
}

// An empty result means the field was missing, of the wrong type or out of range. The error line
// is in the report by then, so callers only have to handle a good value.
std::optional<int> ReadCount(JsonFields& fields, const char* key) {
    std::optional<int> value = fields.Int(key);
    if (value && (*value < 0 || *value > kMaxCount)) {
        fields.Error(
            key, "must be 0 to " + std::to_string(kMaxCount) + ", found " + std::to_string(*value));
        return std::nullopt;
    }
    return value;
}

// A Blitz level's clock, in whole seconds; a level of limited moves has none.
void ReadTimeLimit(const nlohmann::json& json, JsonFields& fields, LevelData& level) {
    // The level's mode must be set before this runs. The field is looked up with contains rather
    // than Int here, because Int without a fallback would report its absence as an error.
    if (!level.isBlitz()) {
        if (json.contains("time"))
            fields.Error("time", "only a Blitz level has a clock (\"mode\": \"Blitz\")");
        return;
    }
    std::optional<int> seconds = fields.Int("time");
    if (!seconds) return;
    if (*seconds < 1 || *seconds > kMaxTimeSeconds) {
        fields.Error("time", "must be 1 to " + std::to_string(kMaxTimeSeconds) +
                                 " seconds, found " + std::to_string(*seconds));
        return;
    }
    level.timeLimitSeconds = *seconds;
}

bool ReadPicture(JsonFields& fields, const fs::path& folder, LevelData& level) {
    std::optional<std::string> picture = fields.String("picture");
    if (!picture) return false;
    // The name is joined to the level file's folder below, so one with folders or ".." in it could
    // lead out of that folder.
    if (!IsPlainFileName(*picture)) {
        fields.Error("picture", "\"" + *picture + "\" must be a file name beside the level file");
        return false;
    }
    std::string why;
    level.spriteSlice = LoadLayoutImage((folder / *picture).string(), &why);
    if (!level.spriteSlice) {
        fields.Error("picture", "\"" + *picture + "\": " + why);
        return false;
    }
    return true;
}

// The heap the picture lays out must stand inside the field's slot, under its ceiling.
void CheckPictureFits(JsonFields& fields, const LevelData& level) {
    // Needs a loaded picture: the caller gets here only after ReadPicture succeeded, so
    // spriteSlice is not null.
    const LayoutImage& picture = *level.spriteSlice;
    const int spawned = std::min(level.maxBallsInLevel, picture.PixelCount());
    // Rounded up, so a part-filled top row counts as a whole one: 80 balls in a picture 12 wide
    // give (80 + 11) / 12 = 7 rows. Rows beyond the ball cap are left out, so a tall picture can
    // still fit when its cap is small.
    const int rows = picture.width > 0 ? (spawned + picture.width - 1) / picture.width : 0;
    if (picture.width > LevelData::kMaxPictureColumns || rows > LevelData::kMaxPictureRows)
        fields.Error("picture", std::to_string(picture.width) + " x " + std::to_string(rows) +
                                    " balls do not fit the field (at most " +
                                    std::to_string(LevelData::kMaxPictureColumns) + " x " +
                                    std::to_string(LevelData::kMaxPictureRows) + ")");
}

}  // namespace

std::optional<LevelData> LoadLevelFile(const std::string& path, ContentReport& report) {
    std::optional<nlohmann::json> json = ReadJsonFile(path, report);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        report.Error(path, "", "must hold one JSON object");
        return std::nullopt;
    }
    // The report may already hold errors of other levels; only those added from here on count
    // against this one.
    size_t errorsBefore = report.errors.size();
    JsonFields fields(*json, path, "", report);
    LevelData level;
    level.name = fs::path(path).stem().string();

    std::optional<std::string> mode = fields.String("mode", "LimitedMoves");
    std::optional<GameMode> gameMode = mode ? ParseGameMode(*mode) : std::nullopt;
    if (mode && !gameMode)
        fields.Error("mode", "unknown mode \"" + *mode + "\" (LimitedMoves or Blitz)");
    // Set before moves and time are read, because both checks depend on it. An unknown mode leaves
    // the default LimitedMoves, so a "time" field then gets an error line as well.
    if (gameMode) level.GameMode = *gameMode;

    if (std::optional<std::string> title = fields.String("title", "")) {
        level.title = *title;
        engine::CapTextLogged(level.title, LevelData::kMaxTitleBytes, path + ": \"title\"");
    }
    ReadBoxes(fields, level);
    if (std::optional<int> moves = ReadCount(fields, "moves")) {
        level.MaxMoves = *moves;
        // Blitz accepts 0 because it does not count moves, but the field itself is required in
        // both modes.
        if (*moves == 0 && level.GameMode == GameMode::LimitedMoves)
            fields.Error("moves", "0 moves: the level cannot be played");
    }
    // A cap of 0 passes here, but CheckBallSupply then counts an empty heap, and since a box asks
    // for at least one ball the level is refused there.
    if (std::optional<int> cap = ReadCount(fields, "ballCap")) level.maxBallsInLevel = *cap;
    ReadTimeLimit(*json, fields, level);

    if (const nlohmann::json* refill = fields.Object("refill", false)) {
        JsonFields refillFields(*refill, path, "refill", report);
        level.refillData.AutoRefill = refillFields.Bool("autoRefill", false).value_or(false);
        std::optional<int> under = refillFields.Int("refillUnder", 0);
        if (under && (*under < 0 || *under > kMaxCount)) {
            refillFields.Error("refillUnder", "must be 0 to " + std::to_string(kMaxCount) +
                                                  ", found " + std::to_string(*under));
        } else if (under) {
            level.refillData.RefillUnder = *under;
        }
        refillFields.WarnUnknown({"autoRefill", "refillUnder"});
    }
    // Comes after ballCap, because the number of rows the heap fills depends on the cap.
    if (ReadPicture(fields, fs::path(path).parent_path(), level)) CheckPictureFits(fields, level);
    fields.WarnUnknown({"title", "mode", "boxes", "moves", "ballCap", "refill", "picture", "time"});

    // CheckBallSupply needs a complete level: it names boxes by their position in collectBoxDatas,
    // which matches the file only if no box was dropped. The second test catches the errors it
    // adds itself.
    if (report.errors.size() != errorsBefore) return std::nullopt;
    CheckBallSupply(level, path, report);
    if (report.errors.size() != errorsBefore) return std::nullopt;
    return level;
}

std::vector<std::string> LoadLevelList(const std::string& levelsDir, ContentReport& report) {
    std::string path = (fs::path(levelsDir) / "levels.json").string();
    std::optional<nlohmann::json> json = ReadJsonFile(path, report);
    if (!json) return {};
    JsonFields fields(*json, path, "", report);
    const nlohmann::json* list = fields.Array("levels");
    fields.WarnUnknown({"levels"});
    if (!list) return {};
    std::vector<std::string> names;
    size_t errorsBefore = report.errors.size();
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        std::string field = "levels[" + std::to_string(i) + "]";
        // is_string must come first, since get<std::string> throws on any other JSON type. A
        // refused entry is skipped, and the rest keep their order.
        if (!entry.is_string() || !IsPlainFileName(entry.get<std::string>())) {
            report.Error(path, field,
                         "must be the file name of a level beside the list, found " +
                             engine::JsonShown(entry));
            continue;
        }
        names.push_back(entry.get<std::string>());
    }
    // Only an empty array gets this line; where entries were refused, their own errors already
    // explain the empty result.
    if (names.empty() && report.errors.size() == errorsBefore)
        report.Error(path, "levels", "lists no level");
    return names;
}

LevelLoadResult LoadLevels(const std::string& contentDir) {
    LevelLoadResult result;
    fs::path levelsDir = fs::path(contentDir) / "levels";
    for (const std::string& name : LoadLevelList(levelsDir.string(), result.report)) {
        std::optional<LevelData> level = LoadLevelFile((levelsDir / name).string(), result.report);
        if (level) result.levels.push_back(std::move(*level));
    }
    return result;
}

namespace {

struct KeptLevels {
    std::string contentDir;
    std::optional<LevelLoadResult> loaded;
};

// One slot for the whole program, created on first use. A second KeepLoadedLevels replaces what
// the first one left.
KeptLevels& Kept() {
    static KeptLevels kept;
    return kept;
}

}  // namespace

void KeepLoadedLevels(const std::string& contentDir, LevelLoadResult loaded) {
    Kept() = {contentDir, std::move(loaded)};
}

std::vector<LevelData> LoadPlayableLevels(const std::string& contentDir) {
    KeptLevels& kept = Kept();
    // Taken once: a later game scene reads the files again, as a level designer expects.
    std::optional<LevelLoadResult> handed = std::move(kept.loaded);
    // Moving from an optional leaves it engaged with a moved-from value, so without the reset the
    // next call would take that emptied result for a real one.
    kept.loaded.reset();
    // The folders are compared as text, so another spelling of the same path reads the files
    // again. A result kept for a different folder is dropped unused.
    LevelLoadResult result =
        handed && kept.contentDir == contentDir ? std::move(*handed) : LoadLevels(contentDir);
    result.report.Log();
    if (result.levels.empty()) {
        engine::Debug::LogError("No valid level in " + (fs::path(contentDir) / "levels").string() +
                                ": there is nothing to play");
    }
    // levels is a member of a local, which a plain return would copy, so the move is spelled out.
    return std::move(result.levels);
}

// Counts the heap per colour first, then compares it with what the boxes ask for. The arrays are
// indexed by the integer value of BallType, so each value must lie in 0 to 5.
void CheckBallSupply(const LevelData& level, const std::string& file, ContentReport& report) {
    std::vector<BallType> played = PlayedBallColours(level);
    if (!level.spriteSlice) return;
    const LayoutImage& picture = *level.spriteSlice;

    // Balls per colour among the positions the spawner looks at.
    std::array<int, 6> heap{};
    std::array<int, 6> strays{};  // pixels whose colour the level does not play
    int looked = std::min(level.maxBallsInLevel, picture.PixelCount());
    for (int n = 0; n < looked; ++n) {
        std::optional<BallType> type = BallTypeAtPixel(picture.GetPixel(n));
        if (!type) continue;
        // A stray is counted under its own colour for the warning and under the first played
        // colour for the supply, so it can help to fill that colour's boxes.
        if (std::find(played.begin(), played.end(), *type) == played.end()) {
            ++strays[static_cast<int>(*type)];
            type = played.front();
        }
        ++heap[static_cast<int>(*type)];
    }
    for (BallType colour : kBallColours) {
        int count = strays[static_cast<int>(colour)];
        if (count == 0) continue;
        report.Warning(file, "picture",
                       std::to_string(count) + " " + std::string(BallTypeName(colour)) +
                           " pixels become " + std::string(BallTypeName(played.front())) +
                           " balls: no box collects " + std::string(BallTypeName(colour)));
    }

    // Boxes of one colour share that colour's balls; a Multicolor box takes whatever is left.
    std::array<int, 6> asked{};
    int askedInAll = 0;
    for (const LevelData::CollectBoxData& box : level.collectBoxDatas) {
        // Yellow boxes of 20 and 15 ask for 35 together: a heap with 30 yellow balls could fill
        // either one but not both.
        asked[static_cast<int>(box.Type)] += box.Amount;
        askedInAll += box.Amount;
    }
    int heapInAll = 0;
    for (int count : heap)
        heapInAll += count;
    std::string within =
        "the ball cap's first " + std::to_string(looked) + " positions of the picture hold ";
    std::array<bool, 6> told{};  // one line per colour, at its first box
    for (size_t i = 0; i < level.collectBoxDatas.size(); ++i) {
        const LevelData::CollectBoxData& box = level.collectBoxDatas[i];
        int index = static_cast<int>(box.Type);
        if (told[index]) continue;
        told[index] = true;
        std::string field = "boxes[" + std::to_string(i) + "].amount";
        if (box.Type == BallType::Multicolor) {
            // Balls that go into the coloured boxes are lost to this one, so the totals are
            // compared. With Yellow 20 and Multicolor 30, a heap of 45 balls fails as 50 > 45,
            // even if 25 of them are yellow.
            if (askedInAll > heapInAll) {
                report.Error(file, field,
                             "the boxes ask for " + std::to_string(askedInAll) +
                                 " balls in all but " + within + std::to_string(heapInAll));
            }
            continue;
        }
        if (asked[index] > heap[index]) {
            report.Error(file, field,
                         std::string(BallTypeName(box.Type)) + " boxes ask for " +
                             std::to_string(asked[index]) + " balls but " + within +
                             std::to_string(heap[index]));
        }
    }
}

}  // namespace game
