#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

namespace game {

// Shows the player's coin total and follows every change of it.
class CoinLabelScript : public engine::ComponentOf<CoinLabelScript> {
public:
    engine::Ref<engine::Text> label;

    void Start() override;
    void ChangeCoins();
};

// Shows the coins collected in the level; a rise bounces the label.
class CollectedCoinLabelScript : public engine::ComponentOf<CollectedCoinLabelScript> {
public:
    engine::Ref<engine::Text> label;
    int coins = 0;  // the count shown last: only a rise above it bounces

    static constexpr float kBounceSeconds = 0.5f;
    static constexpr float kBounceFromScale = 1.2f;

    void Start() override;
    void ChangeCollectedCoins();

private:
    engine::Sequence Bounce_CR();
};

}  // namespace game
