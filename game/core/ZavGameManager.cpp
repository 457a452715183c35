/*
 * Drives the game's states, from setting up the managers to the end of a level. Setup ends in the
 * main menu; StartLevel, ReplayLevel, RestartLevel and LoadNextLevel then all go through
 * BeginLevel, and LevelCompleted or LevelFailed ends the play. Other parts follow along through
 * the static events. The replay level held by ZavPlayerData decides whether a win moves the
 * player's progress.
 */
#include "game/core/ZavGameManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/core/GameFlowReports.h"
#include "game/core/ZavPlayerData.h"

namespace game {

void ZavGameManager::SetState(GameState value) {
    if (value == state) return;
    // Both fields change before the event, so listeners already read the new state. CloseSettings
    // returns to lastState.
    lastState = state;
    state = value;
    engine::Debug::Log("Game state: " + ToString(value));
    OnGameStateChanged.Raise(value);
}

void ZavGameManager::SetupManager() {
    // The steps after registration run even when this manager was rejected as a duplicate,
    // but a duplicate leaves the managers alone: set up again, each would reject itself.
    SingletonManager<ZavGameManager>::SetupManager();
    const bool duplicate = Instance.Get() != this;
    ZavPlayerData::Init();
    engine::Time::SetTargetFrameRate(60);
    if (duplicate) {
        StartSequence("SetupComplete_CR", SetupComplete_CR());
        return;
    }

    engine::GameObject* root = managersRoot ? managersRoot.Get() : gameObject();
    // Handles are collected first because a manager's setup may add or destroy children; a
    // destroyed one then reads null and is skipped.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (const auto& child : root->children())
        children.emplace_back(child.get());
    for (auto& childRef : children) {
        engine::GameObject* child = childRef.Get();
        if (!child) continue;
        ManagerBase* manager = child->GetComponent<ManagerBase>();
        // managersRoot may hold this manager's own object, and setting it up a second time would
        // run into the duplicate check.
        if (!manager || manager == this) continue;
        manager->SetupManager();
        ManagerBases.emplace_back(manager);
    }
    StartSequence("SetupComplete_CR", SetupComplete_CR());
}

engine::Sequence ZavGameManager::SetupComplete_CR() {
    OnSetupManagerComplete.Raise();
    co_await engine::EndOfFrame();
    SetState(GameState::MainMenu);
}

void ZavGameManager::StartLevel() {
    ZavPlayerData::SetReplayLevel(0);
    BeginLevel();
}

void ZavGameManager::BeginLevel() {
    // A fail still pending from the last level must not fail this one.
    StopSequence("DelayedFail_CR");
    OnLevelStart.Raise();
    OnClearLevelBalls.Raise();
    // A restart in mid-play is already Playing, so this raises no state event; OnLevelStart above
    // is raised either way.
    SetState(GameState::Playing);
    ZavPlayerData::LevelStart();
    GameFlowReports::LevelStarted(ZavPlayerData::playedLevel(), ZavPlayerData::isReplay());
}

bool ZavGameManager::ReplayLevel(int wonLevel) {
    if (!ZavPlayerData::SetReplayLevel(wonLevel)) return false;
    BeginLevel();
    return true;
}

bool ZavGameManager::PlayLevel(int levelNumber) {
    // With the player at level 5, 5 starts, 3 replays and 6 is refused.
    if (levelNumber == ZavPlayerData::level()) {
        StartLevel();
        return true;
    }
    if (ZavPlayerData::IsWon(levelNumber)) return ReplayLevel(levelNumber);
    engine::Debug::LogWarning("Level " + std::to_string(levelNumber) +
                              " is locked: win the levels before it first");
    return false;
}

void ZavGameManager::RestartLevel() {
    OnClearLevelBalls.Raise();
    OnResetLevel.Raise();
    BeginLevel();
}

void ZavGameManager::LoadNextLevel() {
    // After a replay the map comes back: the player's own level is where it was.
    if (ZavPlayerData::isReplay()) {
        GoToMainMenu();
        return;
    }
    OnClearLevelBalls.Raise();
    OnResetLevel.Raise();
    // The win has already raised the level through LevelUp, so beginning again plays the next one.
    BeginLevel();
}

void ZavGameManager::GoToMainMenu() {
    ZavPlayerData::SetReplayLevel(0);
    // Without this, a fail still waiting would switch the menu to LevelFailed.
    StopSequence("DelayedFail_CR");
    OnLeaveLevel.Raise();
    SetState(GameState::MainMenu);
}

void ZavGameManager::LevelCompleted() {
    OnLevelEnd.Raise(true);
    SetState(GameState::LevelWon);
    // Reported before LevelUp, while playedLevel still names the level just won: winning 5 reports
    // 5, and only then does the level become 6.
    GameFlowReports::LevelCompleted(ZavPlayerData::playedLevel(), ZavPlayerData::isReplay());
    if (ZavPlayerData::isReplay()) {
        ZavPlayerData::ReplayWon();
        return;
    }
    ZavPlayerData::LevelUp();
    // A won level scores a point: the player's standing on the leaderboard.
    ZavPlayerData::LevelWon();
}

void ZavGameManager::LevelFailed() {
    SetState(GameState::LevelWillFail);
    StartSequence("DelayedFail_CR", DelayedFail_CR(kFailDelaySeconds));
    GameFlowReports::LevelFailed(ZavPlayerData::playedLevel(), ZavPlayerData::isReplay());
}

engine::Sequence ZavGameManager::DelayedFail_CR(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Here the state changes before OnLevelEnd, while a win raises OnLevelEnd first; listeners
    // that read the state depend on this order.
    SetState(GameState::LevelFailed);
    OnLevelEnd.Raise(false);
}

}  // namespace game
