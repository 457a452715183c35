#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The effect manager with its bursts, under the managers root.
void BuildEffects(engine::GameObject* managersRoot);
// The leaderboard screen, the buttons that open it, and the win card's star burst.
void BuildRewardsUi(engine::GameObject* canvas);

}  // namespace game
