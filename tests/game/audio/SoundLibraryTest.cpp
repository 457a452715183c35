/*
 * Loads sound effects from JSON files, first from the shipped content and then from folders of
 * deliberately broken files written by the tests. Shipped effects must load without a single log
 * line. A broken one must still come back as a usable effect without clips, with a logged message
 * that names the problem, so callers need no null check. One test also builds the real manager and
 * music source from the library and checks which mixer group each plays on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/platform/Paths.h"
#include "game/audio/AudioSetup.h"
#include "game/audio/SoundLibrary.h"
#include "tests/game/audio/AudioFixture.h"

using namespace game;

// The shipped effects: each loads with its kind and clips from the content folder.
TEST(SoundLibrary, ShippedEffectsLoadWithTheirClips) {
    SoundLibrary library;
    // Opened before the first load, so one check further down covers the loading of all the
    // effects.
    engine::LogCapture log;
    for (const char* name : {"shot", "squeeze_in", "wall_bounce", "ball_clear", "pipe_collect",
                             "level_start", "icon_count", "level_won", "level_lost"}) {
        SCOPED_TRACE(name);
        auto effect = library.OneShot(name);
        ASSERT_FALSE(effect->clips.empty());
        for (const auto& clip : effect->clips) {
            EXPECT_GT(clip->length(), 0.03);
            EXPECT_LT(clip->length(), 1.5);
        }
        EXPECT_LE(effect->maxVolume, 1);
    }
    auto music = library.Looping("music");
    ASSERT_EQ(music->clips.size(), 1u);
    EXPECT_GT(music->clips[0]->length(), 5);
    EXPECT_EQ(library.Effect("ball_clear")->playOrder, SoundEffect::PlayOrder::InOrder);
    EXPECT_EQ(library.Effect("ball_clear")->clips.size(), 6u);
    EXPECT_TRUE(library.Effect("shot")->overridePitch) << "the shot's pitch follows the aim";
    // Compares pointers: the second request must return the same object, so a change made to an
    // effect is seen by each of its users.
    EXPECT_EQ(library.Effect("shot"), library.Effect("shot")) << "loaded once, shared";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
    engine::AudioMixer mixer = library.Mixer();
    for (const char* snapshot : {"AllOn", "AllOff", "SoundOff", "MusicOff"})
        EXPECT_TRUE(mixer.HasSnapshot(snapshot)) << snapshot;
}

TEST(SoundLibrary, BrokenAssetsLogAndStaySilent) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "ballfall_sound_library";
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so each file is complete before the
    // library reads it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    };
    write("garbled.json", "{ not json");
    write("kindless.json", R"({"kind": "Chirp", "clips": []})");
    // Tries both ways out of the folder: climbing with .. and an absolute path.
    write("escape.json", R"({"clips": ["../../etc/passwd", "/etc/hosts"]})");
    write("loud.json", R"({"clips": [], "maxVolume": 7, "minPitch": "high"})");
    SoundLibrary library(dir.string());
    struct Case {
        const char* name;
        const char* logged;
    };
    // No file is written for "missing" or "../outside"; the second is refused for its name.
    for (Case c :
         {Case{"garbled", "garbled.json: malformed JSON"}, Case{"missing", "no such file"},
          Case{"kindless", "unknown kind 'Chirp'"}, Case{"escape", "leaves the sounds folder"},
          Case{"loud", "loud.json: maxVolume: 7.000000 is outside"},
          Case{"../outside", "bad effect name"}}) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so a message from an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        auto effect = library.Effect(c.name);
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effect->clips.empty());
        EXPECT_TRUE(log.Contains(c.logged));
    }
    // The refused 7 leaves the volume at 1, so a bad number cannot make an effect louder than
    // full.
    EXPECT_FLOAT_EQ(library.Effect("loud")->maxVolume, 1);
    engine::LogCapture log;
    // Asking for the wrong kind also returns an empty effect instead of null.
    auto wrongKind = library.Looping("garbled");
    EXPECT_TRUE(log.Contains("is not a looping effect"));
    EXPECT_TRUE(wrongKind->clips.empty());
}

// Runs on a headless audio service. The test makes its own manager from the library, as that
// building step is what it checks.
struct AuthoredAudio : game::testing::AudioFixture {
    void SetUp() override { Build(engine::AudioService::CreateHeadless(), false); }
};

TEST_F(AuthoredAudio, BuiltManagerPlaysTheBallClearAndMusicLoopsOnTheMusicGroup) {
    SoundLibrary sounds;
    AudioManager* built = BuildAudioManager(managers, sounds);
    // Called by hand, before the first play.
    built->SetupManager();
    built->PlayBallClearSFX();
    ASSERT_EQ(built->audioSources.size(), 1u);
    engine::AudioSource* source = built->audioSources[0].Get();
    EXPECT_TRUE(source->isPlaying());
    // Asks only whether the clip belongs to the effect, so the test does not depend on where its
    // play order starts.
    EXPECT_TRUE(sounds.Effect("ball_clear")->Contains(source->clip));
    EXPECT_EQ(source->outputGroup, engine::AudioMixer::kEffects);

    engine::AudioSource* music = BuildMusicSource(scene->CreateGameObject("Settings"), sounds);
    // At sixty frames a second this is two seconds, less than the music's length of over five, so
    // still playing does not prove that it loops; the flag is checked as well.
    engine->RunFrames(120);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->outputGroup, engine::AudioMixer::kMusic);
}

// Wrong-typed fields and folders where files belong used to throw out of the loader; now each
// is one error naming the file and the field, and the effect plays on with the default.
TEST(SoundLibrary, WrongTypesAndFoldersAreReportedNotFatal) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "ballfall_sound_types";
    // Clears what an interrupted run may have left, so the folder holds just the entries made
    // here.
    fs::remove_all(dir);
    // Folders with the names of files: opening by name finds something, but it cannot be read as
    // JSON or as a clip.
    fs::create_directories(dir / "folder.json");
    fs::create_directories(dir / "clips" / "folder.wav");
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    };
    write("kind.json", R"({"kind": 5})");
    write("order.json", R"({"playOrder": 1})");
    write("pitch.json", R"({"overridePitch": "yes"})");
    // 1e39 is valid JSON and fits a double, but is beyond the largest float, about 3.4e38.
    write("volume.json", R"({"minVolume": 1e39})");
    write("clips.json", R"({"clips": "clips/shot.wav"})");
    write("clip_entry.json", R"({"clips": [3]})");
    write("wav_folder.json", R"({"clips": ["clips/folder.wav"]})");
    // The brackets balance, so depth is the only thing to complain of. Without a limit, a parser
    // that recurses per level could run out of stack here.
    write("deep.json", "{\"clips\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    SoundLibrary library(dir.string());
    struct Case {
        const char* name;
        const char* logged;
    };
    for (Case c : {Case{"kind", "kind.json: kind: must be a text, found 5"},
                   Case{"order", "order.json: playOrder: must be a text, found 1"},
                   Case{"pitch", "pitch.json: overridePitch: must be true or false, found \"yes\""},
                   Case{"volume", "volume.json: minVolume: must be a number"},
                   Case{"clips", "clips.json: clips: must be a list"},
                   Case{"clip_entry", "clip_entry.json: clips[0]: must be a file name, found 3"},
                   Case{"wav_folder", "folder.wav: is a folder, not a file"},
                   Case{"folder", "folder.json: is a folder, not a file"},
                   Case{"deep", "deep.json: nested deeper than 64 levels"}}) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        auto effect = library.Effect(c.name);
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effect->clips.empty());
        // On failure this prints the first logged line, or nothing if the log is empty.
        EXPECT_TRUE(log.Contains(c.logged)) << (log.lines.empty() ? "" : log.lines[0].text);
    }
    // A rejected field keeps its default: false for the override and 1 for the volume.
    EXPECT_FALSE(library.Effect("pitch")->overridePitch);
    EXPECT_FLOAT_EQ(library.Effect("volume")->minVolume, 1);
    fs::remove_all(dir);
}
