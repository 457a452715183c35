/*
 * Checks the rules ZavPlayerData applies to its numbers and its name: the defaults, the damping
 * and stepping of the success ratio, the limits on level, lives and counters, and what reaches the
 * preference store. The tested state is static, so the fixture resets it and builds a new store
 * before each test. Tests of loading plant values through prefs and then call Init; the others
 * work from the reset state. Many checks compare both the getter and the stored key, since a value
 * can be right in memory and still not be saved.
 */
#include "SpineFixture.h"
#include "engine/core/Debug.h"

#include <algorithm>

using namespace game;
using namespace game::testing;

namespace {
// Adds nothing to SpineFixture; TEST_F takes its suite name from the fixture class, so this type
// groups the tests under PlayerDataTest.
struct PlayerDataTest : SpineFixture {};
}  // namespace

TEST_F(PlayerDataTest, FreshInstallDefaults) {
    ZavPlayerData::Init();
    EXPECT_EQ(ZavPlayerData::level(), 1);
    EXPECT_EQ(ZavPlayerData::levelIndex(), 0);
    EXPECT_EQ(ZavPlayerData::coins(), 0);
    EXPECT_EQ(ZavPlayerData::totalCoinsEverCollected(), 0);
    EXPECT_EQ(ZavPlayerData::score, 0);
    EXPECT_FLOAT_EQ(ZavPlayerData::successRatio(), 0.5f);
    EXPECT_EQ(ZavPlayerData::username(), "You");
}

TEST_F(PlayerDataTest, HighStoredSuccessRatioIsDampedAndSaved) {
    struct Case {
        float stored, loaded;
    } cases[] = {{0.9f, 0.9f * 0.85f}, {0.8f, 0.8f}, {0.81f, 0.81f * 0.85f}, {0.2f, 0.2f}};
    // The cases put the edge at 0.8: that ratio stays, while 0.81 is multiplied by 0.85 and
    // becomes 0.6885. Init runs again for each case, and the reduced ratio must also be written
    // back to the store.
    for (const auto& c : cases) {
        prefs->SetFloat("successRatio", c.stored);
        ZavPlayerData::Init();
        EXPECT_FLOAT_EQ(ZavPlayerData::successRatio(), c.loaded) << c.stored;
        EXPECT_FLOAT_EQ(prefs->GetFloat("successRatio"), c.loaded) << c.stored;
    }
}

TEST_F(PlayerDataTest, SuccessRatioArithmetic) {
    ZavPlayerData::Init();
    ZavPlayerData::LevelWon();
    EXPECT_NEAR(ZavPlayerData::successRatio(), 0.565f, 1e-6);
    EXPECT_EQ(prefs->GetInt("score"), 1);
    // The ratio returns to 0.5 before the next kind of event, so each step is measured from the
    // same point: a win adds 0.065, a failure takes 0.07 and a restart takes 0.04.
    ZavPlayerData::SetSuccessRatio(0.5f);
    ZavPlayerData::LevelFailed();
    EXPECT_NEAR(ZavPlayerData::successRatio(), 0.43f, 1e-6);
    EXPECT_EQ(ZavPlayerData::levelRetries, 1);
    ZavPlayerData::SetSuccessRatio(0.5f);
    ZavPlayerData::RestartLevel();
    EXPECT_NEAR(ZavPlayerData::successRatio(), 0.46f, 1e-6);
    ZavPlayerData::RestartLevel();
    EXPECT_NEAR(ZavPlayerData::successRatio(), 0.46f, 1e-6) << "at most once per level number";
}

TEST_F(PlayerDataTest, ClampsAndCoinTotals) {
    ZavPlayerData::Init();
    int livesEvents = 0, coinEvents = 0;
    ZavPlayerData::ChangeLives.Subscribe([&] { ++livesEvents; });
    ZavPlayerData::ChangeCoins.Subscribe([&] { ++coinEvents; });
    ZavPlayerData::SetLives(-2);
    EXPECT_EQ(ZavPlayerData::lives(), 0);
    EXPECT_EQ(livesEvents, 1);
    for (int bad : {0, -5}) {
        ZavPlayerData::SetLevel(bad);
        EXPECT_EQ(ZavPlayerData::level(), 1);
        EXPECT_EQ(prefs->GetInt("level"), 1);
    }
    ZavPlayerData::SetCoins(100);
    EXPECT_EQ(ZavPlayerData::totalCoinsEverCollected(), 100);
    ZavPlayerData::SetCoins(40);
    EXPECT_EQ(ZavPlayerData::totalCoinsEverCollected(), 100) << "spending adds nothing";
    // The total grows by the rise over the previous coin count, not by the new count: 40 to 70
    // adds 30, so 100 becomes 130.
    ZavPlayerData::SetCoins(70);
    EXPECT_EQ(ZavPlayerData::totalCoinsEverCollected(), 130);
    EXPECT_EQ(prefs->GetInt("total_coins"), 130);
    // The SetCoins calls above may have raised the event too, so the count restarts to isolate
    // LevelUp.
    coinEvents = 0;
    ZavPlayerData::LevelUp();  // nothing collected
    EXPECT_EQ(coinEvents, 1) << "the setter runs even with an unchanged value";
    EXPECT_EQ(ZavPlayerData::level(), 2);
    // The handlers hold references to this test's local counters, so they are removed before those
    // go out of scope.
    ZavPlayerData::ChangeLives.Clear();
    ZavPlayerData::ChangeCoins.Clear();
}

