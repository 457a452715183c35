/*
 * Checks that the local analytics client writes its calls to a file as JSON lines, is found as the
 * engine's analytics service, and adds to an existing record instead of replacing it.
 */
#include <gtest/gtest.h>

#include "RecordFile.h"
#include "engine/core/Engine.h"
#include "engine/services/LocalAnalyticsClient.h"

using namespace engine;
using namespace engine::services;
using namespace engine::services::testing;

TEST(LocalAnalyticsClient, RecordsInitializeAndDesignEvents) {
    TempFolder folder;
    Engine engine(std::make_unique<ManualClock>());
    auto* client =
        engine.AddService(std::make_unique<LocalAnalyticsClient>(folder.File("analytics.jsonl")));
    EXPECT_EQ(&Engine::FindOrFallback<AnalyticsClient>(), client);

    client->Initialize();
    client->NewDesignEvent("D1-level", 12.0f);

    auto entries = ReadRecord(folder.File("analytics.jsonl"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["call"], "Initialize");
    EXPECT_EQ(entries[1]["call"], "NewDesignEvent");
    EXPECT_EQ(entries[1]["eventName"], "D1-level");
    EXPECT_FLOAT_EQ(entries[1]["value"].get<float>(), 12.0f);
    // The design event came after Initialize, and its line records that state.
    EXPECT_EQ(entries[1]["initialized"], true);
}

TEST(LocalAnalyticsClient, AppendsToTheRecordOfEarlierRuns) {
    TempFolder folder;
    // The client is a temporary that is gone at the end of the statement, so the next line acts as
    // a second run opening the same file.
    LocalAnalyticsClient{folder.File("analytics.jsonl")}.Initialize();
    LocalAnalyticsClient{folder.File("analytics.jsonl")}.Initialize();
    EXPECT_EQ(ReadRecord(folder.File("analytics.jsonl")).size(), 2u);
}
