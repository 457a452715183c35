/*
 * Tests AudioMixer, where a snapshot sets volumes for groups, TransitionTo heads for it, Update
 * moves the blend on and EffectiveGain multiplies a group's volume by those above it. The loading
 * tests feed in layouts with faults and expect the default mixer together with a logged reason,
 * which LogCapture collects.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"

using namespace engine;

TEST(AudioMixer, DefaultSnapshotsSilenceTheirGroups) {
    AudioMixer mixer = AudioMixer::Default();
    struct Case {
        const char* snapshot;
        float effects, music;
    };
    for (Case c : {Case{"AllOn", 1, 1}, Case{"AllOff", 0, 0}, Case{"SoundOff", 0, 1},
                   Case{"MusicOff", 1, 0}}) {
        SCOPED_TRACE(c.snapshot);
        // A duration of 0 applies the snapshot at once, with no Update needed before the volumes
        // are read.
        ASSERT_TRUE(mixer.TransitionTo(c.snapshot, 0));
        EXPECT_EQ(mixer.currentSnapshot(), c.snapshot);
        EXPECT_FLOAT_EQ(mixer.EffectiveGain(AudioMixer::kEffects), c.effects);
        EXPECT_FLOAT_EQ(mixer.EffectiveGain(AudioMixer::kMusic), c.music);
        // The master stays at 1 even in "AllOff", so the silence comes from the groups below it.
        EXPECT_FLOAT_EQ(mixer.EffectiveGain(AudioMixer::kMaster), 1);
    }
}

TEST(AudioMixer, TransitionBlendsOverRealTimeAndCanBeRetargeted) {
    AudioMixer mixer = AudioMixer::Default();
    mixer.TransitionTo("AllOff", 5);
    // Half of the 5 seconds has passed, so the volume is half way from 1 to 0.
    mixer.Update(2.5f);
    EXPECT_TRUE(mixer.transitioning());
    EXPECT_FLOAT_EQ(mixer.GroupVolume(AudioMixer::kEffects), 0.5f);
    // Back to the player's mix from half way: the blend starts where the volumes are.
    mixer.TransitionTo("MusicOff", 2);
    // One of 2 seconds from 0.5: effects head for 1 and reach 0.75, music heads for 0 and reaches
    // 0.25.
    mixer.Update(1);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(AudioMixer::kEffects), 0.75f);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(AudioMixer::kMusic), 0.25f);
    // 2.5 seconds in all overshoot the 2 second blend; the volumes must stop at their targets.
    mixer.Update(1.5f);
    EXPECT_FALSE(mixer.transitioning());
    EXPECT_FLOAT_EQ(mixer.GroupVolume(AudioMixer::kEffects), 1);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(AudioMixer::kMusic), 0);
}

TEST(AudioMixer, GainMultipliesDownTheGroupTreeAndUnknownNamesAreSafe) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.AddGroup("Master"));
    ASSERT_TRUE(mixer.AddGroup("Effects", "Master"));
    ASSERT_TRUE(mixer.AddGroup("Balls", "Effects"));
    // A name already in use and a parent that doesn't exist are both refused, so parents have to
    // be added before their children.
    EXPECT_FALSE(mixer.AddGroup("Balls", "Master"));
    EXPECT_FALSE(mixer.AddGroup("Orphan", "Nowhere"));
    mixer.AddSnapshot("Quiet", {{"Master", 0.5f}, {"Effects", 0.5f}});
    mixer.TransitionTo("Quiet", 0);
    // "Balls" is not in the snapshot and keeps 1, so its gain is 1 * 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(mixer.EffectiveGain("Balls"), 0.25f);
    EXPECT_FLOAT_EQ(mixer.EffectiveGain("NoSuchGroup"), 0.5f) << "routes to the master";
    LogCapture log;
    EXPECT_FALSE(mixer.TransitionTo("Loud", 1));
    EXPECT_TRUE(log.Contains("no snapshot 'Loud'"));
    // The failed request must leave the current snapshot in place.
    EXPECT_EQ(mixer.currentSnapshot(), "Quiet");
}

TEST(AudioMixer, ReadsItsLayoutFromDataAndFallsBackOnBadData) {
    auto good = nlohmann::json::parse(R"({
        "groups": [{"name": "Master"}, {"name": "Effects", "parent": "Master"},
                   {"name": "Music", "parent": "Master"}],
        "snapshots": [{"name": "Half", "volumes": {"Music": 0.5}}],
        "startSnapshot": "Half"})");
    AudioMixer mixer = AudioMixer::FromJson(good, "test");
    EXPECT_FLOAT_EQ(mixer.EffectiveGain("Music"), 0.5f);
    // The snapshot doesn't mention "Effects", so it stays at full volume.
    EXPECT_FLOAT_EQ(mixer.EffectiveGain("Effects"), 1);

    // Every text parses as JSON, so what fails is the layout: no object at the top, no groups, an
    // unknown parent, an unknown group in a snapshot, a volume given as text and an unknown start
    // snapshot.
    const char* bad[] = {
        R"([1, 2])",
        R"({"groups": []})",
        R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Nope"}]})",
        R"({"groups": [{"name": "Master"}], "snapshots": [{"name": "X", "volumes": {"Y": 1}}]})",
        R"({"groups": [{"name": "Master"}], "snapshots": [{"name": "X", "volumes": {"Master": "loud"}}]})",
        R"({"groups": [{"name": "Master"}], "startSnapshot": "Missing"})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        LogCapture log;
        AudioMixer fallback = AudioMixer::FromJson(nlohmann::json::parse(text), "mixer.json");
        // None of the texts defines "AllOff", so finding it shows that the default mixer was
        // returned.
        EXPECT_TRUE(fallback.HasSnapshot("AllOff"));
        EXPECT_TRUE(log.Contains("using the default mixer"));
    }
    LogCapture log;
    // A file that can't be opened also ends in the default mixer, with its path in the log.
    AudioMixer missing = AudioMixer::LoadFile("/nonexistent/mixer.json");
    EXPECT_TRUE(missing.HasGroup(AudioMixer::kMusic));
    EXPECT_TRUE(log.Contains("/nonexistent/mixer.json"));
}

// Fields of the wrong type used to throw out of the loader and end the game at start.
TEST(AudioMixer, WrongTypedFieldsFallBackNamingTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // The field is given as a path with indexes from 0, so "groups[1].parent" is the second
    // group's. 1e39 fits a double but not a float, so it counts as a wrong value too.
    const Case cases[] = {
        {R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": 5}]})", "groups[1].parent"},
        {R"({"groups": [{"name": "Master"}], "startSnapshot": 5})", "startSnapshot"},
        {R"({"groups": [{"name": 7}]})", "groups[0].name"},
        {R"({"groups": {"name": "Master"}})", "groups"},
        {R"({"groups": [{"name": "Master"}], "snapshots": [{"name": "X", "volumes": {"Master": 1e39}}]})",
         "snapshots[0].volumes.Master"},
        {R"({"groups": [{"name": "Master"}], "snapshots": {"name": "X"}})", "snapshots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        AudioMixer fallback = AudioMixer::FromJson(nlohmann::json::parse(c.text), "mixer.json");
        EXPECT_TRUE(fallback.HasSnapshot("AllOff"));
        EXPECT_TRUE(log.Contains(std::string("mixer.json: ") + c.field)) << log.lines.at(0).text;
    }
}
