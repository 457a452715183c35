/*
 * Drives AudioSource components through a headless engine and checks what they report after a
 * known number of frames. Most tests build an AudioScene, add a source, set its clip and fields,
 * call Play and then step the engine, since a voice's progress follows game frames rather than the
 * wall clock. Where a test needs the voice itself, it goes from the service to the simulated
 * backend. The last two tests look at the service: what it does when no sound device opens, and
 * how mixer levels reach a running voice.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SimulatedAudioBackend.h"
#include "engine/core/Debug.h"

using namespace engine;
using engine::testing::AudioScene;
using engine::testing::SineClip;

namespace {
SimulatedAudioBackend& Simulated(AudioService* audio) {
    // The cast is to a reference, so a service on another backend throws std::bad_cast here
    // instead of yielding a null pointer.
    return dynamic_cast<SimulatedAudioBackend&>(audio->backend());
}
}  // namespace

TEST(AudioSource, PlaysForClipLengthOverPitchOfGameTime) {
    struct Case {
        float pitch;
        int framesPlaying;  // 0.1 s clip at 60 frames per second
    };
    // Frames expected are length / pitch * 60: 0.1 s gives 6 at pitch 1, 0.1 / 2 * 60 = 3 at pitch
    // 2, and 0.1 / 0.5 * 60 = 12 at pitch 0.5.
    for (Case c : {Case{1, 6}, Case{2, 3}, Case{0.5f, 12}}) {
        SCOPED_TRACE(c.pitch);
        AudioScene s;
        auto* source = s.scene->CreateGameObject("Voice")->AddComponent<AudioSource>();
        source->clip = SineClip("beep", 440, 0.1);
        source->pitch = c.pitch;
        s.engine->RunFrame();
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        // Stopping one frame short pins the exact end: at pitch 2 the source still plays after 2
        // frames and is done after the third.
        s.engine->RunFrames(c.framesPlaying - 1);
        EXPECT_TRUE(source->isPlaying());
        s.engine->RunFrame();
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST(AudioSource, LoopPlaysUntilStoppedAndPauseHoldsTime) {
    AudioScene s;
    auto* source = s.scene->CreateGameObject("Music")->AddComponent<AudioSource>();
    source->clip = SineClip("loop", 220, 0.1);
    source->loop = true;
    source->Play();
    s.engine->RunFrames(30);
    EXPECT_TRUE(source->isPlaying());
    source->loop = false;  // the last lap plays out
    // A lap is 6 frames, so 7 carry the voice past the end of its lap wherever the loop had got
    // to.
    s.engine->RunFrames(7);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    s.engine->RunFrames(3);
    double before = source->time();
    s.audio->Pause(true);
    s.engine->RunFrames(30);
    EXPECT_TRUE(source->isPlaying()) << "a paused voice is still busy";
    EXPECT_DOUBLE_EQ(source->time(), before);
    s.audio->Pause(false);
    // The clip had used 3 of its 6 frames before the pause. The 30 paused frames must not count,
    // so the remaining 3 and one to spare finish it.
    s.engine->RunFrames(4);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSource, CopiesGetTheirOwnVoiceAndDestroyedSourcesFreeTheirs) {
    AudioScene s;
    GameObject* templ = s.scene->CreateGameObject("Template");
    auto* original = templ->AddComponent<AudioSource>();
    original->clip = SineClip("tick", 880, 0.5);
    original->outputGroup = AudioMixer::kEffects;
    original->Play();
    // The copy is made while the original plays, so a voice id copied along with the fields would
    // show up as a playing copy.
    GameObject* copyObject = Instantiate(*templ);
    auto* copy = copyObject->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip, original->clip);
    EXPECT_EQ(copy->outputGroup, AudioMixer::kEffects);
    EXPECT_FALSE(copy->isPlaying()) << "the copy does not share the original's voice";
    copy->Play();
    EXPECT_NE(copy->voiceId(), original->voiceId());
    EXPECT_EQ(Simulated(s.audio).voiceCount(), 2u);
    Destroy(copyObject);
    // Destroy waits for the end of the frame, so the voice is freed only after this step. The 0.5
    // s clip spans 30 frames, which keeps the original playing meanwhile.
    s.engine->RunFrame();
    EXPECT_EQ(Simulated(s.audio).voiceCount(), 1u);
    EXPECT_TRUE(original->isPlaying());
}

TEST(AudioSource, EmptyClipAndDisabledSourceStaySilent) {
    AudioScene s;
    GameObject* go = s.scene->CreateGameObject("Voice");
    auto* source = go->AddComponent<AudioSource>();
    source->Play();  // no clip
    EXPECT_FALSE(source->isPlaying());
    // A clip with no samples is a separate case from the null clip above, and Play has to turn
    // down both.
    source->clip = std::make_shared<AudioClip>("broken", std::vector<std::int16_t>{}, 1, 44100);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->clip = SineClip("ok", 440, 1);
    source->Play();
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "deactivating a source stops it";
}

TEST(AudioSource, WithoutAnAudioServiceEveryPlayIsSilent) {
    // Built by hand because AudioScene would add an audio service.
    Engine engine(std::make_unique<ManualClock>());
    engine.scenes().Register(0, "Test", [](Scene&) {});
    engine.BuildSceneNow(0);
    auto* source =
        engine.scenes().activeScene()->CreateGameObject("Voice")->AddComponent<AudioSource>();
    source->clip = SineClip("beep", 440, 0.1);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioService, DeviceServiceRunsSilentWithoutASoundCard) {
    LogCapture log;
    auto service = AudioService::CreateForDevice();
    if (service->backend().audible()) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(service->backend().Name(), "simulated");
    EXPECT_TRUE(log.Contains("No sound device could be opened"));
    LogCapture again;
    auto second = AudioService::CreateForDevice();
    EXPECT_FALSE(again.Contains("No sound device")) << "said once per run";
}

TEST(AudioService, VolumesFollowTheMixerEveryFrame) {
    AudioScene s;
    auto* music = s.scene->CreateGameObject("Music")->AddComponent<AudioSource>();
    music->clip = SineClip("tune", 330, 5);
    music->outputGroup = AudioMixer::kMusic;
    music->volume = 0.5f;
    music->Play();
    s.engine->RunFrame();
    // The pointer is kept and read again after later frames, so the voice must stay alive. The 5 s
    // clip sees to that.
    const VoiceSettings* settings = Simulated(s.audio).Settings(music->voiceId());
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->gain, 0.5f);
    s.audio->mixer().TransitionTo("MusicOff", 0);
    music->pitch = 1.5f;
    s.engine->RunFrame();
    EXPECT_FLOAT_EQ(settings->gain, 0);
    EXPECT_FLOAT_EQ(settings->pitch, 1.5f);
    // Muting in the same step as the return to AllOn means the zero gain below can come only from
    // the mute, not from the mixer.
    music->mute = true;
    s.audio->mixer().TransitionTo("AllOn", 0);
    s.engine->RunFrame();
    EXPECT_FLOAT_EQ(settings->gain, 0);
}
