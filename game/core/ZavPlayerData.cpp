#include "game/core/ZavPlayerData.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TextCap.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveHelper.h"
#include "game/core/ZavGameGlobals.h"

namespace game {
namespace {
engine::Preferences& Prefs() {
    return engine::Engine::FindOrFallback<engine::Preferences>();
}

// A sum held at the ends of int, for counters that a long play or a damaged file pushes far.
int ClampedInt(std::int64_t sum) {
    // The sum arrives in 64 bits, so it cannot overflow before it is clamped: 2147483647 + 1 stays
    // 2147483647 instead of wrapping to a negative count.
    return int(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}
int SaturatedSum(int a, int b) {
    return ClampedInt(std::int64_t(a) + b);
}
}  // namespace

std::string ZavPlayerData::username() {
    return username_.empty() ? "You" : username_;
}

void ZavPlayerData::SetUsername(const std::string& value) {
    username_ = value;
    Prefs().SetString(PrefKeys::kUsername, value);
}

void ZavPlayerData::SetLives(float value) {
    // Lives stop at zero, so a hit larger than what is left gives 0. The event is raised even when
    // the value did not change.
    lives_ = std::max(0.0f, value);
    ChangeLives.Raise();
}

void ZavPlayerData::SetCollectedCoins(int value) {
    collectedCoins_ = value;
    ChangeCollectedCoins.Raise();
}

// Only a rise counts toward the lifetime total: going from 100 to 150 coins adds 50 to it, while
// spending back to 120 leaves it alone. The old value must be read before the field is
// overwritten.
void ZavPlayerData::SetCoins(int value) {
    const int old = coins_;
    coins_ = value;
    if (value > old)
        SetTotalCoinsEverCollected(
            ClampedInt(std::int64_t(totalCoinsEverCollected_) + value - std::int64_t(old)));
    Prefs().SetInt(PrefKeys::kCoins, value);
    ChangeCoins.Raise();
}

void ZavPlayerData::SetTotalCoinsEverCollected(int value) {
    totalCoinsEverCollected_ = value;
    Prefs().SetInt(PrefKeys::kTotalCoins, value);
}

void ZavPlayerData::SetLevel(int value) {
    // The clamped field is what gets stored, so memory and store agree: 0 is kept as 1 in both.
    level_ = std::clamp(value, 1, kMaxLevel);
    Prefs().SetInt(PrefKeys::kLevel, level_);
}

void ZavPlayerData::SetBadGuysKilled(int value) {
    badGuysKilled_ = std::max(0, value);
}

void ZavPlayerData::SetSuccessRatio(float value) {
    successRatio_ = value;
    Prefs().SetFloat(PrefKeys::kSuccessRatio, value);
}

SaveData::PlayerProgress ZavPlayerData::PlayerProgress() {
    return SaveHelper::GetSaveData<SaveData::PlayerProgress>(SaveHelper::FileNames::PlayerProgress);
}

void ZavPlayerData::SetPlayerProgress(const SaveData::PlayerProgress& value) {
    SaveHelper::SetSaveData(value, SaveHelper::FileNames::PlayerProgress);
}

bool ZavPlayerData::SetReplayLevel(int wonLevel) {
    if (wonLevel != 0 && !IsWon(wonLevel)) {
        engine::Debug::LogWarning("Level " + std::to_string(wonLevel) +
                                  " is not won yet: it cannot be played again");
        return false;
    }
    replayLevel_ = wonLevel;
    return true;
}

int ZavPlayerData::stars(int levelNumber) {
    if (levelNumber < 1 || levelNumber > int(stars_.size())) return 0;
    return stars_[std::size_t(levelNumber - 1)];
}

int ZavPlayerData::totalStars() {
    int total = 0;
    for (int s : stars_)
        total += s;
    return total;
}

void ZavPlayerData::KeepStars(int levelNumber, int earned) {
    if (levelNumber < 1 || levelNumber > kMaxLevel) return;
    earned = std::clamp(earned, 0, SaveData::kMaxStars);
    if (earned <= stars(levelNumber)) return;
    if (int(stars_.size()) < levelNumber) stars_.resize(std::size_t(levelNumber), 0);
    stars_[std::size_t(levelNumber - 1)] = earned;
    // The save file's other fields are kept as they are.
    SaveData::PlayerProgress progress = PlayerProgress();
    progress.stars = stars_;
    SetPlayerProgress(progress);
}

void ZavPlayerData::Init() {
    engine::Preferences& prefs = Prefs();
    score = prefs.GetInt(PrefKeys::kScore, 0);
    level_ = prefs.GetInt(PrefKeys::kLevel, 1);
    if (level_ < 1 || level_ > kMaxLevel) {
        // Only a damaged or hand-edited file holds this: play on from the nearest valid level.
        engine::Debug::LogWarning("Saved level " + std::to_string(level_) + " is outside 1 to " +
                                  std::to_string(kMaxLevel) + "; playing level " +
                                  std::to_string(std::clamp(level_, 1, kMaxLevel)));
        SetLevel(level_);
    }
    coins_ = prefs.GetInt(PrefKeys::kCoins, ZavGameGlobals::creativesManagerOn ? 300000 : 0);
    totalCoinsEverCollected_ = prefs.GetInt(PrefKeys::kTotalCoins, 0);
    successRatio_ = prefs.GetFloat(PrefKeys::kSuccessRatio, 0.5f);
    // The name the player gave is theirs across restarts (the board shows it).
    username_ = prefs.GetString(PrefKeys::kUsername, "");
    engine::CapTextLogged(username_, kMaxStoredNameBytes, "Saved name");
    if (successRatio_ > 0.8f) SetSuccessRatio(successRatio_ * 0.85f);
    replayLevel_ = 0;
    stars_ = PlayerProgress().stars;
    if (int(stars_.size()) > kMaxLevel) stars_.resize(std::size_t(kMaxLevel));
    RecoverFromSaveRecord(prefs);
}

// The preference file was lost whole: the progress record written at each level-up may know a
// later level than the last good copy (or the defaults) the store fell back to.
void ZavPlayerData::RecoverFromSaveRecord(engine::Preferences& prefs) {
    using Outcome = engine::Preferences::LoadOutcome;
    if (prefs.loadOutcome() != Outcome::RestoredLastGood &&
        prefs.loadOutcome() != Outcome::StartedOver)
        return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(SaveHelper::PathOf(SaveHelper::FileNames::PlayerProgress),
                                          ec))
        return;
    SaveData::PlayerProgress record = PlayerProgress();
    if (record.level <= level_ || record.level > kMaxLevel) return;
    engine::Debug::LogWarning("Preferences were lost; the progress record brings back level " +
                              std::to_string(record.level) + " (the store had level " +
                              std::to_string(level_) + ")");
    SetLevel(record.level);
    if (record.coins > coins_) SetCoins(record.coins);
}

// The start time set here is what RestartLevel measures from. Level 1 starts at an even ratio of
// 0.5, whatever earlier play left behind.
void ZavPlayerData::LevelStart() {
    SetCollectedCoins(0);
    SetLives(ZavGameGlobals::maxLives);
    if (level_ == 1) SetSuccessRatio(0.5f);
    levelStartTime = engine::Time::time();
}

void ZavPlayerData::LevelUp() {
    SetLevel(SaturatedSum(level_, 1));
    levelRetries = 0;
    SetCoins(SaturatedSum(coins_, collectedCoins_));
    // A second record of the level, in its own file, for when the preference file is lost (a
    // store kept in memory has no file to lose).
    if (!Prefs().filePath().empty()) {
        SaveData::PlayerProgress record = PlayerProgress();
        record.level = level_;
        record.lives = int(lives_);
        record.coins = coins_;
        SetPlayerProgress(record);  // the stars in it stay
    }
}

void ZavPlayerData::ReplayWon() {
    levelRetries = 0;
    SetCoins(SaturatedSum(coins_, collectedCoins_));
}

void ZavPlayerData::LevelWon() {
    score = SaturatedSum(score, 1);
    Prefs().SetInt(PrefKeys::kScore, score);
    float w = ZavGameGlobals::successRatioIncreaseOnWin;
    // Moves the ratio the fraction w of the way to 1: with w at 0.1, 0.5 becomes 0.55. For w
    // between 0 and 1 it cannot pass 1.
    SetSuccessRatio(w + (1 - w) * successRatio_);
    levelRetries = 0;
}

void ZavPlayerData::LevelFailed() {
    float f = ZavGameGlobals::successRatioDecreaseOnFail;
    // The counterpart of a win, shrinking the ratio toward 0: with f at 0.1, 0.5 becomes 0.45.
    SetSuccessRatio((1 - f) * successRatio_);
    levelRetries += 1;
}

void ZavPlayerData::RestartLevel() {
    // Only the first of several restarts in a row on one level lowers the ratio, for example from
    // 0.5 to 0.46. Levels start at 1, so the initial 0 matches none of them.
    if (level_ != lastRestartLevel) {
        SetSuccessRatio(successRatio_ * 0.92f);
        lastRestartLevel = level_;
    }
    // A restart within the first ten seconds is not counted as a retry.
    if (engine::Time::time() > levelStartTime + 10.0f) levelRetries += 1;
}

void ZavPlayerData::LevelLocked() {
    // Takes back one point; the score may go below zero, down to the lowest int.
    score = SaturatedSum(score, -1);
    Prefs().SetInt(PrefKeys::kScore, score);
}

void ZavPlayerData::ResetLevel() {
    SetCollectedCoins(0);
}

void ZavPlayerData::ResetScoreAndClearPrefs() {
    Prefs().DeleteAll();
    // Starting over from level 1 starts over the kept record and the stars too. Beside a store
    // kept in memory only stars already written are cleared, so no record file is made for it.
    if (!Prefs().filePath().empty()) {
        SetPlayerProgress({});
    } else if (SaveData::PlayerProgress progress = PlayerProgress(); !progress.stars.empty()) {
        progress.stars.clear();
        SetPlayerProgress(progress);
    }
    Init();
}

void ZavPlayerData::ResetForNewRun() {
    levelStartTime = 0;
    lastRestartLevel = 0;
    score = 0;
    levelRetries = 0;
    username_.clear();
    lives_ = 0;
    collectedCoins_ = coins_ = totalCoinsEverCollected_ = level_ = badGuysKilled_ = 0;
    successRatio_ = 0;
    replayLevel_ = 0;
    stars_.clear();
}

}  // namespace game
