/*
 * Runs a local publisher SDK on an engine with a manual clock and checks that callbacks wait for a
 * later frame and that calls end up as JSON lines. The fixture hands the SDK to the engine as a
 * service and points its record at a temporary folder. A test then calls the SDK, runs frames to
 * let callbacks arrive, and reads the record from disk or from the lines kept in memory. The last
 * tests build their own engine, use none, or drive the recorder directly to fill its file.
 */
#include <gtest/gtest.h>

#include "RecordFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/CallRecorder.h"
#include "engine/services/LocalPublisherSdk.h"

#include <filesystem>

using namespace engine;
using namespace engine::services;
using namespace engine::services::testing;

namespace {

struct LocalPublisherSdkTest : ::testing::Test {
    void SetUp() override {
        engine = std::make_unique<Engine>(std::make_unique<ManualClock>());
        sdk = engine->AddService(std::make_unique<LocalPublisherSdk>(folder.File("sdk.jsonl")));
    }
    // Declared before the engine so that it is destroyed after it: the SDK is gone before the
    // folder with its record is removed.
    TempFolder folder;
    std::unique_ptr<Engine> engine;
    // Borrowed: AddService took the unique_ptr, so this is good only as long as the engine lives.
    LocalPublisherSdk* sdk = nullptr;
};

}  // namespace

TEST_F(LocalPublisherSdkTest, ReadyArrivesOnALaterFrameOnlyOnce) {
    // This frame makes the count 1, so Ready, due one frame after Initialize, is expected on frame
    // 2, the first of the five run below. The other four would show a repeat.
    engine->RunFrame();
    std::vector<int> heardOnFrame;
    sdk->AddReadyListener([&] { heardOnFrame.push_back(Time::frameCount()); });
    sdk->Initialize({});
    EXPECT_FALSE(sdk->isReady()) << "never ready inside the call that initialises it";
    EXPECT_TRUE(heardOnFrame.empty());

    engine->RunFrames(5);
    EXPECT_TRUE(sdk->isReady());
    EXPECT_EQ(heardOnFrame, std::vector<int>{2});

    // A listener added after the fact hears it too, on the frame after it subscribed.
    int late = 0;
    sdk->AddReadyListener([&] { ++late; });
    EXPECT_EQ(late, 0);
    engine->RunFrames(3);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(heardOnFrame.size(), 1u);
}

TEST_F(LocalPublisherSdkTest, NotReadyWithoutInitialize) {
    bool heard = false;
    sdk->AddReadyListener([&] { heard = true; });
    engine->RunFrames(10);
    EXPECT_FALSE(heard);
    EXPECT_FALSE(sdk->isReady());
}

TEST_F(LocalPublisherSdkTest, SecondInitializeIsIgnoredWithAWarning) {
    LogCapture log;
    int heard = 0;
    sdk->AddReadyListener([&] { ++heard; });
    sdk->Initialize({});
    sdk->Initialize({});
    engine->RunFrames(3);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(log.Count("already initialised"), 1);
}

