#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixture.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "game/audio/SoundLibrary.h"
#include "game/core/ZavGameManager.h"
#include "game/ui/LevelEndSounds.h"
#include "tests/engine/audio/MixMeasure.h"

using namespace game;
using namespace game::testing;
using engine::testing::MainFrequency;
using engine::testing::Rms;

namespace {

constexpr int kRate = 44100;

struct GameSoundsMix : AudioFixture {
    void SetUp() override {
        auto backend = engine::OpenALAudioBackend::OpenLoopback(kRate);
        // Kept before the backend is moved into the service, which owns it from then on; the
        // pointer is valid only while the engine lives.
        device = backend.get();
        ASSERT_NE(device, nullptr);
        Build(std::make_unique<engine::AudioService>(std::move(backend), library.Mixer()));
    }
    // 44100 / 60 is exactly 735, so game time and audio time do not drift apart.
    std::vector<float> Frames(int count) {
        std::vector<float> mix;
        for (int i = 0; i < count; ++i) {
            engine->RunFrame();
            auto part = device->Render(kRate / 60);
            mix.insert(mix.end(), part.begin(), part.end());
        }
        return mix;
    }
    SoundLibrary library;
    engine::OpenALAudioBackend* device = nullptr;
};

}  // namespace

// A combo through the real mixer: each cleared ball sounds the next note of the scale.
TEST_F(GameSoundsMix, ClearedBallsClimbTheScaleThenMutingAndResetSilenceThem) {
    auto clear = library.OneShot("ball_clear");
    const double expected[] = {587.3, 659.3, 784.0, 880.0};  // D5 E5 G5 A5
    for (double hz : expected) {
        AudioManager::PlaySoundEffect(clear);
        auto mix = Frames(3);  // 50 ms of the note
        EXPECT_GT(Rms(mix), 0.05);
        // Two percent of 587.3 is about 12 Hz, while the next note is 72 Hz away, so neighbouring
        // notes cannot be confused.
        EXPECT_NEAR(MainFrequency(mix, kRate, 400, 1200), hz, hz * 0.02);
        // With the three frames above this makes 21, or 0.35 s, so the source is idle before the
        // next note and the pool stays at one.
        Frames(18);  // let it ring out (the clip lasts 0.32 s)
    }
    EXPECT_EQ(manager->audioSources.size(), 1u) << "one source was enough";

    auto pop = library.OneShot("icon_count");
    AudioManager::PlaySoundEffect(pop);
    EXPECT_GT(Rms(Frames(3)), 0.05);
    audio->mixer().TransitionTo("SoundOff", 0);
    // One frame is rendered and thrown away so that the change has taken effect before silence is
    // measured.
    Frames(1);
    EXPECT_LT(Rms(Frames(3)), 1e-6) << "the sound-off snapshot mutes the effects";

    // The effects must be audible again first, or the silence after the reset would prove nothing.
    audio->mixer().TransitionTo("AllOn", 0);
    AudioManager::PlaySoundEffect(library.Looping("music"));
    EXPECT_GT(Rms(Frames(10)), 0.01);
    ZavGameManager::OnResetLevel.Raise();
    Frames(1);
    EXPECT_LT(Rms(Frames(6)), 1e-6) << "a level reset stops every effect, loops too";
}

// A level closes with its own sound through the effects: the win's fanfare rings out on a
// C major chord (C6 on top), the loss's sting sags to about C4; the sound switch silences both.
TEST_F(GameSoundsMix, AWinEndsOnAFanfareALossOnASting) {
    auto* sounds = scene->CreateGameObject("UICanvas")->AddComponent<LevelEndSounds>();
    sounds->winSfx = library.OneShot("level_won");
    sounds->loseSfx = library.OneShot("level_lost");
    Frames(1);
    ZavGameManager::OnLevelEnd.Raise(true);
    Frames(27);  // into the chord
    auto chord = Frames(6);
    EXPECT_GT(Rms(chord), 0.03);
    EXPECT_NEAR(MainFrequency(chord, kRate, 900, 1200), 1046.5, 25);
    Frames(60);
    ZavGameManager::OnLevelEnd.Raise(false);
    Frames(24);  // the third note
    auto sting = Frames(6);
    EXPECT_GT(Rms(sting), 0.03);
    EXPECT_NEAR(MainFrequency(sting, kRate, 200, 320), 255, 20);
    Frames(60);
    audio->mixer().TransitionTo("SoundOff", 0);
    Frames(1);
    ZavGameManager::OnLevelEnd.Raise(true);
    EXPECT_LT(Rms(Frames(20)), 1e-6) << "the sound switch silences the fanfare";
}
