/*
 * Turns the level-end event into one sound at this object's transform, choosing between the win
 * and loss effects.
 */
#include "game/ui/LevelEndSounds.h"

#include "game/audio/AudioManager.h"
#include "game/core/ZavGameManager.h"

namespace game {

void LevelEndSounds::Start() {
    Listen(ZavGameManager::OnLevelEnd, &LevelEndSounds::LevelEnded);
}

void LevelEndSounds::LevelEnded(bool won) {
    AudioManager::PlaySoundEffect(won ? winSfx : loseSfx, transform());
}

}  // namespace game
