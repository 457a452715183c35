#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/levels/ContentReport.h"
#include "game/levels/LevelData.h"

namespace game {

// Level files live in <content>/levels/: "levels.json" lists them in play order
// ({"levels": ["001.json", ...]}), and each "NNN.json" reads
//   {"mode": "LimitedMoves", "boxes": [{"colour": "Yellow", "amount": 20}], "moves": 10,
//    "ballCap": 80, "refill": {"autoRefill": false, "refillUnder": 0}, "picture": "NNN.png"}
// with its layout picture beside it. "mode" and "refill" may be left out.
struct LevelLoadResult {
    std::vector<LevelData> levels;  // the valid levels, in play order
    ContentReport report;           // why the others were left out
};

// Every level of the list; a bad level is left out with its error lines.
LevelLoadResult LoadLevels(const std::string& contentDir);
// One level file and its picture, or nothing (with error lines) when anything is wrong.
std::optional<LevelData> LoadLevelFile(const std::string& path, ContentReport& report);
// The level list's file names, in order (empty, with an error line, when it is unusable).
std::vector<std::string> LoadLevelList(const std::string& levelsDir, ContentReport& report);
// What a game start plays: the valid levels, every problem written to the log as one line
// (and one more when no level is left: the caller then has nothing to play and should stop).
std::vector<LevelData> LoadPlayableLevels(const std::string& contentDir);
// Levels already read from `contentDir` (the start-up check that there is something to play):
// the next LoadPlayableLevels of that folder takes them instead of reading every file again.
void KeepLoadedLevels(const std::string& contentDir, LevelLoadResult loaded);

// Whether the heap can fill every box: the spawner looks at the first `maxBallsInLevel`
// pixels, bottom row first, white ones included; a pixel of a colour the level has no box
// for becomes a ball of the level's first colour. Adds an error per box that cannot fill
// and a warning per colour that changes that way.
void CheckBallSupply(const LevelData& level, const std::string& file, ContentReport& report);

}  // namespace game
