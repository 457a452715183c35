/*
 * Drives the level map through whole games: progress is won or set, taps, drags, wheel turns and
 * keys are scripted, and the map's stops and the saved progress are then checked. The helpers
 * below work as a chain: one finds the map on the start screen, one scrolls a level's stop into
 * place, and others read its stars or the point to tap. Scripted input takes effect only as frames
 * run, so each gesture is followed by frames before anything is checked. The player's level and
 * the played level are checked apart, since a replay makes them differ.
 */
#include "game/ui/LevelMap.h"

#include <gtest/gtest.h>

#include <string>

#include "ScreenSupport.h"
#include "engine/core/Debug.h"
#include "engine/services/LocalPublisherSdk.h"
#include "fixtures/game/RestartableGame.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"

namespace game::testing {
namespace {

LevelMap* Map() {
    StartScreen* start = StartScreen::Instance();
    return start ? start->map.Get() : nullptr;
}

// The map's stop showing `level` now (it scrolls there first); null when there is none.
const LevelMapStop* StopOf(int level) {
    // The pointer returned below refers to one of the map's own stops and is found by the level it
    // shows at that moment, so use it before the map scrolls again.
    LevelMap* map = Map();
    if (!map) return nullptr;
    map->CenterOn(level);
    for (const LevelMapStop& stop : map->stops())
        if (stop.level == level) return &stop;
    return nullptr;
}

int EarnedStarsShown(const LevelMapStop& stop) {
    int earned = 0;
    // A star counts only when it is both active and in the earned colour; one that is active but
    // dimmed is left out.
    for (const auto& star : stop.stars)
        if (star->gameObject()->activeSelf() && star->color == Map()->starEarnedColor) ++earned;
    return earned;
}

engine::Vector2 ScreenPointOf(const LevelMapStop& stop) {
    // The position is read at the time of the call, so centre the map first; a point taken before
    // a scroll would miss the disc.
    const engine::Vector3 at = stop.disc->transform()->position();
    return {at.x, at.y};
}

// Wins the level on the field with `movesLeft` of its moves unused.
void WinWith(int movesLeft) {
    // The counter must be set before the level completes, because the stars come from the moves
    // left: 10 of 10 gives three, 0 of 10 gives one.
    LevelManager::Instance->moveCounter = movesLeft;
    Game()->LevelCompleted();
}

std::string PublisherCalls() {
    // The cast is unchecked, so this works only while the publisher service in use is the local
    // one that records its calls.
    auto& sdk = static_cast<engine::services::LocalPublisherSdk&>(
        engine::Engine::FindOrFallback<engine::services::PublisherSdk>());
    std::string all;
    for (const std::string& line : sdk.recorder().lines())
        all += line + "\n";
    return all;
}

TEST(LevelMapTest, StarsWonAreKeptWithTheProgressAndShowAfterARestart) {
    TempDataDir data("map-stars");
    {
        // The inner scope ends this game before the next one opens the same folder, while the
        // folder itself outlives both, so what the second game shows must come from saved data.
        RestartableGame game(data.path);
        game.RunSeconds(1.2);
        game.Tap(PlayButton());
        ASSERT_EQ(Game()->State(), GameState::Playing);
        const int moves = LevelManager::Instance->CurrentLevel->MaxMoves;
        WinWith(moves);  // every move left: three stars
        game.RunSeconds(0.5);
        Game()->LoadNextLevel();
        WinWith(0);  // the last move: one star
        game.RunSeconds(0.5);
        Game()->GoToMainMenu();
        game.RunSeconds(0.5);
        // Three stars for level 1 plus one for level 2.
        EXPECT_EQ(ZavPlayerData::totalStars(), 4);
    }
    RestartableGame again(data.path);
    again.RunSeconds(1.2);
    EXPECT_EQ(ZavPlayerData::level(), 3);
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Map()->starTotalLabel->text(), "4");
    const struct {
        int level;
        int stars;
        MapLevelState state;
    } expected[] = {{1, 3, MapLevelState::Won},
                    {2, 1, MapLevelState::Won},
                    {3, 0, MapLevelState::Current},
                    {4, 0, MapLevelState::Locked}};
    // Each pass scrolls the map to its own level, so a stop is fetched, checked and dropped within
    // the pass.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.level);
        const LevelMapStop* stop = StopOf(e.level);
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(LevelMap::StateOf(e.level), e.state);
        EXPECT_EQ(EarnedStarsShown(*stop), e.stars);
        EXPECT_EQ(stop->lock->activeSelf(), e.state == MapLevelState::Locked);
        EXPECT_EQ(stop->ring->activeSelf(), e.state == MapLevelState::Current);
    }
}

