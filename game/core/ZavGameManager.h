#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/GameState.h"
#include "game/core/SingletonManager.h"

namespace game {

// Starts by itself in the game scene, sets up every other manager and owns the game state.
class ZavGameManager
    : public engine::ComponentOf<ZavGameManager, SingletonManager<ZavGameManager>> {
public:
    static inline engine::StaticEvent<> OnSetupManagerComplete;
    static inline engine::StaticEvent<> OnLevelStart;
    static inline engine::StaticEvent<> OnResetLevel;
    static inline engine::StaticEvent<> OnLeaveLevel;
    static inline engine::StaticEvent<bool> OnLevelEnd;
    static inline engine::StaticEvent<GameState> OnGameStateChanged;
    // Raised where the last level's balls must go (a start, restart or next level); the ball
    // manager destroys them.
    static inline engine::StaticEvent<> OnClearLevelBalls;

    engine::Ref<engine::GameObject> managersRoot;
    GameState state = GameState::None;
    GameState lastState = GameState::None;
    std::vector<engine::Ref<ManagerBase>> ManagerBases;

    static constexpr float kFailDelaySeconds = 1.4f;

    GameState State() const { return state; }
    void SetState(GameState value);
    bool isPlaying() const { return state == GameState::Playing; }

    void Awake() override { SetupManager(); }
    void SetupManager() override;

    // Plays the player's current level (ends a replay).
    void StartLevel();
    // Plays a won level again: it can raise the level's kept stars and never moves the
    // player's level. False (logged) for a level not won yet.
    bool ReplayLevel(int wonLevel);
    // The map's choice: the current level plays, a won one replays, a locked one does not
    // start (false).
    bool PlayLevel(int levelNumber);
    void RestartLevel();
    void LoadNextLevel();
    void GoToMainMenu();
    void LevelCompleted();
    void LevelFailed();
    void OpenSettings() {}
    void CloseSettings() { SetState(lastState); }

private:
    void BeginLevel();
    engine::Sequence SetupComplete_CR();
    engine::Sequence DelayedFail_CR(float delay);
};

}  // namespace game