TEST_F(LocalPublisherSdkTest, EveryCallIsOneJsonLineInTheRecordFile) {
    sdk->AddReadyListener([] {});
    sdk->Initialize({{"appKey", "local"}});
    engine->RunFrame();
    sdk->LevelStarted(PublisherSdk::LevelType::Regular, 3, nullptr, "");
    sdk->LevelCompleted(PublisherSdk::LevelType::Regular, 3, nullptr, "");
    // The level is above 2147483647, too big for a signed 32-bit integer, and the byte 0xff cannot
    // occur in UTF-8, yet the line written must still parse.
    sdk->LevelFailed(PublisherSdk::LevelType::Regular, 4000000000LL, nullptr, "bad\xff text");

    auto entries = ReadRecord(sdk->recorder().filePath());
    // One listener, one Initialize, the Ready callback delivered by RunFrame, and three level
    // calls make six.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0]["call"], "AddReadyListener");
    EXPECT_EQ(entries[1]["call"], "Initialize");
    EXPECT_EQ(entries[1]["parameters"]["appKey"], "local");
    EXPECT_EQ(entries[2]["callback"], "Ready");
    EXPECT_EQ(entries[3]["call"], "LevelStarted");
    EXPECT_EQ(entries[3]["levelType"], "Regular");
    EXPECT_EQ(entries[3]["level"], 3);
    EXPECT_EQ(entries[3]["customText"], "");
    EXPECT_EQ(entries[3]["sdkReady"], true);
    EXPECT_EQ(entries[4]["call"], "LevelCompleted");
    EXPECT_EQ(entries[5]["call"], "LevelFailed");
    EXPECT_EQ(entries[5]["level"], 4000000000LL) << "the level travels as a 64-bit number";
    for (const auto& entry : entries) {
        EXPECT_TRUE(entry.contains("time") && entry.contains("frame") &&
                    entry.contains("gameTime"));
    }
    // ordered_json keeps keys in the order they were written, so begin() is the first key on the
    // line.
    EXPECT_EQ(entries[0].begin().key(), "time") << "the when comes first on every line";
    EXPECT_EQ(sdk->recorder().lines().size(), 6u);
}

TEST_F(LocalPublisherSdkTest, CompletionCallbackRunsOnALaterFrame) {
    int completed = 0;
    sdk->LevelStarted(
        PublisherSdk::LevelType::Regular, 1, [&] { ++completed; }, "");
    EXPECT_EQ(completed, 0);
    engine->RunFrames(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(LocalPublisherSdkTest, UnwritableRecordWarnsOnceAndKeepsTheLinesInMemory) {
    LogCapture log;
    LocalPublisherSdk blocked(folder.File("sdk.jsonl") + "/no/such/place.jsonl");
    // The record path runs through sdk.jsonl as if it were a folder. Creating a plain file of that
    // name before the first call makes the write fail.
    std::ofstream(folder.File("sdk.jsonl")) << "a file where a folder would be";
    blocked.LevelStarted(PublisherSdk::LevelType::Regular, 1, nullptr, "");
    blocked.LevelStarted(PublisherSdk::LevelType::Regular, 2, nullptr, "");
    EXPECT_EQ(log.Count("Could not write the service call record"), 1);
    EXPECT_EQ(blocked.recorder().lines().size(), 2u);
}

TEST(PublisherSdkInstance, IsTheEngineServiceWhenThereIsOne) {
    Engine engine(std::make_unique<ManualClock>());
    auto* sdk = engine.AddService(std::make_unique<LocalPublisherSdk>());
    EXPECT_EQ(&Engine::FindOrFallback<PublisherSdk>(), sdk);
}

TEST(PublisherSdkInstance, FallsBackToAnInMemorySdk) {
    PublisherSdk& fallback = Engine::FindOrFallback<PublisherSdk>();
    auto* local = dynamic_cast<LocalPublisherSdk*>(&fallback);
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->recorder().filePath().empty());
    fallback.LevelStarted(PublisherSdk::LevelType::Regular, 1, nullptr, "");
    EXPECT_FALSE(local->recorder().lines().empty());
}

// A long play never fills the disk: the record turns over at its size limit and keeps only the
// file before.
TEST(CallRecorderTest, TheRecordFileTurnsOverAtItsSizeLimit) {
    TempFolder folder;
    const std::string path = folder.File("calls.jsonl");
    CallRecorder recorder(path);
    recorder.maxFileBytes = 4096;
    // The two fields alone need over 30 bytes a line, so 500 lines pass 15000 bytes against a
    // limit of 4096. The file turns over several times, and a second backup would have had its
    // chance to appear.
    for (int i = 0; i < 500; ++i)
        recorder.Record({{"call", "LevelStarted"}, {"level", i}});
    EXPECT_LE(std::filesystem::file_size(path), 4096u);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), 4096u);
    // The file before must be nearly full, which rules out turning over after a few lines.
    EXPECT_GT(std::filesystem::file_size(path + ".1"), 3000u);
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    auto entries = ReadRecord(path);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back()["level"], 499) << "the newest calls are in the live file";
}
