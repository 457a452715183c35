#pragma once
#include "engine/core/Event.h"
#include "game/core/SingletonManager.h"

namespace game {

// Keeps the heap's balls, finds chains and clears them.
class BallManager : public engine::ComponentOf<BallManager, SingletonManager<BallManager>> {
public:
    // Every ball joins this at its first frame; raising it destroys them all.
    static inline engine::Event<> OnDestroyAllBalls;

    static void ClearAllBalls() { OnDestroyAllBalls.Raise(); }
};

}  // namespace game
