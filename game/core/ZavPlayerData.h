#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/SaveData.h"

namespace engine {
class Preferences;
}

namespace game {

// The player's progress, mirrored in the preference store.
class ZavPlayerData {
public:
    using ChangeEvent = engine::StaticEvent<>;
    static inline ChangeEvent ChangeCoins;
    static inline ChangeEvent ChangeCollectedCoins;
    static inline ChangeEvent ChangeLives;

    static inline float levelStartTime = 0;
    static inline int lastRestartLevel = 0;
    static inline int score = 0;
    static inline int levelRetries = 0;

    // The name shown: the stored one, or "You" when none is stored.
    static std::string username();
    // The name as the player stored it (empty when they never gave one).
    static const std::string& storedUsername() { return username_; }
    static void SetUsername(const std::string& value);
    static float lives() { return lives_; }
    static void SetLives(float value);
    static int collectedCoins() { return collectedCoins_; }
    static void SetCollectedCoins(int value);
    static int coins() { return coins_; }
    static void SetCoins(int value);
    static int totalCoinsEverCollected() { return totalCoinsEverCollected_; }
    static void SetTotalCoinsEverCollected(int value);
    static int level() { return level_; }
    static void SetLevel(int value);
    static int levelIndex() { return level_ - 1; }
    // The highest level number kept: far beyond any level set, and safe to count on from.
    static constexpr int kMaxLevel = 1000000;
    // A stored name longer than this (far past what the name editor takes) is cut on load.
    static constexpr std::size_t kMaxStoredNameBytes = 64;
    static int badGuysKilled() { return badGuysKilled_; }
    static void SetBadGuysKilled(int value);
    static float successRatio() { return successRatio_; }
    static void SetSuccessRatio(float value);

    // The level on the field: the player's level, or the won level being played again.
    static int playedLevel() { return replayLevel_ > 0 ? replayLevel_ : level_; }
    static bool isReplay() { return replayLevel_ > 0; }
    // 0 ends a replay; a level the player has not won yet cannot be played again.
    static bool SetReplayLevel(int wonLevel);
    static bool IsWon(int levelNumber) { return levelNumber >= 1 && levelNumber < level_; }

    // The stars kept for a level (0 to 3; 0 for one never won), and their sum over all levels.
    static int stars(int levelNumber);
    static int totalStars();
    // Keeps the better of the kept and the new stars and saves them with the progress.
    static void KeepStars(int levelNumber, int earned);

    // The progress save file, read and written on every access.
    static SaveData::PlayerProgress PlayerProgress();
    static void SetPlayerProgress(const SaveData::PlayerProgress& value);

    static void Init();
    static void LevelStart();
    static void LevelUp();
    // A replay won: its coins are banked; the level and the board's point stay as they are.
    static void ReplayWon();
    static void LevelWon();
    static void LevelFailed();
    static void RestartLevel();
    static void LevelLocked();
    static void ResetLevel();
    static void ResetScoreAndClearPrefs();

    // Back to the values of a freshly started program (tests, a second engine in one process).
    static void ResetForNewRun();

private:
    static void RecoverFromSaveRecord(engine::Preferences& prefs);
    static inline std::string username_;
    static inline float lives_ = 0;
    static inline int collectedCoins_ = 0;
    static inline int coins_ = 0;
    static inline int totalCoinsEverCollected_ = 0;
    static inline int level_ = 0;
    static inline int badGuysKilled_ = 0;
    static inline float successRatio_ = 0;
    static inline int replayLevel_ = 0;
    static inline std::vector<int> stars_;
};

}  // namespace game
