#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "game/core/SingletonManager.h"
#include "game/levels/LevelData.h"

namespace game {

// Turns the player's level number into a level, counts the moves, and fails a level whose
// last shot completed with no moves left.
class LevelManager : public engine::ComponentOf<LevelManager, SingletonManager<LevelManager>> {
public:
    std::vector<LevelData> levelDatas;
    static inline engine::StaticEvent<const LevelData&> OnBuildLevel;
    static inline engine::StaticEvent<int> OnMoveConsumed;
    // A Blitz level's clock: the whole seconds left, raised when the shown number changes.
    static inline engine::StaticEvent<int> OnTimeLeftChanged;
    const LevelData* CurrentLevel = nullptr;  // points into levelDatas
    int moveCounter = 0;
    float timeLeft = 0;  // seconds on a Blitz level's clock; it runs only while playing

    void SetupManager() override;
    void Update() override;
    void SetupLevel();
    void UpdateMoveCounter();
    void CheckNoMoreMoves();

    // The seconds shown for `timeLeft`: a second still running counts.
    static int ShownSeconds(float secondsLeft);
    // Stars for a win with `left` of `limit` (moves or seconds) left: three with at least half
    // left, two with at least a fifth, else one.
    static int StarsFor(int left, int limit);
    // The stars the level being played has earned so far (by moves or by time left).
    int EarnedStars() const;

private:
    void LevelEnded(bool won);
    int shownSeconds_ = 0;
};

}  // namespace game
