/*
 * Pins down how AudioManager shares a pool of sources between sounds: when it grows, which source
 * it reuses, and what stops a sound. The calls are static and reach the one manager in charge,
 * while the tests read its `audioSources` directly. Time passes only in RunFrame, so sounds
 * started without a frame between them overlap.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/core/Debug.h"
#include "game/core/ZavGameManager.h"

using namespace game;
using namespace game::testing;
using engine::AudioSource;
using engine::LogCapture;

using AudioManagerPool = AudioFixture;

// The pool starts empty, so even the first sound has to create a source.
TEST_F(AudioManagerPool, GrowsByOneWhenAllAreBusyAndReusesIdleSources) {
    auto pop = MakeEffect<OneShotSoundEffect>("Pop", {Tone("pop", 0.1)});
    AudioManager::PlaySoundEffect(pop);
    ASSERT_EQ(manager->audioSources.size(), 1u);
    AudioSource* first = manager->audioSources[0].Get();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(first->gameObject()->parent(), manager->gameObject());

    AudioManager::PlaySoundEffect(pop);  // the first still plays
    ASSERT_EQ(manager->audioSources.size(), 2u);
    EXPECT_EQ(PoolNames(),
              (std::vector<std::string>{"One Shot Audio Source", "One Shot Audio Source"}));

    // Eight frames are about 0.133 s, longer than the 0.1 s clip.
    engine->RunFrames(8);  // both have ended
    AudioManager::PlaySoundEffect(pop);
    EXPECT_EQ(manager->audioSources.size(), 2u);
    EXPECT_TRUE(first->isPlaying()) << "the first idle source is taken again";
    EXPECT_FALSE(manager->audioSources[1]->isPlaying());
}

// The volume is changed before the sources are made, so finding 0.25 on a copy shows that it comes
// from the template. The template itself stays out of the pool.
TEST_F(AudioManagerPool, NewSourcesAreNumberedLoopingCopiesOfTheTemplate) {
    manager->_audioSource->volume = 0.25f;
    AudioSource* a = AudioManager::AddNewAudioSourceToPool();
    AudioSource* b = AudioManager::AddNewAudioSourceToPool();
    EXPECT_EQ(PoolNames(),
              (std::vector<std::string>{"Looping Audio Source: 1", "Looping Audio Source: 2"}));
    EXPECT_TRUE(a->loop);
    EXPECT_TRUE(b->loop);
    EXPECT_EQ(b->outputGroup, engine::AudioMixer::kEffects);
    EXPECT_FLOAT_EQ(b->volume, 0.25f);
    EXPECT_NE(a, manager->_audioSource.Get());

    auto music = MakeEffect<LoopingSoundEffect>("Music", {Tone("tune", 0.1)});
    AudioManager::PlaySoundEffect(music);
    // Playing takes the first idle source and renames it, so its number is lost while the pool
    // stays at two.
    EXPECT_EQ(a->gameObject()->name(), "Looping Audio Source");
    EXPECT_EQ(manager->audioSources.size(), 2u);
}

TEST_F(AudioManagerPool, LoopFlagIsSetOnEveryPlay) {
    auto music = MakeEffect<LoopingSoundEffect>("Music", {Tone("tune", 0.1)});
    auto pop = MakeEffect<OneShotSoundEffect>("Pop", {Tone("pop", 0.1)});
    AudioManager::PlaySoundEffect(music);
    AudioSource* source = manager->audioSources[0].Get();
    // Twenty frames are a third of a second, more than three rounds of the 0.1 s clip; without
    // looping it would have ended.
    engine->RunFrames(20);
    EXPECT_TRUE(source->isPlaying()) << "a loop plays on";
    AudioManager::StopLoopingSoundEffect(music);
    EXPECT_FALSE(source->isPlaying());

    AudioManager::PlaySoundEffect(pop);
    EXPECT_EQ(manager->audioSources[0].Get(), source);
    EXPECT_FALSE(source->loop) << "the one-shot resets the flag the loop left";
    // Seven frames are about 0.117 s, just past the end of the clip, so a flag still set would
    // show here as a source that plays on.
    engine->RunFrames(7);
    EXPECT_FALSE(source->isPlaying()) << "it played once";
}

// A source used earlier for the music must not be mistaken for the one that plays it now. Both
// sources have held the music clip by the end, but only the second is still playing it.
TEST_F(AudioManagerPool, StoppingALoopFindsTheSourceThatPlaysIt) {
    auto music = MakeEffect<LoopingSoundEffect>("Music", {Tone("tune", 0.2)});
    auto pop = MakeEffect<OneShotSoundEffect>("Pop", {Tone("pop", 0.5)});
    AudioManager::PlaySoundEffect(music);
    AudioManager::StopLoopingSoundEffect(music);  // source 1 idle, still holding the clip
    AudioManager::PlaySoundEffect(pop);           // takes source 1
    AudioManager::PlaySoundEffect(music);         // source 2
    ASSERT_EQ(manager->audioSources.size(), 2u);
    AudioManager::StopLoopingSoundEffect(music);
    EXPECT_FALSE(manager->audioSources[1]->isPlaying()) << "the loop is stopped";
    EXPECT_TRUE(manager->audioSources[0]->isPlaying()) << "the one-shot plays on";
}

// No frame runs between the three sounds, so each needs a source of its own. The reset stops them
// but leaves the sources in the pool for later use.
TEST_F(AudioManagerPool, ResettingTheLevelStopsEverySource) {
    auto music = MakeEffect<LoopingSoundEffect>("Music", {Tone("tune", 0.2)});
    auto pop = MakeEffect<OneShotSoundEffect>("Pop", {Tone("pop", 1)});
    AudioManager::PlaySoundEffect(music);
    AudioManager::PlaySoundEffect(pop);
    AudioManager::PlaySoundEffect(pop);
    ZavGameManager::OnResetLevel.Raise();
    for (const auto& s : manager->audioSources)
        EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(manager->audioSources.size(), 3u) << "the pool never shrinks";
}

// The music loops and would never end by itself, so a source that still plays shows that the reset
// did not reach the disabled manager.
TEST_F(AudioManagerPool, DisabledManagerNoLongerListensForResets) {
    auto music = MakeEffect<LoopingSoundEffect>("Music", {Tone("tune", 0.2)});
    AudioManager::PlaySoundEffect(music);
    manager->SetEnabled(false);
    ZavGameManager::OnResetLevel.Raise();
    EXPECT_TRUE(manager->audioSources[0]->isPlaying());
}

// An effect without clips and a null effect are both ignored silently: no source is created for
// them and no line is logged, and stopping such an effect is just as quiet.
TEST_F(AudioManagerPool, EffectWithoutClipsPlaysNothingThroughTheManager) {
    auto empty = std::make_shared<OneShotSoundEffect>("Silence");
    LogCapture log;
    AudioManager::PlaySoundEffect(empty);
    AudioManager::PlaySoundEffect(nullptr);
    AudioManager::StopLoopingSoundEffect(empty);
    EXPECT_TRUE(manager->audioSources.empty());
    EXPECT_TRUE(log.lines.empty());
}

// The log capture comes first because AddManager runs the setup that fails. The first manager
// stays in `instance`, and later sounds still go to its pool.
TEST_F(AudioManagerPool, SecondManagerIsRejectedAndTheFirstStaysInCharge) {
    LogCapture log;
    AudioManager* second = AddManager("AudioManager (2)");
    EXPECT_TRUE(log.Contains("Failed setup of: AudioManager (2)"));
    EXPECT_EQ(AudioManager::instance.Get(), manager);
    // From here on `second` points to an object that no longer exists and must not be used.
    engine->RunFrame();  // the duplicate's object is gone
    (void)second;
    log.Clear();
    AudioManager::PlaySoundEffect(MakeEffect<OneShotSoundEffect>("Pop", {Tone("pop", 0.1)}));
    EXPECT_FALSE(log.Contains("AudioManager is missing!"));
    EXPECT_EQ(manager->audioSources.size(), 1u);
}

TEST_F(AudioManagerPool, PausingTheGameHoldsTheSounds) {
    auto pop = MakeEffect<OneShotSoundEffect>("Pop", {Tone("pop", 0.1)});
    AudioManager::PlaySoundEffect(pop);
    engine->SetPaused(true);
    // Thirty frames are half a second, five times the length of the clip, so it would have ended
    // if the pause did not hold it. After resuming, seven frames are enough to finish it.
    engine->RunFrames(30);
    EXPECT_TRUE(manager->audioSources[0]->isPlaying());
    engine->SetPaused(false);
    engine->RunFrames(7);
    EXPECT_FALSE(manager->audioSources[0]->isPlaying());
}

// Same engine and managers root, but nothing is set up to answer the static calls; `manager` is
// null here.
struct NoAudioManager : AudioFixture {
    void SetUp() override { Build(engine::AudioService::CreateHeadless(), false); }
};

TEST_F(NoAudioManager, EveryCallSaysTheManagerIsMissingAndDoesNothingElse) {
    auto pop = MakeEffect<OneShotSoundEffect>("Pop", {Tone("pop", 0.1)});
    LogCapture log;
    AudioManager::PlaySoundEffect(pop, managers->transform());
    AudioManager::StopLoopingSoundEffect(pop);
    AudioManager::StopAllSfx();
    EXPECT_EQ(AudioManager::AddNewAudioSourceToPool(), nullptr);
    // Four calls, four lines: each call warns once and returns, and AddNewAudioSourceToPool
    // returns null.
    ASSERT_EQ(log.lines.size(), 4u);
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.text, "AudioManager is missing!");
        EXPECT_EQ(line.level, engine::LogLevel::Warning);
    }
    // The check for a manager comes before the effect picks a clip, so a failed call does not move
    // a sequence on.
    EXPECT_EQ(pop->playIndex, 0) << "no clip was chosen";
    EXPECT_TRUE(managers->children().empty());
}
