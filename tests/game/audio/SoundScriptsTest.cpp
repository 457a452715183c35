/*
 * Checks two components that start sounds: one that plays a random clip of its own as soon as it
 * is created, and one that turns key presses into plays through the audio manager. The first is
 * driven by instantiating a template or adding the component, the second by scripted input and
 * frames.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/core/Debug.h"
#include "game/audio/AudioManagerTest.h"
#include "game/audio/RandomSoundScript.h"
#include "game/geometry/ZavRandom.h"

using namespace game;
using namespace game::testing;
using engine::AudioSource;

using SoundScripts = AudioFixture;

TEST_F(SoundScripts, RandomSoundScriptPlaysOneOfItsClipsWhenCreated) {
    engine::GameObject templ("Splash");
    templ.AddComponent<AudioSource>();
    auto* script = templ.AddComponent<RandomSoundScript>();
    script->clips = {Tone("a", 1), Tone("b", 1), Tone("c", 1)};
    ZavRandom::seed = 1;  // the first draw is 16807 * 2^-31 * 3: index 0
    // The copy takes the template's clips and plays during this call; no frame runs before the
    // checks.
    engine::GameObject* copy = engine::Instantiate(templ);
    auto* source = copy->GetComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip->name(), "a");
    EXPECT_EQ(copy->GetComponent<RandomSoundScript>()->audioSource.Get(), source);
    // With a large seed the test asks only that the drawn index still lands on a clip.
    ZavRandom::seed = 2000000000;
    copy = engine::Instantiate(templ);
    EXPECT_NE(copy->GetComponent<AudioSource>()->clip, nullptr);
}

TEST_F(SoundScripts, RandomSoundScriptWithoutClipsOrSourceOnlyWarns) {
    // The capture must be open first, because the warnings come while the components are being
    // added.
    engine::LogCapture log;
    engine::GameObject* a = scene->CreateGameObject("NoClips");
    a->AddComponent<AudioSource>();
    a->AddComponent<RandomSoundScript>();
    scene->CreateGameObject("NoSource")->AddComponent<RandomSoundScript>();
    EXPECT_TRUE(log.Contains("RandomSoundScript on NoClips has no clips"));
    EXPECT_TRUE(log.Contains("RandomSoundScript on NoSource has no audio source"));
}

TEST_F(SoundScripts, DebugKeysToggleTheLoopAndPlayOneShots) {
    auto* keys = scene->CreateGameObject("AudioTest")->AddComponent<AudioManagerTest>();
    keys->looping = MakeEffect<LoopingSoundEffect>("Music", {Tone("tune", 0.2)});
    keys->oneShotEffects = {MakeEffect<OneShotSoundEffect>("Pop", {Tone("pop", 0.3)})};
    engine->RunFrame();
    // The key is held for one frame and released for another, so pressing L again later counts as
    // a new press.
    auto press = [&](engine::Key key) {
        engine::Input::Script().KeyDown(key);
        engine->RunFrame();
        engine::Input::Script().KeyUp(key);
        engine->RunFrame();
    };
    press(engine::Key::L);
    ASSERT_EQ(manager->audioSources.size(), 1u);
    EXPECT_TRUE(manager->audioSources[0]->isPlaying());
    EXPECT_TRUE(keys->playingLoop);
    press(engine::Key::O);
    // The loop still occupies the first voice, so the one-shot needs a second one.
    ASSERT_EQ(manager->audioSources.size(), 2u);
    EXPECT_EQ(manager->audioSources[1]->clip->name(), "pop");
    press(engine::Key::L);
    EXPECT_FALSE(manager->audioSources[0]->isPlaying());
    EXPECT_FALSE(keys->playingLoop);
}
