/*
 * Applies an authored effect to an audio source that the caller supplies. The one-shot and looping
 * kinds set the loop flag, then the shared base picks a clip, draws pitch and volume and starts
 * the source. The play position is kept in the effect, so all sources playing it advance one
 * sequence.
 */
#include "game/audio/SoundEffect.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace game {

engine::AudioClipPtr SoundEffect::GetAudioClip() {
    if (clips.empty()) return nullptr;
    const int count = static_cast<int>(clips.size());
    if (playOrder == PlayOrder::InOrder) {
        // With three clips and playIndex 0, successive plays take 1, 2, 0. Adding count before the
        // second remainder keeps the index valid even from a negative playIndex: -5 gives -1, then
        // 2.
        playIndex = ((playIndex + 1) % count + count) % count;
    } else {
        playIndex = engine::Random::Range(0, count);
    }
    previousIndex = playIndex;
    return clips[playIndex];
}

bool SoundEffect::Contains(const engine::AudioClipPtr& clip) const {
    return clip && std::find(clips.begin(), clips.end(), clip) != clips.end();
}

engine::AudioSource* SoundEffect::PlaySoundEffect(engine::AudioSource* source) {
    if (!source) return nullptr;
    if (clips.empty()) {
        engine::Debug::LogWarning("Missing clips for " + name());
        return nullptr;
    }
    source->clip = GetAudioClip();
    source->pitch = overridePitch ? overridePitchValue : engine::Random::Range(minPitch, maxPitch);
    source->volume = engine::Random::Range(minVolume, maxVolume);
    source->Play();
    return source;
}

void SoundEffect::PlayPreview() {
    SoundEffect::PlaySoundEffect(previewer.Get());  // the loop flag stays as it is
}

void SoundEffect::StopPlaySoundEffect(engine::AudioSource* source) {
    if (source) source->Stop();
}

void SoundEffect::StopPreview() {
    StopPlaySoundEffect(previewer.Get());
}

void SoundEffect::OverridePitch(float aimingDirectionMagnitude, engine::AudioSource* source) {
    if (!overridePitch) engine::Debug::LogWarning(name() + " is set to use random pitch");
    float strength = std::clamp(aimingDirectionMagnitude, 0.0f, 1.0f);
    // Pitches 0.8 to 1.2 at strength 0.5 give 1.0. The value is stored for later plays, which use
    // it only while overridePitch is set; otherwise they draw a random pitch.
    overridePitchValue = minPitch + strength * (maxPitch - minPitch);
    if (source) source->pitch = overridePitchValue;
}

void SoundEffect::OnDisable() {
    // The preview object is destroyed only while an engine exists, since an effect can outlive it.
    if (engine::AudioSource* p = previewer.Get(); p && engine::Engine::CurrentOrNull())
        engine::Destroy(p->gameObject());
}

void OneShotSoundEffect::PlayPreview() {
    if (auto* p = previewer.Get()) p->loop = false;
    SoundEffect::PlayPreview();
}

engine::AudioSource* OneShotSoundEffect::PlaySoundEffect(engine::AudioSource* source) {
    if (source) source->loop = false;
    return SoundEffect::PlaySoundEffect(source);
}

void LoopingSoundEffect::PlayPreview() {
    if (auto* p = previewer.Get()) p->loop = true;
    SoundEffect::PlayPreview();
}

engine::AudioSource* LoopingSoundEffect::PlaySoundEffect(engine::AudioSource* source) {
    if (source) source->loop = true;
    return SoundEffect::PlaySoundEffect(source);
}

}  // namespace game
