/*
 * Turns cleared balls and won levels into haptic pulses. Both paths end in Play, which checks the
 * vibrate switch at that moment, so a change of the switch counts from the next pulse.
 */
#include "game/ui/HapticFeedback.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "game/balls/BallManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/ZavGameManager.h"
#include "game/ui/SettingsScreen.h"

namespace game {

void HapticFeedback::Start() {
    if (BallManager* balls = BallManager::Instance.Get())
        Listen(balls->OnBallCleared, &HapticFeedback::BallCleared);
    else
        engine::Debug::LogWarning("HapticFeedback: no ball manager; chains will not buzz");
    Listen(ZavGameManager::OnLevelEnd, &HapticFeedback::LevelEnded);
}

bool HapticFeedback::VibrateOn() {
    if (SettingsScreen* settings = SettingsScreen::Instance()) return settings->VibrateOn();
    // Without a settings screen the stored preference decides, and an absent one counts as on.
    return engine::Engine::FindOrFallback<engine::Preferences>().GetInt(PrefKeys::kVibrateOn, 1) ==
           1;
}

void HapticFeedback::BallCleared(Ball* /*ball*/) {
    const float now = engine::Time::time();
    // The gap runs from the latest clear, not the chain's first: clears at 0, 0.2 and 0.4 seconds
    // give one pulse.
    const bool newChain = now - lastClearTime_ > chainGapSeconds;
    lastClearTime_ = now;
    if (newChain) Play(chainPulse);
}

void HapticFeedback::LevelEnded(bool won) {
    if (won) Play(winPulse);
}

void HapticFeedback::Play(const engine::HapticPulse& pulse) {
    if (!VibrateOn()) return;
    if (engine::Haptics* haptics = engine::Engine::Find<engine::Haptics>()) haptics->Play(pulse);
}

}  // namespace game
