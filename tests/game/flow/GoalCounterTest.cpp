/*
 * Runs the goal counter inside a booted game: starting a level builds one icon per goal, ball
 * events lower the numbers, and the level-start animation reveals the icons in turn. Labels change
 * during the event itself, so they are checked straight after Collect, while bounces and reveals
 * need frames to run. Icons are fetched after the call that builds them, since a rebuild replaces
 * the old ones.
 */
#include <gtest/gtest.h>

#include "CounterSupport.h"
#include "engine/core/Time.h"
#include "game/balls/BallManager.h"

using namespace game;
using namespace game::testing;

namespace {

// The time each icon pops in, watched frame by frame (negative: never within `seconds`).
std::vector<double> RevealTimes(GameHarness& game, double seconds) {
    // Sized once from the icons present now, so their number must not grow during the watch.
    std::vector<double> times(Icons().size(), -1);
    double start = engine::Time::timeAsDouble();
    game.RunUntil(
        [&] {
            auto icons = Icons();
            // Only the first frame that finds an icon revealed sets its time; after that the entry
            // is no longer negative.
            for (std::size_t i = 0; i < icons.size(); ++i)
                if (times[i] < 0 && Revealed(icons[i]))
                    times[i] = engine::Time::timeAsDouble() - start;
            // Never reporting done keeps RunUntil going for the full time, which turns its
            // condition into a probe called before each frame.
            return false;
        },
        seconds);
    return times;
}

}  // namespace

TEST(GoalCounterTest, YellowTenBlueFiveShowTwoIconsThatPopInOneAfterTheOther) {
    GameHarness game({GoalLevel({{BallType::Yellow, 10}, {BallType::Blue, 5}})});
    Game()->StartLevel();

    auto icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->countLabel->text(), "10");
    EXPECT_EQ(icons[1]->countLabel->text(), "5");
    auto yellow = BallManager::Instance->GetSpriteForTypeInCurrentPack(BallType::Yellow);
    auto blue = BallManager::Instance->GetSpriteForTypeInCurrentPack(BallType::Blue);
    // Two missing textures would compare equal below, so both have to exist first.
    ASSERT_TRUE(yellow && blue);
    EXPECT_EQ(icons[0]->icon->sprite->texture, yellow);
    EXPECT_EQ(icons[0]->shadow->sprite->texture, yellow);
    EXPECT_EQ(icons[1]->shadow->sprite->texture, blue);
    // Each icon is its own copy, laid out in the row of the counter.
    EXPECT_NE(icons[0]->shadow.Get(), icons[1]->shadow.Get());
    EXPECT_EQ(icons[0]->gameObject()->parent(), Counter()->layoutGroup->gameObject());
    for (GoalIconDisplay* icon : icons) {
        EXPECT_FALSE(Revealed(icon));
        EXPECT_TRUE(icon->icon->gameObject()->activeSelf());
    }

    // The level-start animation reveals them; the sequence spaces them 0.2 s apart.
    auto times = RevealTimes(game, 1.5);
    // Rules out the -1 of an icon that never appeared as well as one that was visible before the
    // first frame.
    ASSERT_GT(times[0], 0.0);
    ASSERT_GT(times[1], 0.0);
    // Times are read once per frame, so the gap can be off by about a frame; 1.5 / 60 allows 0.025
    // s.
    EXPECT_NEAR(times[1] - times[0], GoalCounterController::kRevealStepSeconds, 1.5 / 60);
    EXPECT_EQ(Counter()->animator->currentStateName(), "Idle");
}

TEST(GoalCounterTest, IconsCountTheBallsOfTheirColourOnly) {
    GameHarness game({GoalLevel({{BallType::Yellow, 10}, {BallType::Blue, 5}})});
    Game()->StartLevel();
    auto icons = Icons();
    FilledBox yellowBox(BallType::Yellow, 10), blueBox(BallType::Blue, 5);

    // The yellow icon goes to 10 - 7 = 3, and the blue one neither counts nor bounces.
    yellowBox.Collect(7);
    EXPECT_EQ(icons[0]->countLabel->text(), "3");
    EXPECT_EQ(icons[1]->countLabel->text(), "5");
    EXPECT_TRUE(icons[0]->bounceSequence.IsActive());
    EXPECT_FALSE(icons[1]->bounceSequence.IsActive());

    blueBox.Collect(2);
    EXPECT_EQ(icons[0]->countLabel->text(), "3");
    EXPECT_EQ(icons[1]->countLabel->text(), "3");

    // Past its goal an icon stays at 0 and still bounces on every ball.
    game.RunSeconds(0.5);
    // This makes 12 balls against a goal of 10; the label stops at 0 instead of reading -2.
    yellowBox.Collect(5);
    EXPECT_EQ(icons[0]->countLabel->text(), "0");
    EXPECT_TRUE(icons[0]->bounceSequence.IsActive());
}

