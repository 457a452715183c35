/*
 * Checks how a sound effect picks its clip, pitch and volume, both when played through the manager
 * and when played straight on a source. Effects are made from short generated tones whose names
 * show which clip was taken. The random cases seed the engine's generator and also check that the
 * game's own random stream is left alone. The rest covers pitch overrides, plays that cannot
 * happen and the previewer that effects may share.
 */
#include <gtest/gtest.h>

#include <set>

#include "AudioFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/geometry/ZavRandom.h"

using namespace game;
using namespace game::testing;
using engine::AudioSource;
using engine::LogCapture;

using SoundEffectTest = AudioFixture;

// Each play of an in-order effect through the manager takes the next clip: none is skipped.
TEST_F(SoundEffectTest, InOrderEffectPlaysItsClipsInOrder) {
    auto a = Tone("a", 0.05), b = Tone("b", 0.05), c = Tone("c", 0.05);
    auto clear = MakeEffect<OneShotSoundEffect>("Clear", {a, b, c});
    clear->playOrder = SoundEffect::PlayOrder::InOrder;
    std::vector<std::string> played;
    for (int i = 0; i < 5; ++i) {
        AudioManager::PlaySoundEffect(clear);
        // A source at time 0 has only just started; one from an earlier play has finished or moved
        // on, so each round adds one name.
        for (const auto& s : manager->audioSources)
            if (s->isPlaying() && s->time() == 0) played.push_back(s->clip->name());
        engine->RunFrames(4);
    }
    // The position moves on before a clip is taken, so the first play is the second clip.
    EXPECT_EQ(played, (std::vector<std::string>{"b", "c", "a", "b", "c"}));
    // From 0 the index steps 1, 2, 0, 1, 2 over five plays, wrapping at three clips.
    EXPECT_EQ(clear->playIndex, 2);
    EXPECT_EQ(clear->previousIndex, 2);
}

TEST_F(SoundEffectTest, RandomEffectUsesEveryClipAndStaysInItsRanges) {
    auto effect =
        MakeEffect<OneShotSoundEffect>("Bounce", {Tone("a", 1), Tone("b", 1), Tone("c", 1)});
    effect->minPitch = 0.9f;
    effect->maxPitch = 1.1f;
    effect->minVolume = 0.5f;
    effect->maxVolume = 0.7f;
    auto* source = scene->CreateGameObject("Voice")->AddComponent<AudioSource>();
    std::set<std::string> seen;
    // Both start outside the allowed range, so the first play replaces them.
    float lowPitch = 10, highPitch = 0;
    // A fixed seed makes the 200 draws the same on each run, so the checks on spread cannot fail
    // by chance.
    engine::Random::InitState(7);
    const std::uint32_t gameStream = ZavRandom::seed;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(effect->PlaySoundEffect(source), source);
        seen.insert(source->clip->name());
        EXPECT_GE(source->pitch, 0.9f);
        EXPECT_LE(source->pitch, 1.1f);
        EXPECT_GE(source->volume, 0.5f);
        EXPECT_LE(source->volume, 0.7f);
        lowPitch = std::min(lowPitch, source->pitch);
        highPitch = std::max(highPitch, source->pitch);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(ZavRandom::seed, gameStream);  // sounds draw beside the game's stream
    // Each extreme must come within 0.02 of its end, a tenth of the range, so a pitch stuck in the
    // middle fails.
    EXPECT_LT(lowPitch, 0.92f);
    EXPECT_GT(highPitch, 1.08f);

    // The source still carries the last random pitch and volume, so an effect with default ranges
    // has to write 1 over both.
    auto plain = MakeEffect<OneShotSoundEffect>("Plain", {Tone("p", 1)});
    for (int i = 0; i < 20; ++i) {
        plain->PlaySoundEffect(source);
        EXPECT_EQ(source->pitch, 1);
        EXPECT_EQ(source->volume, 1);
    }
}