TEST_F(PlayerDataTest, LevelStartResetsLivesCoinsAndFirstLevelRatio) {
    ZavPlayerData::Init();
    // The level is still 1 here, the case in which LevelStart puts the ratio back to 0.5.
    ZavPlayerData::SetSuccessRatio(0.9f);
    ZavPlayerData::SetCollectedCoins(12);
    ZavPlayerData::LevelStart();
    EXPECT_EQ(ZavPlayerData::collectedCoins(), 0);
    EXPECT_EQ(ZavPlayerData::lives(), 3);
    EXPECT_FLOAT_EQ(ZavPlayerData::successRatio(), 0.5f);
    ZavPlayerData::ResetScoreAndClearPrefs();
    EXPECT_FALSE(prefs->HasKey("successRatio"));
    EXPECT_EQ(ZavPlayerData::level(), 1);
}

TEST_F(PlayerDataTest, UsernameIsWrittenButNotReadBack) {
    ZavPlayerData::SetUsername("Ada");
    EXPECT_EQ(ZavPlayerData::username(), "Ada");
    EXPECT_EQ(prefs->GetString("username"), "Ada");
}

// A stored level out of range (a damaged or hand-edited file) used to overflow at start or at
// the first win, or play another level than it showed; it is now held to 1..kMaxLevel.
TEST_F(PlayerDataTest, StoredLevelsOutOfRangeAreHeldToTheLevelRange) {
    struct Case {
        int stored, loaded;
    } cases[] = {
        {-2147483647 - 1, 1}, {-5, 1}, {0, 1}, {7, 7}, {2147483647, ZavPlayerData::kMaxLevel}};
    // Each pass overwrites the level that LevelUp saved in the pass before. At the top of the
    // range LevelUp must leave kMaxLevel as it is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs->SetInt("level", c.stored);
        ZavPlayerData::Init();
        EXPECT_EQ(ZavPlayerData::level(), c.loaded);
        EXPECT_EQ(ZavPlayerData::levelIndex(), c.loaded - 1);
        EXPECT_EQ(prefs->GetInt("level"), c.loaded);
        ZavPlayerData::LevelUp();
        EXPECT_EQ(ZavPlayerData::level(), std::min(c.loaded + 1, ZavPlayerData::kMaxLevel));
    }
}

// Counters at the ends of int stay there instead of wrapping round.
TEST_F(PlayerDataTest, CountersSaturateInsteadOfWrapping) {
    prefs->SetInt("coins", 2147483647);
    prefs->SetInt("total_coins", 2147483647);
    prefs->SetInt("score", 2147483647);
    ZavPlayerData::Init();
    ZavPlayerData::SetCollectedCoins(50);
    ZavPlayerData::LevelUp();
    ZavPlayerData::LevelWon();
    EXPECT_EQ(ZavPlayerData::coins(), 2147483647);
    EXPECT_EQ(ZavPlayerData::totalCoinsEverCollected(), 2147483647);
    EXPECT_EQ(ZavPlayerData::score, 2147483647);
    // Going from the lowest int to the highest is a rise of 4294967295, which an int cannot hold,
    // so the difference itself must not wrap before it reaches the total.
    ZavPlayerData::SetCoins(-2147483647 - 1);
    ZavPlayerData::SetCoins(2147483647);
    EXPECT_EQ(ZavPlayerData::totalCoinsEverCollected(), 2147483647);
}

TEST_F(PlayerDataTest, AnOverLongStoredNameIsCutOnLoad) {
    prefs->SetString("username", std::string(1 << 20, 'z'));
    // The capture must exist before Init to see what the load logs.
    engine::LogCapture log;
    ZavPlayerData::Init();
    EXPECT_EQ(ZavPlayerData::username(), std::string(ZavPlayerData::kMaxStoredNameBytes, 'z'));
    EXPECT_EQ(log.Count("Saved name: a text of 1048576 bytes"), 1);
}