TEST(LevelMapTest, AReplayOfAWonLevelRaisesItsStarsAndNeverMovesThePlayersLevel) {
    GameHarness game({SmallLevel(10), SmallLevel(10), SmallLevel(10), SmallLevel(10)});
    // With the player on level 3, level 1 counts as won and can be replayed; its single star
    // leaves room to see a rise to three.
    ZavPlayerData::SetLevel(3);
    ZavPlayerData::KeepStars(1, 1);
    game.RunSeconds(1.2);
    // The progress was changed directly after the game was built, so the map has to be told to
    // show it.
    Map()->Refresh();

    const LevelMapStop* first = StopOf(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EarnedStarsShown(*first), 1);
    Tap(game, ScreenPointOf(*first));
    ASSERT_EQ(Game()->State(), GameState::Playing);
    EXPECT_TRUE(ZavPlayerData::isReplay());
    EXPECT_EQ(ZavPlayerData::playedLevel(), 1);
    EXPECT_EQ(GameScreen::Instance()->levelLabel->text(), "Level 1");
    EXPECT_NE(PublisherCalls().find("\"levelType\":\"Replay\""), std::string::npos)
        << PublisherCalls();

    // A failed replay and a retry stay a replay of level 1.
    Game()->LevelFailed();
    // The loss takes effect only after the fail delay, so the retry waits until that has passed.
    game.RunSeconds(ZavGameManager::kFailDelaySeconds + 0.2);
    Game()->RestartLevel();
    EXPECT_EQ(ZavPlayerData::playedLevel(), 1);

    WinWith(10);
    EXPECT_EQ(ZavPlayerData::stars(1), 3);
    EXPECT_EQ(ZavPlayerData::level(), 3) << "a replay never moves the player's level";
    // Continue after a replay brings the map back, not the next level.
    Game()->LoadNextLevel();
    EXPECT_EQ(Game()->State(), GameState::MainMenu);
    EXPECT_FALSE(ZavPlayerData::isReplay());

    // A poorer replay keeps the better stars.
    ASSERT_TRUE(Game()->PlayLevel(1));
    // No moves left is worth one star, which must not replace the three already kept.
    WinWith(0);
    EXPECT_EQ(ZavPlayerData::stars(1), 3);
    EXPECT_EQ(ZavPlayerData::level(), 3);
    Game()->GoToMainMenu();

    // Play still plays the player's own level.
    game.RunSeconds(1.2);
    Tap(game, PlayButton());
    EXPECT_EQ(ZavPlayerData::playedLevel(), 3);
    EXPECT_FALSE(ZavPlayerData::isReplay());
}

