/*
 * Keeps two coin texts equal to the player data by listening for its changes and reading the
 * current count each time. The collected-coins label also remembers the last count, and a higher
 * one starts a short scale animation.
 */
#include "game/ui/CoinLabels.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "game/core/ZavPlayerData.h"
#include "game/geometry/ZavLerp.h"

namespace game {

void CoinLabelScript::Start() {
    Listen(ZavPlayerData::ChangeCoins, &CoinLabelScript::ChangeCoins);
    ChangeCoins();
}

void CoinLabelScript::ChangeCoins() {
    if (engine::Text* text = label.Get()) text->SetText(std::to_string(ZavPlayerData::coins()));
}

void CollectedCoinLabelScript::Start() {
    Listen(ZavPlayerData::ChangeCollectedCoins, &CollectedCoinLabelScript::ChangeCollectedCoins);
    // Set before the first call, so coins already collected do not count as a rise.
    coins = ZavPlayerData::collectedCoins();
    ChangeCollectedCoins();
}

void CollectedCoinLabelScript::ChangeCollectedCoins() {
    engine::Text* text = label.Get();
    if (!text) return;
    const int collected = ZavPlayerData::collectedCoins();
    text->SetText(std::to_string(collected));
    const bool rose = coins < collected;
    coins = collected;
    if (rose && text->gameObject()->activeInHierarchy()) {
        // Stopping first lets a quick second coin restart the bounce instead of running two on one
        // scale.
        StopSequence("Bounce_CR");
        StartSequence("Bounce_CR", Bounce_CR());
    }
}

engine::Sequence CollectedCoinLabelScript::Bounce_CR() {
    float t = 0;
    while (t < 1) {
        // The clamp makes the last step land exactly on 1.
        t = std::min(1.0f, t + engine::Time::deltaTime() / kBounceSeconds);
        engine::Text* text = label.Get();
        if (!text) co_return;
        const float scale = ZavLerp::EaseOutBounce(kBounceFromScale, 1.0f, t, 1.0f);
        text->transform()->SetLocalScale(engine::Vector3(scale));
        co_await engine::EndOfFrame();
    }
    if (engine::Text* text = label.Get()) text->transform()->SetLocalScale(engine::Vector3(1));
}

}  // namespace game
