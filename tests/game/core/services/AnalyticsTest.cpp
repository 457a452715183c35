/*
 * Runs the analytics manager inside a small engine and checks what it leaves behind in the
 * preference store, the log and the calls recorded by the local analytics client. Each fixture
 * test calls Launch, which adds the manager and runs one frame; that frame does the first day
 * update. A test then moves `now` or edits the stored numbers and calls the manager directly.
 * Preferences that the first update must see have to be set before Launch. Log counts and recorded
 * events add up over a whole test, so the expected totals include what Launch produced.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/services/LocalAnalyticsClient.h"
#include "game/core/ZavAnalyticsManager.h"

using namespace game;
using game::LocalDateTime;

namespace {

// The late hour matters. The next-day test moves to 00:00 on 28 February, only two and a half
// hours later, and still expects day 1, so days are counted by calendar date and not by 24-hour
// periods since the install.
constexpr LocalDateTime kInstall{2024, 2, 27, 21, 30, 0};  // day 1945, just before a leap day

// A device on a clock the test moves by hand, with a real in-memory store and a real local
// analytics client.
struct AnalyticsTest : ::testing::Test {
    void SetUp() override {
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
        prefs = engine->AddService(std::make_unique<engine::Preferences>());
        analytics = engine->AddService(std::make_unique<engine::services::LocalAnalyticsClient>());
        // The scene is empty on purpose: Launch needs an active scene to create its object in,
        // while the test must be able to fill the store before the manager exists.
        engine->scenes().Register(1, "Game", [](engine::Scene&) {});
        engine->BuildSceneNow(1);
    }

    // Puts the manager in the scene and runs its first frame.
    ZavAnalyticsManager* Launch() {
        auto* go = engine->scenes().activeScene()->CreateGameObject("Analytics");
        auto* manager = go->AddComponent<ZavAnalyticsManager>();
        // The lambda reads the fixture's `now` at each call, so a later change to `now` takes
        // effect without setting the clock again. It has to be in place before RunFrame, because
        // the first frame already works out the day.
        manager->localNow = [this] { return now; };
        engine->RunFrame();
        return manager;
    }

    // The design events the analytics client was sent, as "name=value".
    std::vector<std::string> DesignEvents() const {
        // The whole recording is parsed again on each call, so the result holds the events since
        // the start of the test. To see what one step sent, compare the lists from before and
        // after it.
        std::vector<std::string> events;
        for (const auto& line : analytics->recorder().lines()) {
            auto entry = nlohmann::json::parse(line);
            // Other calls are skipped before the name and value are read: a missing member would
            // come back as null, and converting null to a string or a number throws.
            if (entry["call"] == "NewDesignEvent")
                events.push_back(entry["eventName"].get<std::string>() + "=" +
                                 std::to_string(entry["value"].get<int>()));
        }
        return events;
    }

    LocalDateTime now = kInstall;
    // The engine owns both services; `prefs` and `analytics` below only borrow them and are valid
    // as long as it lives.
    std::unique_ptr<engine::Engine> engine;
    engine::Preferences* prefs = nullptr;
    engine::services::LocalAnalyticsClient* analytics = nullptr;
    // Built with the fixture, before SetUp runs, so it also holds the lines logged during Launch.
    engine::LogCapture log;
};

// Carries surplus days into the following months. For 5 days, 27 + 5 = 32 is more than February's
// 29, which gives 3 March; for 30 days, 57 - 29 gives 28 March. The year is never advanced, so
// `days` must not go past 308, which is 31 December.
LocalDateTime DaysAfterInstall(int days, int hour = 9) {
    // kInstall is 27 February 2024; 2024 is a leap year.
    static constexpr int kMonthLengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    LocalDateTime when{2024, 2, 27 + days, hour, 0, 0};
    while (when.day > kMonthLengths[when.month - 1]) {
        when.day -= kMonthLengths[when.month - 1];
        ++when.month;
    }
    return when;
}

}  // namespace

// The two cases before the starting date fix the rounding. 30 October 23:00 is one hour early,
// about -0.04 days, and gives 0; 29 October 12:00 is 36 hours early, -1.5 days, and gives -1.
// Rounding down would give -1 and -2 instead.
TEST(AnalyticsDayNumber, CountsWholeLocalDaysFrom31October2018) {
    struct Case {
        LocalDateTime when;
        int day;
    };
    const Case cases[] = {
        {{2018, 10, 31, 0, 0, 0}, 0},     {{2018, 10, 31, 23, 59, 59}, 0},
        {{2018, 11, 1, 0, 0, 0}, 1},      {{2018, 12, 31, 12, 0, 0}, 61},
        {{2019, 10, 31, 0, 0, 0}, 365},   {{2020, 3, 1, 0, 0, 0}, 487},   // across 29 Feb 2020
        {{2024, 2, 27, 21, 30, 0}, 1945}, {{2018, 10, 30, 23, 0, 0}, 0},  // truncated toward 0
        {{2018, 10, 29, 12, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.when.year) + "-" + std::to_string(c.when.month) + "-" +
                     std::to_string(c.when.day) + " " + std::to_string(c.when.hour));
        EXPECT_EQ(ZavAnalyticsManager::DayNumber(c.when), c.day);
    }
    // Uses the real clock, so it needs a machine whose date is later than 27 February 2024.
    EXPECT_GT(ZavAnalyticsManager::DayNumber(LocalDateTime::Now()), 1945);
}

TEST_F(AnalyticsTest, FirstRunRecordsTheInstallAndSendsNothing) {
    ZavAnalyticsManager* manager = Launch();
    EXPECT_EQ(ZavAnalyticsManager::instance.Get(), manager);
    EXPECT_TRUE(analytics->initialized());
    EXPECT_EQ(prefs->GetInt("installDay"), 1945);
    EXPECT_EQ(prefs->GetInt("lastDay"), 1945);
    EXPECT_EQ(prefs->GetString("first_app_version"), engine::AppInfo::version());
    EXPECT_EQ(manager->day, 0);
    EXPECT_EQ(manager->GetCurrentDay(), 0);
    // The logged level is the stored score plus one, so an empty store gives level 1.
    EXPECT_EQ(log.Count("day:0 level:1"), 1);
    EXPECT_EQ(log.Count("NewDay:"), 0);
    EXPECT_TRUE(DesignEvents().empty());
}

// Score 4 is reported as level 5, both in the log and as the event's value. The score is set after
// Launch, so the update must read it from the store again.
TEST_F(AnalyticsTest, NextDaySendsTheDayOneEventOnce) {
    ZavAnalyticsManager* manager = Launch();
    prefs->SetInt("score", 4);
    now = DaysAfterInstall(1, 0);  // just after midnight
    manager->UpdateCurrentDay(true);
    EXPECT_EQ(manager->day, 1);
    EXPECT_EQ(prefs->GetInt("lastDay"), 1946);
    EXPECT_EQ(prefs->GetInt("installDay"), 1945) << "the install day never moves by itself";
    EXPECT_EQ(log.Count("day:1 level:5"), 1);
    EXPECT_EQ(log.Count("NewDay:1"), 1);
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"D1-level=5"});

    // Nearly a day later by the clock, but the day number is still 1946 and equals the stored
    // lastDay. The day line is logged again, while the new-day line and the event are not.
    now.hour = 23;
    manager->UpdateCurrentDay(false);
    EXPECT_EQ(log.Count("day:1 level:5"), 2);
    EXPECT_EQ(log.Count("NewDay:"), 1);
    EXPECT_EQ(DesignEvents().size(), 1u) << "a second update on the same day sends nothing";
    EXPECT_EQ(prefs->GetString("first_app_version"), engine::AppInfo::version());
}

TEST_F(AnalyticsTest, OnlyDaysOneTwoThreeAndSevenSendAnEvent) {
    struct Case {
        int day;
        const char* event;
    };
    const Case cases[] = {{1, "D1-level=3"}, {2, "D2-level=3"}, {3, "D3-level=3"},
                          {4, nullptr},      {5, nullptr},      {6, nullptr},
                          {7, "D7-level=3"}, {8, nullptr},      {30, nullptr}};
    ZavAnalyticsManager* manager = Launch();
    prefs->SetInt("score", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        const auto before = DesignEvents();
        now = DaysAfterInstall(c.day);
        // Keeps each case a step of one day, even the jump from day 8 to day 30. For day 2 it
        // stores 1945 + 2 - 1 = 1946.
        prefs->SetInt("lastDay", ZavAnalyticsManager::DayNumber(now) - 1);  // seen yesterday
        manager->UpdateCurrentDay(true);
        EXPECT_EQ(manager->day, c.day);
        // Count matches part of a line, so "NewDay:3" would also match "NewDay:30". The check
        // holds because day 3 comes before day 30 in the table; keep that order when adding cases.
        EXPECT_EQ(log.Count("NewDay:" + std::to_string(c.day)), 1);
        auto after = DesignEvents();
        if (c.event) {
            // ASSERT rather than EXPECT, so that back() is not called on an empty list when no
            // event was sent.
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.back(), c.event);
        } else {
            EXPECT_EQ(after.size(), before.size());
        }
    }
}

// A gap gives a single new-day line, for the day reached. The days between are not replayed, and
// day 5 has no event of its own.
TEST_F(AnalyticsTest, ADayMissedIsNotMadeUpLater) {
    ZavAnalyticsManager* manager = Launch();
    now = DaysAfterInstall(5);  // away from day 0 to day 5: no D1, D2 or D3
    manager->UpdateCurrentDay(true);
    EXPECT_EQ(log.Count("NewDay:5"), 1);
    EXPECT_TRUE(DesignEvents().empty());
}

// The win both counts the game and clears the started flag, which is why the second start is
// accepted without the warning.
TEST_F(AnalyticsTest, WinThenStartCountsAGameWithoutAWarning) {
    ZavAnalyticsManager* manager = Launch();
    manager->LevelStart(1);
    manager->LevelCompleted(1);
    manager->LevelStart(2);
    EXPECT_EQ(manager->gameNumber, 1);
    EXPECT_EQ(prefs->GetInt("gameNumber"), 1);
    EXPECT_TRUE(manager->levelStarted);
    EXPECT_EQ(log.Count("level already started?!?"), 0);
    EXPECT_EQ(log.Count("log event: LevelStart 1"), 1);
    EXPECT_EQ(log.Count("log event: LevelCompleted 1"), 1);
    EXPECT_EQ(log.Count("log event: LevelStart 2"), 1);
    EXPECT_EQ(log.Count("day:0 level:1"), 3) << "first frame and each level start";
}

// A loss is neither counted as a game nor clears the started flag. The next start is therefore
// refused: it logs the warning but no second LevelStart line, and the day lines stay at two, from
// the first frame and the first start.
TEST_F(AnalyticsTest, LoseThenStartLogsThatTheLevelAlreadyStarted) {
    ZavAnalyticsManager* manager = Launch();
    manager->LevelStart(1);
    manager->LevelFailed(1);
    EXPECT_TRUE(manager->levelStarted) << "a loss does not end the logged level";
    manager->LevelStart(1);
    EXPECT_EQ(log.Count("level already started?!?"), 1);
    EXPECT_EQ(log.Count("log event: LevelStart 1"), 1);
    EXPECT_EQ(log.Count("day:"), 2) << "the refused start skips its day update";
    EXPECT_EQ(manager->gameNumber, 0);

    // The next win clears the flag again.
    manager->LevelCompleted(1);
    manager->LevelStart(2);
    EXPECT_EQ(log.Count("log event: LevelStart 2"), 1);
}

TEST_F(AnalyticsTest, LevelEndsWithoutAStartAreLoggedAndIgnored) {
    ZavAnalyticsManager* manager = Launch();
    manager->LevelCompleted(3);
    manager->MinigameCompleted(3, 100);
    manager->LevelRestart(5.0f);
    manager->LevelSkipped();
    manager->LevelSkippedToMenu();
    // MinigameCompleted shares its message with LevelCompleted, hence two. The text contains an en
    // dash, written as an escape here, and a plain hyphen would not match.
    EXPECT_EQ(log.Count("LevelCompleted \u2013 but level not started?!?"), 2);
    EXPECT_EQ(log.Count("LevelRestart \u2013 but level not started?!?"), 1);
    EXPECT_EQ(log.Count("LevelSkipped \u2013 but level not started?!?"), 1);
    EXPECT_EQ(log.Count("LevelSkippedToMenu \u2013 but level not started?!?"), 1);
    EXPECT_EQ(manager->gameNumber, 0);
}

TEST_F(AnalyticsTest, RestartAndSkipsCountGamesAsTheyShould) {
    ZavAnalyticsManager* manager = Launch();
    manager->LevelStart(1);
    manager->LevelRestart(-1.0f);  // no time spent: not a game
    manager->LevelRestart(0.0f);
    // A restart is logged whatever its time and leaves the level started, so the skip that follows
    // still has a level to end.
    EXPECT_TRUE(manager->levelStarted);
    manager->LevelSkipped();
    manager->LevelStart(2);
    manager->LevelSkippedToMenu();
    EXPECT_FALSE(manager->levelStarted);
    EXPECT_EQ(log.Count("log event: LevelRestart"), 2);
    EXPECT_EQ(log.Count("log event: LevelSkipped"), 2);  // "LevelSkippedToMenu" contains it too
    EXPECT_EQ(log.Count("log event: LevelSkippedToMenu"), 1);
    EXPECT_EQ(prefs->GetInt("gameNumber"), 2);
}

TEST_F(AnalyticsTest, AdAndVideoCountersAndTheDayShiftPersist) {
    // Stored before Launch so that the first day update has something to load.
    prefs->SetInt("adNumber", 4);
    ZavAnalyticsManager* manager = Launch();
    EXPECT_EQ(manager->adNumber, 4) << "counters are loaded by the day update";
    manager->didShowInterstitialAd();
    manager->didShowRewardedVideo("coins");
    manager->didShowRewardedVideo("lives");
    EXPECT_EQ(prefs->GetInt("adNumber"), 5);
    EXPECT_EQ(prefs->GetInt("rvNumber"), 2);

    // The day is moved by shifting the install day back: 1945 becomes 1944, and 1945 - 1944 gives
    // day 1. lastDay still equals today, so day 1 is reached here without its event.
    manager->IncrementDay();
    EXPECT_EQ(prefs->GetInt("installDay"), 1944);
    EXPECT_EQ(manager->day, 1);
    EXPECT_EQ(manager->GetCurrentDay(), 1);
    EXPECT_TRUE(DesignEvents().empty()) << "still the same calendar day";
}

// Each number sits at the edge where plain int arithmetic would overflow: 1945 - INT_MIN for the
// day, score + 1 for the level, gameNumber + 1 after a win and installDay - 1 in IncrementDay. The
// results are expected to stay at the limit instead of wrapping.
TEST_F(AnalyticsTest, HandEditedNumbersNeitherOverflowNorCrash) {
    prefs->SetInt("installDay", INT_MIN);
    prefs->SetInt("lastDay", INT_MIN);
    prefs->SetInt("score", INT_MAX);
    prefs->SetInt("gameNumber", INT_MAX);
    ZavAnalyticsManager* manager = Launch();
    EXPECT_EQ(manager->day, INT_MAX);
    EXPECT_EQ(log.Count("level:" + std::to_string(INT_MAX)), 1);
    manager->LevelStart(1);
    manager->LevelCompleted(1);
    EXPECT_EQ(prefs->GetInt("gameNumber"), INT_MAX);
    manager->IncrementDay();
    EXPECT_EQ(prefs->GetInt("installDay"), INT_MIN);
}

TEST_F(AnalyticsTest, InstanceIsTheLatestManagerAndClearsWhenItGoes) {
    ZavAnalyticsManager* manager = Launch();
    ASSERT_EQ(ZavAnalyticsManager::instance.Get(), manager);
    engine::Destroy(manager->gameObject());
    // A frame is run so that the destruction has been carried out before `instance` is read. The
    // `manager` pointer must not be used after this.
    engine->RunFrame();
    EXPECT_EQ(ZavAnalyticsManager::instance.Get(), nullptr);
}