TEST(LevelMapTest, ALockedLevelCannotBeStartedAndADragPlaysNothing) {
    GameHarness game({SmallLevel(), SmallLevel(), SmallLevel(), SmallLevel(), SmallLevel()});
    ZavPlayerData::SetLevel(2);
    game.RunSeconds(1.2);
    Map()->Refresh();

    // The capture has to exist before the tap and the direct calls, or their log lines would be
    // missed.
    engine::LogCapture log;
    const LevelMapStop* locked = StopOf(4);
    ASSERT_NE(locked, nullptr);
    Tap(game, ScreenPointOf(*locked));
    EXPECT_EQ(Game()->State(), GameState::MainMenu);
    // Asks the game directly, so the lock is checked in the game's own rules and not just in the
    // map's handling of taps.
    EXPECT_FALSE(Game()->PlayLevel(4));
    EXPECT_FALSE(Game()->ReplayLevel(2)) << "the current level is not won yet";
    EXPECT_EQ(Game()->State(), GameState::MainMenu);
    EXPECT_TRUE(log.Contains("Level 4 is locked"));

    // A drag that starts and ends on the current level scrolls the map and starts nothing.
    const LevelMapStop* current = StopOf(2);
    ASSERT_NE(current, nullptr);
    const engine::Vector2 at = ScreenPointOf(*current);
    // Read after the map was centred on level 2, so any difference at the end comes from the drag
    // alone.
    const float before = Map()->scroll();
    engine::Input::Script().Press(at);
    game.RunFrames(1);
    for (int i = 1; i <= 6; ++i) {
        // The pointer moves 12 further each frame, up to 72 from the press, then returns; press
        // and release share a point, so only the path between them tells this from a tap.
        engine::Input::Script().MoveTo(at + engine::Vector2(0, -12.0f * i));
        game.RunFrames(1);
    }
    engine::Input::Script().MoveTo(at);
    game.RunFrames(1);
    engine::Input::Script().Release(at);
    game.RunFrames(1);
    EXPECT_EQ(Game()->State(), GameState::MainMenu);
    EXPECT_NE(Map()->scroll(), before);
}

TEST(LevelMapTest, TheWheelAndKeysScrollAndTheMapStopsAtItsEnds) {
    // Level 12 of 30 leaves room to scroll both ways from the start position.
    std::vector<LevelData> levels(30, SmallLevel());
    GameHarness game(levels);
    ZavPlayerData::SetLevel(12);
    game.RunSeconds(1.2);
    Map()->Refresh();
    LevelMap* map = Map();
    ASSERT_NE(map, nullptr);
    const float start = map->scroll();
    EXPECT_FLOAT_EQ(start, LevelMap::StopPosition(12).y);

    // A turn of the wheel coasts up the path and comes to rest.
    engine::Input::Script().Wheel(2);
    game.RunSeconds(2.0);
    EXPECT_GT(map->scroll(), start + LevelMap::kSpacing);
    EXPECT_EQ(map->velocity(), 0);
    engine::Input::Script().KeyDown(engine::Key::Home).KeyUp(engine::Key::Home);
    game.RunFrames(2);
    EXPECT_FLOAT_EQ(map->scroll(), start);
    // Only 11 levels lie below level 12, so 40 presses leave plenty to spare for reaching the end.
    for (int i = 0; i < 40; ++i) {
        engine::Input::Script().KeyDown(engine::Key::Down).KeyUp(engine::Key::Down);
        game.RunFrames(2);
    }
    // Lets the movement settle first; a position read while still scrolling could not be compared
    // with the later one.
    game.RunSeconds(2.0);
    const float bottom = map->scroll();
    bool firstInView = false;
    // Having a stop for level 1 is not enough: its group must also be fully opaque to count as in
    // view.
    for (const LevelMapStop& stop : map->stops())
        firstInView = firstInView || (stop.level == 1 && stop.group->alpha == 1.0f);
    EXPECT_TRUE(firstInView) << "level 1 is in view at the bottom";
    engine::Input::Script().Wheel(-20);
    game.RunSeconds(2.0);
    EXPECT_FLOAT_EQ(map->scroll(), bottom) << "it goes no further than the start";
    // Return plays the current level.
    engine::Input::Script().KeyDown(engine::Key::Return).KeyUp(engine::Key::Return);
    game.RunFrames(2);
    EXPECT_EQ(Game()->State(), GameState::Playing);
    // The map rests at level 1 here, yet level 12 starts: the key follows the player's progress,
    // not the scroll position.
    EXPECT_EQ(ZavPlayerData::playedLevel(), 12);
}

}  // namespace
}  // namespace game::testing
