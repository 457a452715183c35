/*
 * Exercises two components that start sounds by themselves: one plays a random clip as soon as it
 * is created, the other answers debug keys through the manager. Random picks must come from the
 * engine's generator and leave the game's seed untouched, since the balls draw from that stream.
 */
#include <gtest/gtest.h>

#include <set>

#include "AudioFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/audio/AudioManagerTest.h"
#include "game/audio/RandomSoundScript.h"
#include "game/geometry/ZavRandom.h"

using namespace game;
using namespace game::testing;
using engine::AudioSource;

using SoundScripts = AudioFixture;

TEST_F(SoundScripts, RandomSoundScriptPlaysOneOfItsClipsWhenCreatedAndLeavesTheGameStreamAlone) {
    // The template is made outside the scene and gets its clips before it is copied; each copy
    // must then play at once, without a frame being run.
    engine::GameObject templ("Splash");
    templ.AddComponent<AudioSource>();
    auto* script = templ.AddComponent<RandomSoundScript>();
    script->clips = {Tone("a", 1), Tone("b", 1), Tone("c", 1)};
    engine::Random::InitState(3);
    ZavRandom::seed = 1;
    std::set<std::string> played;
    // Thirty copies from a fixed seed are enough for all three clips to turn up, the same way on
    // each run.
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* copy = engine::Instantiate(templ);
        auto* source = copy->GetComponent<AudioSource>();
        ASSERT_TRUE(source->isPlaying());
        played.insert(source->clip->name());
        // A copy must use its own source, not the template's.
        EXPECT_EQ(copy->GetComponent<RandomSoundScript>()->audioSource.Get(), source);
    }
    EXPECT_EQ(played, (std::set<std::string>{"a", "b", "c"}));
    // The balls' draws do not move however many sounds played.
    EXPECT_EQ(ZavRandom::seed, 1u);
}

// No frame is run: the warnings come while the components are being added, so the source goes on
// before the script and only the clips are lacking.
TEST_F(SoundScripts, RandomSoundScriptWithoutClipsOrSourceOnlyWarns) {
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
    // Press and release get a frame each, so a second press of the same key counts as a new one.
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
    // The loop still occupies the first source, so the one-shot needs a second.
    ASSERT_EQ(manager->audioSources.size(), 2u);
    EXPECT_EQ(manager->audioSources[1]->clip->name(), "pop");
    // The same key now stops the loop, leaving its source in the manager's list.
    press(engine::Key::L);
    EXPECT_FALSE(manager->audioSources[0]->isPlaying());
    EXPECT_FALSE(keys->playingLoop);
}