TEST(GoalCounterTest, BounceLiftsTheBrightIconAndBringsItBack) {
    GameHarness game({GoalLevel({{BallType::Yellow, 10}})});
    Game()->StartLevel();
    // Waits until the reveal is over, so that from here on only the bounce moves the shadow.
    game.RunSeconds(1.5);
    GoalIconDisplay* icon = Icons()[0];
    engine::Transform* shadow = icon->shadow->transform();
    const float rest = icon->startCounterPos.y;
    EXPECT_FLOAT_EQ(shadow->localPosition().y, rest);

    FilledBox box(BallType::Yellow, 10);
    box.Collect(1);
    // Kept to compare with later: an equal handle after the second ball shows that the running
    // bounce was left alone.
    engine::TweenSequence first = icon->bounceSequence;
    game.RunSeconds(0.1);
    EXPECT_NEAR(shadow->localPosition().y, rest + 5, 0.5f);
    box.Collect(1);  // while it bounces: no new bounce
    EXPECT_EQ(icon->bounceSequence, first);
    // 0.3 s after the first ball the icon is back at rest, so the second ball did not prolong the
    // bounce.
    game.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(shadow->localPosition().y, rest);
    EXPECT_FALSE(icon->bounceSequence.IsActive());
}

TEST(GoalCounterTest, TwoBoxesOfOneColourMoveBothIconsToWhicheverReportedLast) {
    GameHarness game({GoalLevel({{BallType::Yellow, 10}, {BallType::Yellow, 4}})});
    Game()->StartLevel();
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    FilledBox first(BallType::Yellow, 10), second(BallType::Yellow, 4);

    // Each icon subtracts the reporting box's own count from its own goal, and nothing is summed
    // across boxes. Three balls in the first box give 10 - 3 = 7 and 4 - 3 = 1; one ball in the
    // second then gives 10 - 1 = 9 and 4 - 1 = 3, so the numbers can rise again.
    first.Collect(3);
    EXPECT_EQ(icons[0]->countLabel->text(), "7");
    EXPECT_EQ(icons[1]->countLabel->text(), "1");
    second.Collect(1);
    EXPECT_EQ(icons[0]->countLabel->text(), "9");
    EXPECT_EQ(icons[1]->countLabel->text(), "3");
}

TEST(GoalCounterTest, ARebuildEndsARunningRevealAndTheNewIconsWaitForTheirOwn) {
    GameHarness game(
        {GoalLevel({{BallType::Yellow, 10}, {BallType::Blue, 5}, {BallType::Pink, 3}})});
    Game()->StartLevel();
    // Stops in the middle of the reveal, with the first icon shown and the second still hidden.
    // Without that state the rebuild below would have no running sequence to end.
    ASSERT_TRUE(game.RunUntil([] { return Revealed(Icons()[0]); }, 1.5));
    ASSERT_FALSE(Revealed(Icons()[1]));
    // Held as Ref because it tests false once its icon is destroyed, where a raw pointer would
    // dangle.
    std::vector<engine::Ref<GoalIconDisplay>> old = Counter()->icons;
    const std::size_t listeners = BoxCollector::OnBallCollected.ListenerCount();

    // No ShowIcons follows yet. One second is longer than the old sequence had left, so a reveal
    // that outlived the rebuild would show up on the new icons.
    Counter()->Setup(
        GoalCounterController::Parameters({{BallType::Green, 6}, {BallType::Purple, 2}}));
    game.RunSeconds(1.0);
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->countLabel->text(), "6");
    for (GoalIconDisplay* icon : icons)
        EXPECT_FALSE(Revealed(icon));
    // The old icons are gone, and stopped listening to the boxes with them.
    for (auto& icon : old)
        EXPECT_FALSE(icon);
    EXPECT_EQ(Counter()->layoutGroup->gameObject()->children().size(), 2u);
    // The count may include other listeners, so only the change is checked: three old icons leave
    // and two new ones join.
    EXPECT_EQ(BoxCollector::OnBallCollected.ListenerCount(), listeners - 3 + 2);

    Counter()->ShowIcons();
    game.RunSeconds(0.5);
    for (GoalIconDisplay* icon : Icons())
        EXPECT_TRUE(Revealed(icon));
}

TEST(GoalCounterTest, ANewLevelBringsItsOwnIcons) {
    GameHarness game({GoalLevel({{BallType::Yellow, 10}}),
                      GoalLevel({{BallType::Blue, 4}, {BallType::Pink, 4}})});
    Game()->StartLevel();
    game.RunSeconds(1.5);
    Game()->LevelCompleted();
    game.RunSeconds(0.5);
    Game()->LoadNextLevel();
    // No frame runs between loading the level and reading the icons, so they must be built within
    // LoadNextLevel itself.
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->countLabel->text(), "4");
    EXPECT_FALSE(Revealed(icons[0]));
    auto times = RevealTimes(game, 1.5);
    EXPECT_GT(times[1], 0.0);
}

// The flag is static and has to be set before the harness boots, which SetUp ensures by running
// ahead of the test body. TearDown clears it, or later tests in the same process would start with
// their UI hidden.
struct HiddenUiTest : ::testing::Test {
    void SetUp() override { ZavGameGlobals::HideUI = true; }
    void TearDown() override { ZavGameGlobals::HideUI = false; }
};

TEST_F(HiddenUiTest, NeitherCounterShowsAnything) {
    GameHarness game({GoalLevel({{BallType::Yellow, 10}})});
    Game()->StartLevel();
    game.RunSeconds(1.5);
    EXPECT_TRUE(Counter()->debugHide());
    EXPECT_FALSE(Counter()->gameObject()->activeSelf());
    EXPECT_TRUE(Counter()->icons.empty());
    EXPECT_FALSE(Moves()->gameObject()->activeSelf());
    EXPECT_EQ(Moves()->moveCounterLabel->text(), "0");  // never labelled
}
