/*
 * Drives an engine whose sound is rendered into memory, then judges what would be heard by
 * measuring the samples. A test changes a source, the mixer or the pause state, asks the scene for
 * some frames, and passes the returned interleaved stereo mix to Rms for loudness or MainFrequency
 * for pitch. After a change, a frame or two is often rendered and thrown away, so that the
 * measured stretch holds the new state alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AudioTestSupport.h"
#include "MixMeasure.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioBackend.h"

using namespace engine;
using engine::testing::AudioScene;
using engine::testing::MainFrequency;
using engine::testing::Rms;
using engine::testing::SineClip;

namespace {

constexpr int kRate = 44100;

// An engine whose audio goes through OpenAL Soft's loopback device; each frame renders its
// share of samples.
struct DeviceSlot {
    OpenALAudioBackend* device = nullptr;
};
// Bases are built in the order listed, so `device` exists before Make writes through its address.
// As a member of LoopbackScene it would be initialised after AudioScene, and its nullptr
// initialiser would wipe the pointer.
struct LoopbackScene : DeviceSlot, AudioScene {
    static std::unique_ptr<AudioService> Make(OpenALAudioBackend** out) {
        // The raw pointer is taken before the move below, which leaves `backend` empty. It does
        // not own the device.
        auto backend = OpenALAudioBackend::OpenLoopback(kRate);
        *out = backend.get();
        return std::make_unique<AudioService>(std::move(backend));
    }
    LoopbackScene() : DeviceSlot(), AudioScene(Make(&device)) {}
    std::vector<float> Frames(int count) {
        std::vector<float> mix;
        for (int i = 0; i < count; ++i) {
            engine->RunFrame();
            // The engine frame runs first, so its changes are in place when its samples are
            // rendered. 44100 / 60 is 735 stereo frames, or 1470 floats; 12 calls cover 0.2 s.
            auto part = device->Render(kRate / 60);
            mix.insert(mix.end(), part.begin(), part.end());
        }
        return mix;
    }
};

}  // namespace

TEST(LoopbackMix, PlayingStoppingPitchAndMutingShowInTheRenderedMix) {
    LoopbackScene s;
    ASSERT_NE(s.device, nullptr) << "OpenAL Soft's loopback device is needed";
    auto* shot = s.scene->CreateGameObject("Shot")->AddComponent<AudioSource>();
    shot->clip = SineClip("tone", 441, 2.0);
    shot->outputGroup = AudioMixer::kEffects;
    shot->loop = true;

    EXPECT_LT(Rms(s.Frames(3)), 1e-6) << "silent before anything plays";

    shot->Play();
    auto playing = s.Frames(12);
    EXPECT_GT(Rms(playing), 0.1);
    EXPECT_NEAR(MainFrequency(playing, kRate, 200, 1500), 441, 5);

    shot->pitch = 2;
    // Dropped, so that the measured stretch does not mix 441 Hz with 882 Hz.
    s.Frames(2);
    auto higher = s.Frames(12);
    EXPECT_NEAR(MainFrequency(higher, kRate, 200, 1500), 882, 5) << "pitch doubles the frequency";

    shot->Stop();
    s.Frames(1);  // OpenAL fades a stopped voice out over a few samples
    EXPECT_LT(Rms(s.Frames(6)), 1e-6) << "silent after a stop";

    shot->pitch = 1;
    shot->Play();
    EXPECT_GT(Rms(s.Frames(6)), 0.1);
    s.audio->mixer().TransitionTo("SoundOff", 0);
    s.Frames(1);
    EXPECT_LT(Rms(s.Frames(6)), 1e-6) << "the sound-off snapshot mutes the effects group";
    EXPECT_TRUE(shot->isPlaying()) << "muted, not stopped";

    s.audio->mixer().TransitionTo("AllOn", 0);
    s.Frames(1);
    EXPECT_GT(Rms(s.Frames(6)), 0.1);
    s.audio->Pause(true);
    s.Frames(1);
    EXPECT_LT(Rms(s.Frames(6)), 1e-6) << "paused";
    s.audio->Pause(false);
    s.Frames(1);
    EXPECT_GT(Rms(s.Frames(6)), 0.1) << "resumed";
}

TEST(LoopbackMix, OneShotEndsAndTheSameCallsRenderTheSameSamples) {
    auto run = [] {
        LoopbackScene s;
        auto* source = s.scene->CreateGameObject("Pop")->AddComponent<AudioSource>();
        source->clip = SineClip("pop", 660, 0.05);
        source->volume = 0.5f;
        source->Play();
        auto mix = s.Frames(12);
        EXPECT_FALSE(source->isPlaying()) << "a 50 ms clip has ended after 0.2 s";
        return mix;
    };
    auto first = run();
    auto second = run();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second) << "the loopback render is deterministic";
    // The clip lasts 50 ms of the 200 ms rendered: sound at the start, silence at the end.
    std::vector<float> head(first.begin(), first.begin() + 2 * kRate / 50);
    // Two floats per stereo frame: `head` is 1764 floats, the first 20 ms, and `tail` is 4410
    // floats, from 150 ms to 200 ms.
    std::vector<float> tail(first.end() - 2 * kRate / 20, first.end());
    EXPECT_GT(Rms(head), 0.05);
    EXPECT_LT(Rms(tail), 1e-6);
}

TEST(LoopbackMix, AClipPreparedAheadPlaysAsOneUploadedOnItsFirstPlay) {
    auto run = [](bool ahead) {
        LoopbackScene s;
        auto* source = s.scene->CreateGameObject("Pop")->AddComponent<AudioSource>();
        source->clip = SineClip("pop", 660, 0.05);
        if (ahead) {
            // The handle to this clip is a temporary that ends with the statement, while
            // `source->clip` keeps the next one alive.
            s.audio->PrepareAhead(SineClip("gone before its turn", 440, 0.05));
            s.audio->PrepareAhead(source->clip);
        }
        // Run in both variants, so that the play starts at the same frame and the two mixes can be
        // compared sample by sample.
        s.Frames(2);
        source->Play();
        return s.Frames(12);
    };
    auto prepared = run(true);
    EXPECT_GT(Rms(prepared), 0.05);
    EXPECT_TRUE(prepared == run(false));
}
