/*
 * Plays the leaderboard screen and the star bursts inside a running game, and checks the number
 * formats on their own. The tests that start a game first make a DataFolder and then a
 * RestartableGame on its path, so saved data stays private to the test and can outlive one game
 * for the next to read. The board is reached either by winning a level and tapping the rank
 * button, or by opening it from the start screen or through Open. Its list then scrolls under the
 * player's own row, which is why Neighbour has to compare positions across two parents.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "../ui/ScreenSupport.h"
#include "engine/core/Debug.h"
#include "engine/platform/Paths.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ZavPlayerData.h"
#include "game/data/LeaderboardDB.h"
#include "game/effects/EffectManager.h"
#include "game/effects/StarParticle.h"
#include "game/effects/StarParty.h"
#include "game/leaderboard/EditNameScript.h"
#include "game/leaderboard/LeaderBoardExampleScreen.h"
#include "game/leaderboard/LeaderBoardScript.h"
#include "game/leaderboard/LeaderboardCell.h"
#include "game/leaderboard/MyExtensions.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"

#include "fixtures/game/RestartableGame.h"

using namespace game;
using namespace game::testing;

namespace {

// A private save folder, named after the process and the running test so that parallel runs don't
// share one. Declare it before the game that uses it: locals are destroyed in reverse order, so
// the game shuts down first and the folder is removed after it.
struct DataFolder {
    DataFolder()
        : path((std::filesystem::temp_directory_path() /
                ("ballfall-board-screen-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string()) {
        // A crashed run can leave a folder behind and process ids are reused, so the test starts
        // by clearing its path.
        std::filesystem::remove_all(path);
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

LeaderBoardScript* Board() {
    return LeaderBoardExampleScreen::Instance()->leaderBoard.Get();
}

// The row drawn right above or below the player's row once the list has settled.
const LeaderboardCell* Neighbour(bool above) {
    LeaderBoardScript* board = Board();
    const float playerY = board->myCell->transform()->localPosition().y;
    const float parentY = board->parent->localPosition().y;
    const LeaderboardCell* best = nullptr;
    float bestDistance = 1e9f;
    for (const auto& ref : board->cells()) {
        const LeaderboardCell* cell = ref.Get();
        // The rows' positions are relative to the scrolled list, the player's row is not, so the
        // list's own offset is added first. A row at 300 in a list at -50 is 150 above a player's
        // row at 100.
        const float dy = cell->transform()->localPosition().y + parentY - playerY;
        // Flipping the sign lets one test serve both directions. Rows within 1 unit of the
        // player's height count as neither above nor below.
        if ((above ? dy : -dy) > 1 && std::fabs(dy) < bestDistance) {
            bestDistance = std::fabs(dy);
            best = cell;
        }
    }
    // Stays null when no row lies on that side, so callers assert on it before reading the rank.
    return best;
}

TEST(LeaderboardFormats, RanksAndScores) {
    // The rank text ends in a space, and rank 0 leaves only that space, while a score of 0 is
    // still written out.
    EXPECT_EQ(MyExtensions::ToRank(1234), "1,234 ");
    EXPECT_EQ(MyExtensions::ToRank(0), " ");
    EXPECT_EQ(MyExtensions::ToScore(1234567), "1,234,567");
    EXPECT_EQ(MyExtensions::ToScore(0), "0");
    EXPECT_FLOAT_EQ(LeaderBoardScript::ClimbSeconds(0, 0), 0);
    EXPECT_FLOAT_EQ(LeaderBoardScript::ClimbSeconds(1000000, 1000000), 9);  // never longer
    // Works out to 0.7 * (ln 101 - 1), about 2.53 seconds. The same expression with 0 in place of
    // 100 would be -0.7, yet the first check wants 0: a climb never takes negative time.
    EXPECT_NEAR(LeaderBoardScript::ClimbSeconds(3, 100), 0.7f * (std::log(101.0f) - 1), 1e-5);
}

TEST(LeaderboardScreen, AWonLevelOpensTheBoardAndClimbsToThePlayersNewRank) {
    DataFolder data;
    RestartableGame game(data.path);
    ZavPlayerData::score = 140;  // far enough up the board for rows on both sides
    game.RunSeconds(1.2);
    game.Tap(PlayButton());
    ASSERT_EQ(Game()->State(), GameState::Playing);
    // Ends the level directly instead of playing it; the win alone raises the score from 140 to
    // 141.
    Game()->LevelCompleted();
    game.RunSeconds(1.2);
    ASSERT_TRUE(LevelEndScreen::Instance()->WinView->activeSelf());
    EXPECT_EQ(ZavPlayerData::score, 141);

    engine::GameObject* rankButton =
        LevelEndScreen::Instance()->container->FindChild("Safe/RankButtonHolder/SeeYourRank");
    ASSERT_NE(rankButton, nullptr);
    ASSERT_TRUE(rankButton->activeInHierarchy());
    ASSERT_TRUE(game.TapOn(rankButton));
    ASSERT_TRUE(LeaderBoardExampleScreen::Instance()->active);
    LeaderBoardScript* board = Board();
    ASSERT_FALSE(board->cells().empty());
    // A better rank is a smaller number, so the climb is from minus to: going from 40 to 35 is 5
    // steps.
    EXPECT_EQ(board->steps(), board->fromRank() - board->toRank());
    EXPECT_GT(board->steps(), 0) << "one more won level passes a few made-up players";
    // The player's row must still show the old rank here, so no frame may run between opening the
    // board and this check.
    EXPECT_EQ(board->myCell->ranking(), board->fromRank());
    EXPECT_TRUE(board->counting());

    // The rank counts down while the list scrolls, never past the new rank.
    int lastRank = board->fromRank();
    // At 60 frames a second this allows ten seconds, more than the nine a climb can take. A count
    // that never ends then fails the check after the loop instead of hanging the test.
    for (int frame = 0; frame < 600 && board->counting(); ++frame) {
        game.RunFrames(1);
        const int rank = board->myCell->ranking();
        // Equal is allowed, since a frame may pass without overtaking anyone.
        EXPECT_LE(rank, lastRank);
        EXPECT_GE(rank, board->toRank());
        lastRank = rank;
    }
    EXPECT_FALSE(board->counting());
    game.RunSeconds(0.5);  // the last overtaken row finishes its slide
    EXPECT_EQ(board->myCell->ranking(), board->toRank());
    EXPECT_EQ(board->myCell->scoreLabel->text(), "141");
    // Every row shows its own rank, in its own label.
    for (const auto& ref : board->cells()) {
        const LeaderboardCell* cell = ref.Get();
        ASSERT_EQ(cell->rankLabel->gameObject()->parent(), cell->gameObject());
        EXPECT_EQ(cell->rankLabel->text(), MyExtensions::ToRank(cell->ranking()));
    }
    // The player's row ends between the ranks just above and below it.
    const LeaderboardCell* above = Neighbour(true);
    const LeaderboardCell* below = Neighbour(false);
    ASSERT_NE(above, nullptr);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(above->ranking(), board->toRank() - 1);
    EXPECT_EQ(below->ranking(), board->toRank() + 1);
    // Overtaking places is celebrated with a star burst on the player's row.
    bool stars = false;
    // Only active stars count, so the burst must still be flying half a second after the count
    // ended. A longer wait above could let it finish first.
    for (const auto& child : board->starParty->gameObject()->children())
        stars |= child->activeSelf() && child->GetComponent<StarParticle>() != nullptr;
    EXPECT_TRUE(stars);

    engine::GameObject* close =
        LeaderBoardExampleScreen::Instance()->container->FindChild("Safe/Close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(game.TapOn(close));
    EXPECT_FALSE(LeaderBoardExampleScreen::Instance()->active);
    // Closing the board returns to the win view it was opened from.
    EXPECT_TRUE(LevelEndScreen::Instance()->WinView->activeSelf());
}

TEST(LeaderboardScreen, AnEditedNameIsShownSafelyAndSurvivesARestart) {
    DataFolder data;
    // Holds markup and a letter that takes two bytes in UTF-8, so both have to survive saving and
    // loading unchanged.
    const std::string name = "<b>Zoë</b>";
    {
        RestartableGame game(data.path);
        game.RunSeconds(1.2);
        engine::GameObject* chip =
            StartScreen::Instance()->container->FindChild("BoardChipSafe/Leaderboard");
        ASSERT_NE(chip, nullptr);
        ASSERT_TRUE(game.TapOn(chip));
        ASSERT_TRUE(LeaderBoardExampleScreen::Instance()->active);
        EXPECT_EQ(Board()->steps(), 0);  // opened from the start screen: the board at rest
        auto* editor = Board()->GetComponent<EditNameScript>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->userLabel->text(), "You");
        editor->StartEdit();
        editor->field->SetText(name);
        editor->SaveField();
        EXPECT_EQ(ZavPlayerData::storedUsername(), name);
        game.RunFrames(2);
        // Names wider than the board's name column are cut to fit; control characters go.
        for (const std::string& wide :
             {std::string("WWWWWWWWWWWWWWWW"), std::string("金金金金金金金金金金金金金金金金")}) {
            editor->StartEdit();
            editor->field->SetText(wide);
            editor->SaveField();
            const std::string kept = ZavPlayerData::storedUsername();
            EXPECT_FALSE(kept.empty());
            // Sizes are in bytes: a W takes one, the other character three. What is kept must be a
            // shorter, exact beginning of the input, so nothing such as an ellipsis may be added.
            EXPECT_LT(kept.size(), wide.size()) << kept;
            EXPECT_EQ(wide.compare(0, kept.size(), kept), 0) << kept;
            EXPECT_LE(editor->userLabel->preferredWidth(),
                      editor->userLabel->rectTransform()->rect().width);
        }
        editor->StartEdit();
        // The tab and the escape character are dropped and the letters around them kept. The hex
        // escape ends at the m because m is no hex digit; a letter from a to f there would be read
        // as part of it.
        editor->field->SetText("K\ti\x1bm");
        editor->SaveField();
        EXPECT_EQ(ZavPlayerData::storedUsername(), "Kim");
        editor->StartEdit();
        // Saved last on purpose: the second game below expects this name, not one of the trial
        // names.
        editor->field->SetText(name);
        editor->SaveField();
    }
    {
        // The first game has ended with its scope, so the name can only come back from the shared
        // folder.
        RestartableGame again(data.path);
        EXPECT_EQ(ZavPlayerData::username(), name);
        // Equal scores leave nothing to climb.
        LeaderBoardExampleScreen::Instance()->Open(ZavPlayerData::score, ZavPlayerData::score);
        again.RunFrames(1);
        auto* editor = Board()->GetComponent<EditNameScript>();
        EXPECT_EQ(editor->userLabel->text(), name);
        EXPECT_FALSE(editor->userLabel->richText) << "a name's markup is shown, never applied";
    }
}

// A new player (score 0) on the shipped board: drawn below every row with a score, the row
// just above one place better, and nothing drawn below.
TEST(LeaderboardScreen, ANewPlayersRankIsBelowEveryScoredRow) {
    DataFolder data;
    RestartableGame game(data.path);
    ZavPlayerData::score = 0;
    game.RunSeconds(1.2);
    LeaderBoardExampleScreen::Instance()->Open(0, 0);
    game.RunSeconds(0.5);
    LeaderBoardScript* board = Board();
    ASSERT_FALSE(board->cells().empty());
    EXPECT_EQ(board->myCell->ranking(), board->toRank());
    const float playerY = board->myCell->transform()->localPosition().y;
    const float parentY = board->parent->localPosition().y;
    for (const auto& ref : board->cells()) {
        const LeaderboardCell* cell = ref.Get();
        const bool drawnAbove = cell->transform()->localPosition().y + parentY > playerY;
        // Strictly above: a row at exactly the player's height would fail too.
        EXPECT_TRUE(drawnAbove) << cell->scoreLabel->text();
        EXPECT_LT(cell->ranking(), board->toRank()) << cell->scoreLabel->text();
    }
    const LeaderboardCell* above = Neighbour(true);
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(above->ranking(), board->toRank() - 1);
}

TEST(LeaderboardScreen, ClearedBallsAndLandingsBurst) {
    DataFolder data;
    RestartableGame game(data.path);
    ASSERT_NE(EffectManager::Instance.Get(), nullptr);
    // Asserted before the list is indexed by effect, so a short list stops the test here.
    ASSERT_EQ(EffectManager::Instance->_particleSystems.size(), 4u);
    engine::ParticleSystem* poof =
        EffectManager::Instance->_particleSystems[PartyEffect::Poof].Get();
    EffectManager::PlayPartyAtPos(PartyEffect::Poof, {1, 12, -1}, 6);
    // The particles exist as soon as the call returns, without a frame in between, and are gone
    // within the second that follows.
    EXPECT_EQ(poof->particleCount(), 6);
    game.RunSeconds(1.0);
    EXPECT_EQ(poof->particleCount(), 0);
}

TEST(StarBurst, StarsStartOnTheEdgesAndFlyOnRealTimeOnly) {
    DataFolder data;
    RestartableGame game(data.path);
    // Four stars on a square: one to each edge, clockwise from the top.
    engine::GameObject* win = LevelEndScreen::Instance()->container->FindChild("Safe/WinView");
    ASSERT_NE(win, nullptr);
    auto* winParty = win->FindChild("WinStars")->GetComponent<StarParty>();
    ASSERT_NE(winParty, nullptr);
    // The start screen is the one showing after the game starts, so a party placed under it is
    // active and its stars can fly.
    engine::GameObject* shown = StartScreen::Instance()->container.Get();
    auto* party = shown->CreateChild("TestStars")->AddComponent<StarParty>();
    // Borrows the win screen's star, as a party made in code has no template of its own.
    party->particleTemplate = winParty->particleTemplate;
    engine::GameObject* square = shown->CreateChild("Square");
    auto* rect = square->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({200, 200});
    party->partyTRN = rect;
    party->amount = 4;
    party->Show();
    std::vector<StarParticle*> stars;
    for (const auto& child : party->gameObject()->children())
        if (auto* star = child->GetComponent<StarParticle>(); star && child->activeSelf())
            stars.push_back(star);
    ASSERT_EQ(stars.size(), 4u);
    const engine::Vector3 c = rect->transform()->position();
    // Half of the 200-unit side, turned into world units by the screen's scale: at a scale of 0.5
    // the edge lies 50 from the centre.
    const float half = 100 * shown->transform()->lossyScale().x;
    // Relies on the children standing in the order they were made. Only the axis that reaches the
    // edge is checked, not where along the edge the star sits.
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Vector3 d = stars[i]->pos - c;
        switch (i) {
            case 0:
                EXPECT_NEAR(d.y, half, 1);
                break;  // top
            case 1:
                EXPECT_NEAR(d.x, half, 1);
                break;  // right
            case 2:
                EXPECT_NEAR(d.y, -half, 1);
                break;  // bottom
            case 3:
                EXPECT_NEAR(d.x, -half, 1);
                break;  // left
        }
        EXPECT_LE(stars[i]->speed, 1.0f);
        // The slowest star is four times slower than the fastest, the same ratio as between the
        // longest and shortest lives named below, 3 and 0.75 seconds.
        EXPECT_GE(stars[i]->speed, 0.25f);
    }
    // A zero-sized rectangle flings from its centre without dividing by zero.
    rect->SetSizeDelta({0, 0});
    party->Show();
    for (const auto& child : party->gameObject()->children())
        if (auto* star = child->GetComponent<StarParticle>()) {
            // Dividing by a zero length would give infinity or not-a-number, and isfinite rejects
            // both.
            EXPECT_TRUE(std::isfinite(star->move.x) && std::isfinite(star->move.y));
        }
    // Every star is gone within its longest life, three seconds, also with the game paused.
    engine::Time::SetTimeScale(0);
    // 220 frames at 60 a second are about 3.7 seconds, a little over the longest life. Game time
    // stands still meanwhile, so only real time can end the stars.
    game.RunFrames(220);
    // The time scale is set through a static call, so it is put back before the test ends.
    engine::Time::SetTimeScale(1);
    int left = 0;
    for (const auto& child : party->gameObject()->children())
        left += child->GetComponent<StarParticle>() && child->activeSelf();
    EXPECT_EQ(left, 0);
}

// A screen closed while its stars fly takes them with it: a star stopped mid-flight never
// finishes its shrink, and one left behind at every win piled up over a long session.
TEST(StarBurst, StarsOfAClosedScreenAreGoneWhenItOpensAgain) {
    DataFolder data;
    RestartableGame game(data.path);
    engine::GameObject* win = LevelEndScreen::Instance()->container->FindChild("Safe/WinView");
    ASSERT_NE(win, nullptr);
    auto* winParty = win->FindChild("WinStars")->GetComponent<StarParty>();
    engine::GameObject* shown = StartScreen::Instance()->container.Get();
    engine::GameObject* card = shown->CreateChild("Card");
    // The party sits under the card, so hiding the card closes it just as closing a screen would.
    auto* party = card->CreateChild("TestStars")->AddComponent<StarParty>();
    party->particleTemplate = winParty->particleTemplate;
    party->partyTRN = card->AddComponent<engine::RectTransform>();
    party->amount = 6;
    auto stars = [&] {
        int count = 0;
        // Hidden stars count here too, unlike in the test above: one that was merely switched off
        // would still be a leftover.
        for (const auto& child : party->gameObject()->children())
            count += child->GetComponent<StarParticle>() != nullptr;
        return count;
    };
    for (int shows = 0; shows < 3; ++shows) {
        party->Show();
        // Exactly six on every round; stars left from the first show would make the second read
        // twelve.
        EXPECT_EQ(stars(), 6);
        game.RunFrames(5);  // mid-flight: a star lives at least three quarters of a second
        card->SetActive(false);
        // Leaves one frame for the clean-up, so the stars need not vanish inside SetActive itself.
        game.RunFrames(1);
        card->SetActive(true);
        EXPECT_EQ(stars(), 0) << "after show " << shows;
    }
}

}  // namespace
