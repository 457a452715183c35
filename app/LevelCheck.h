#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// One bot run of one level, from the start screen to the level's end.
struct LevelRun {
    int level = 0;  // 1-based level number
    int run = 0;
    bool finished = false;
    bool won = false;
    bool wonAfterFailing = false;  // the boxes filled from balls still falling after the loss
    int movesUsed = 0;
    int maxMoves = 0;
    int ballsCleared = 0;    // 0: no shot of the run matched at all
    int shots = 0;           // shots released
    int timeLimit = 0;       // a Blitz level's clock in seconds (0: a level of moves)
    double timeUsed = 0;     // of that clock, when the level ended
    double gameSeconds = 0;  // from the level's start to its end
    double wallSeconds = 0;
    int startedLevel = 0;    // the level number the game started (0: none started)
    std::string playedName;  // the level file played ("008"): past the set, levels wrap
    int levelCount = 0;      // levels in the set
};

struct LevelCheckOptions {
    int firstLevel = 1;
    int lastLevel = 1;
    int runs = 1;
    std::uint32_t seed = 1;       // run k plays with seed + k
    double maxGameSeconds = 900;  // a run that has not ended by then counts as not won
    std::string contentDir;       // empty: the content folder already set
};

// Boots the whole game headless for every level and run, lets the bot play it, and returns a
// row per run. `printRow` (optional) sees each row as it is done. Each run gets a folder of its
// own under the data folder's "level-check"; when one cannot be made or written, or the game
// starts another level than asked, the check stops and says why in `error`.
std::vector<LevelRun> RunLevelCheck(const LevelCheckOptions& options,
                                    void (*printRow)(const LevelRun&) = nullptr,
                                    std::string* error = nullptr);
std::string FormatLevelRun(const LevelRun& run);
// "levels won at least once: 28/30; never won: 7, 19" and whether every level was won.
std::string SummariseLevelCheck(const std::vector<LevelRun>& runs, bool* allWon);

}  // namespace app
