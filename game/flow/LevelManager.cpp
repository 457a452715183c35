/*
 * Runs a level's limits from start to end. SetupLevel picks the level, resets the move and time
 * counters and announces the build; after that either shots lower moveCounter or, on a Blitz
 * level, Update lowers timeLeft. Whichever limit applies reports failure to the game manager when
 * it runs out. On a win the amount left is turned into stars and kept for the played level.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"

namespace game {

void LevelManager::SetupManager() {
    SingletonManager<LevelManager>::SetupManager();
    StopListening();
    Listen(ZavGameManager::OnLevelStart, &LevelManager::SetupLevel);
    Listen(BallShooter::OnBallShot, &LevelManager::UpdateMoveCounter);
    Listen(BallShooter::OnShotCompleted, &LevelManager::CheckNoMoreMoves);
    Listen(ZavGameManager::OnLevelEnd, &LevelManager::LevelEnded);
}

int LevelManager::ShownSeconds(float secondsLeft) {
    // Rounded up, so 0.2 seconds still shows 1 and 0 appears only when the time is really gone.
    return secondsLeft <= 0 ? 0 : int(std::ceil(secondsLeft));
}

int LevelManager::StarsFor(int left, int limit) {
    // Without a positive limit there is no share to measure, and the clamp below needs an upper
    // bound of at least 0.
    if (limit <= 0) return 3;
    left = std::clamp(left, 0, limit);
    // Multiplying instead of dividing avoids integer rounding: of 25, 13 left gives 26 and three
    // stars, 12 gives two, 5 gives exactly 25 and still two, 4 gives one.
    if (left * 2 >= limit) return 3;
    if (left * 5 >= limit) return 2;
    return 1;
}

int LevelManager::EarnedStars() const {
    if (!CurrentLevel) return 0;
    if (CurrentLevel->isBlitz())
        return StarsFor(ShownSeconds(timeLeft), CurrentLevel->timeLimitSeconds);
    return StarsFor(moveCounter, CurrentLevel->MaxMoves);
}

void LevelManager::LevelEnded(bool won) {
    if (won) ZavPlayerData::KeepStars(ZavPlayerData::playedLevel(), EarnedStars());
}

void LevelManager::Update() {
    // The check on timeLeft also keeps an expired clock from reporting the failure again on later
    // frames.
    if (!CurrentLevel || !CurrentLevel->isBlitz() || timeLeft <= 0) return;
    ZavGameManager* game = ZavGameManager::Instance.Get();
    if (!game || game->State() != GameState::Playing) return;
    // Scaled time: a paused game (time scale 0) stops the clock.
    timeLeft = std::max(0.0f, timeLeft - engine::Time::deltaTime());
    const int shown = ShownSeconds(timeLeft);
    if (shown != shownSeconds_) {
        shownSeconds_ = shown;
        OnTimeLeftChanged.Raise(shown);
    }
    // Time is up with boxes still open (a full set would have won already).
    if (timeLeft <= 0) game->LevelFailed();
}

void LevelManager::SetupLevel() {
    if (levelDatas.empty()) {
        engine::Debug::LogError("LevelManager: there are no levels to play");
        return;
    }
    int count = static_cast<int>(levelDatas.size());
    // Level numbers start at 1 and wrap round the list: with 10 levels, 11 plays index 0. The
    // added count keeps the index from going negative, so 0 plays index 9.
    int i = (((ZavPlayerData::playedLevel() - 1) % count) + count) % count;
    CurrentLevel = &levelDatas[static_cast<std::size_t>(i)];
    moveCounter = CurrentLevel->MaxMoves;
    timeLeft = CurrentLevel->isBlitz() ? float(CurrentLevel->timeLimitSeconds) : 0.0f;
    // Seeded with the full time, so the first event comes when the shown number drops, not on the
    // first frame.
    shownSeconds_ = ShownSeconds(timeLeft);
    if (BallManager* balls = BallManager::Instance.Get()) balls->Setup(*CurrentLevel);
    OnBuildLevel.Raise(*CurrentLevel);
}

void LevelManager::UpdateMoveCounter() {
    // A Blitz level counts time, not shots.
    if (CurrentLevel && CurrentLevel->isBlitz()) return;
    int maxMoves = CurrentLevel ? std::max(0, CurrentLevel->MaxMoves) : 0;
    moveCounter = std::clamp(moveCounter - 1, 0, maxMoves);
    OnMoveConsumed.Raise(moveCounter);
}

// Judged when the shot completes, not when it is fired, so the last ball can still play out.
void LevelManager::CheckNoMoreMoves() {
    if (CurrentLevel && CurrentLevel->isBlitz()) return;
    if (moveCounter > 0) return;
    if (ZavGameManager* game = ZavGameManager::Instance.Get()) game->LevelFailed();
}

}  // namespace game
