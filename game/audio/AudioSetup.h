#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundLibrary.h"

namespace game {

// Puts the audio manager on `parent` (the managers root) as the game scene authors it: the
// template source on the effects group and the ball-clear effect. SetupManager is left to the
// game manager's setup pass.
AudioManager* BuildAudioManager(engine::GameObject* parent, SoundLibrary& sounds);

// The music player on the music group, looping the shipped music; it starts when woken.
engine::AudioSource* BuildMusicSource(engine::GameObject* parent, SoundLibrary& sounds);

}  // namespace game