// The strength is clamped to 0..1 and then runs from minPitch to maxPitch: 0.5 gives 0.8 + 0.5 *
// 0.4 = 1.0, 1.5 counts as 1 and gives 1.2, and -1 counts as 0 and gives 0.8.
TEST_F(SoundEffectTest, PitchOverrideFollowsTheStrengthClampedToItsRange) {
    auto shot = MakeEffect<OneShotSoundEffect>("Shot", {Tone("shot", 0.2)});
    shot->minPitch = 0.8f;
    shot->maxPitch = 1.2f;
    shot->overridePitch = true;
    auto* source = scene->CreateGameObject("Voice")->AddComponent<AudioSource>();
    struct Case {
        float strength, pitch;
    };
    for (Case c : {Case{1.5f, 1.2f}, Case{-1, 0.8f}, Case{0.5f, 1.0f}, Case{0, 0.8f}}) {
        SCOPED_TRACE(c.strength);
        LogCapture log;
        shot->OverridePitch(c.strength, source);
        EXPECT_FLOAT_EQ(source->pitch, c.pitch);
        EXPECT_FLOAT_EQ(shot->overridePitchValue, c.pitch);
        EXPECT_TRUE(log.lines.empty());
    }
    // With no source the pitch is only remembered on the effect, 0.8 + 0.25 * 0.4 = 0.9, and the
    // next play applies it.
    shot->OverridePitch(0.25f, nullptr);
    shot->PlaySoundEffect(source);
    EXPECT_FLOAT_EQ(source->pitch, 0.9f) << "a play uses the overridden pitch";

    shot->overridePitch = false;
    LogCapture log;
    shot->OverridePitch(1, source);
    EXPECT_TRUE(log.Contains("Shot is set to use random pitch"));
    EXPECT_FLOAT_EQ(source->pitch, 1.2f) << "the pitch is set all the same";
}

TEST_F(SoundEffectTest, PlayingWithoutClipsOrSourceReturnsNothing) {
    auto* source = scene->CreateGameObject("Voice")->AddComponent<AudioSource>();
    // Built directly instead of with MakeEffect, so it has no clips.
    auto empty = std::make_shared<LoopingSoundEffect>("Hum");
    LogCapture log;
    EXPECT_EQ(empty->PlaySoundEffect(source), nullptr);
    EXPECT_TRUE(log.Contains("Missing clips for Hum"));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(empty->GetAudioClip(), nullptr);
    auto full = MakeEffect<OneShotSoundEffect>("Pop", {Tone("pop", 0.1)});
    EXPECT_EQ(full->PlaySoundEffect(nullptr), nullptr);
}

TEST_F(SoundEffectTest, PreviewSetsTheLoopFlagByKindAndDisablingRemovesThePreviewer) {
    engine::GameObject* object = scene->CreateGameObject("Previewer");
    auto* previewer = object->AddComponent<AudioSource>();
    auto loop = MakeEffect<LoopingSoundEffect>("Music", {Tone("tune", 0.1)});
    auto pop = MakeEffect<OneShotSoundEffect>("Pop", {Tone("pop", 0.1)});
    // Both effects point at one source, so the loop flag set by one preview must be reset by the
    // next, and disabling either effect takes the previewer from both.
    loop->previewer = previewer;
    pop->previewer = previewer;
    loop->PlayPreview();
    EXPECT_TRUE(previewer->loop);
    EXPECT_TRUE(previewer->isPlaying());
    loop->StopPreview();
    EXPECT_FALSE(previewer->isPlaying());
    pop->PlayPreview();
    EXPECT_FALSE(previewer->loop);
    pop->OnDisable();
    // Removal is checked after a frame has run; the other effect's reference then reads as empty
    // instead of dangling.
    engine->RunFrame();
    EXPECT_FALSE(loop->previewer) << "the previewer's object is gone";
    loop->PlayPreview();  // harmless without a previewer
}
