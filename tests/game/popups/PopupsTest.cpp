/*
 * Checks the life of popups, from the template held by the popup manager, through the copy shown
 * on the popup canvas, to its fade-out and removal. Calling ShowPopup on a template creates the
 * copy; hiding it runs the OnHide callback and then destroys it. Some tests call the popup's
 * methods directly, others tap the screen so that the order in which popup, win card and game
 * receive touches is covered too. The manager and canvas are reached through static instances, so
 * a GameHarness has to be built first.
 */
#include <gtest/gtest.h>

#include "../ui/ScreenSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/core/ZavPlayerData.h"
#include "game/data/DatabaseManager.h"
#include "game/flow/LevelManager.h"
#include "game/popups/LeaveLevelPopup.h"
#include "game/popups/NewAreaAnnouncer.h"
#include "game/popups/NewAreaPopup.h"
#include "game/popups/PopupManager.h"
#include "game/popups/PurchaseConfirmPopup.h"

using namespace game;
using namespace game::testing;

namespace {

// A popup with neither backdrop nor canvas group.
struct BarePopup : engine::ComponentOf<BarePopup, PopupGeneric<int>> {
    // Counted per object, which lets the test tell the shown copy, at 1, from the template, which
    // must stay at 0.
    int inits = 0;
    void Init() override { ++inits; }
};
// Exists so that its type can be asked for; no test registers a template for it.
struct NeverAddedPopup : engine::ComponentOf<NeverAddedPopup, PopupGeneric<int>> {
    void Init() override {}
};

// Returns the template and not a visible popup. Its ShowPopup makes the copy that tests then
// inspect.
NewAreaPopup* NewAreaTemplate() {
    return PopupManager::Instance->GetPopup<NewAreaPopup>();
}

// Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 200) and (300,
// 260) give (200, 230). The element's object must have a RectTransform.
engine::Vector2 ScreenCentreOf(engine::Component* element) {
    auto corners = element->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// Counts the canvas's direct children, so a popup that is still fading out counts until it is
// destroyed. The canvas must exist.
int PopupsOnCanvas() {
    return int(PopupCanvas::Instance->gameObject()->children().size());
}

// The language is static and outlives a test. It is reset on both sides so that a test which
// switches it cannot affect the next one, in this suite or another.
struct PopupsTest : ::testing::Test {
    void SetUp() override { GameHarness::language = "en"; }
    void TearDown() override { GameHarness::language = "en"; }
};

}  // namespace

TEST_F(PopupsTest, TheNewAreaPopupShowsAnimatesHidesOnceAndIsGone) {
    GameHarness game;
    ASSERT_TRUE(PopupCanvas::Instance);
    EXPECT_EQ(PopupManager::Instance->PopupCanvas.Get(), PopupCanvas::Instance.Get());
    NewAreaPopup* popup =
        static_cast<NewAreaPopup*>(NewAreaTemplate()->ShowPopup({1, "Coral Reef"}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(NewAreaTemplate()->InstantiatedPopup.Get(), popup);
    EXPECT_EQ(popup->transform()->parent(), PopupCanvas::Instance->Canvas->transform());
    EXPECT_EQ(popup->titleLabel->text(), "NEW AREA UNLOCKED");
    // The popup puts the area name in capitals; it was passed in as "Coral Reef".
    EXPECT_EQ(popup->areaTitleLabel->text(), "CORAL REEF");
    EXPECT_EQ(popup->buttonLabel->text(), "CONTINUE");
    // The area index counts from zero, so 1 picks the second picture.
    EXPECT_EQ(popup->worldImage->sprite, popup->worldSprites[1]);
    EXPECT_EQ(popup->animator->currentStateName(), "Bounce");
    EXPECT_TRUE(popup->active);

    // The group fades in linearly over half a second; the backdrop eases in with it.
    game.RunSeconds(0.25);
    // Half of the 0.5 s fade has passed. One frame moves alpha by about 0.033, so the tolerance of
    // 0.05 allows for one frame more or less. A quintic ease-out stands at 1 - 0.5^5 = 0.97 by
    // then, hence the backdrop's bound of 0.9.
    EXPECT_NEAR(popup->canvasGroup->alpha, 0.5f, 0.05f);
    EXPECT_GT(popup->fade->color.a, 0.9f) << "the quintic ease is nearly there at half time";
    game.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(popup->fade->color.a, 1.0f);

    int hidden = 0;
    popup->OnHide = [&] { ++hidden; };
    // Turns false once the popup is destroyed, which the raw pointer cannot show. After that point
    // the test must not touch popup again.
    engine::Ref<NewAreaPopup> alive(popup);
    popup->OnClickContinue();
    popup->OnClickContinue();  // a double tap
    game.RunFrames(1);
    EXPECT_LT(popup->fade->color.a, 0.1f) << "the backdrop drops out at once";
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1.0f) << "the group keeps its alpha";
    // With the frame above this makes about 0.47 s, just short of the half-second hide; the next
    // 0.1 s goes past it. OnHide must run at the end and, despite the two clicks, once.
    game.RunSeconds(0.45);
    EXPECT_TRUE(alive);
    EXPECT_EQ(hidden, 0);
    game.RunSeconds(0.1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(PopupsOnCanvas(), 0);
}

TEST_F(PopupsTest, APopupWithoutBackdropOrGroupHidesInTheSameFrame) {
    GameHarness game;
    auto bare = std::make_shared<engine::GameObject>("BarePopup");
    bare->AddComponent<engine::RectTransform>();
    engine::GameObject* content = bare->CreateChild("Container");
    auto* popup = bare->AddComponent<BarePopup>();
    // Hide switches the container off, so the hand-built template has to name one. The copy gets
    // its own, which is checked below.
    popup->container = content;
    PopupManager::Instance->AddTemplate(bare);

    auto* shown =
        static_cast<BarePopup*>(PopupManager::Instance->GetPopup<BarePopup>()->ShowPopup(7));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parameters, 7);
    EXPECT_EQ(shown->inits, 1);
    EXPECT_EQ(popup->inits, 0) << "the template is never shown itself";
    int hidden = 0;
    shown->OnHide = [&] { ++hidden; };
    engine::Ref<BarePopup> alive(shown);
    // With nothing to fade, OnHide runs inside this call and the container goes inactive at once.
    // The object itself is destroyed with the next frame.
    shown->Hide();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(shown->container->activeSelf());
    game.RunFrames(1);
    EXPECT_FALSE(alive);
}

TEST_F(PopupsTest, MistakesAreErrorLinesNotExceptions) {
    GameHarness game;
    engine::LogCapture log;
    EXPECT_EQ(PopupManager::Instance->GetPopup<NeverAddedPopup>(), nullptr);
    // Compared with the manager's log text letter for letter, so a change of wording there has to
    // be made here too.
    EXPECT_TRUE(log.Contains("Cant fint popup of type NeverAddedPopup"));

    // A picture index past the area pictures is refused; the rest of the popup still shows.
    auto* popup = static_cast<NewAreaPopup*>(NewAreaTemplate()->ShowPopup({99, "Far Away"}));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.Contains("NewAreaPopup: no picture for world 99 (there are 6)"));
    // With six pictures the valid indexes are 0 to 5. Anything outside, above or below, leaves the
    // first picture in place.
    EXPECT_EQ(popup->worldImage->sprite, popup->worldSprites[0]);
    auto* below = static_cast<NewAreaPopup*>(NewAreaTemplate()->ShowPopup({-1, "Below"}));
    EXPECT_EQ(below->worldImage->sprite, popup->worldSprites[0]);

    engine::Destroy(PopupCanvas::Instance->gameObject());
    // Destruction is completed by a frame, so one has to run before the canvas counts as gone.
    game.RunFrames(1);
    // Earlier lines are dropped so that the check below can match only what the next call logs.
    log.Clear();
    EXPECT_EQ(NewAreaTemplate()->ShowPopup({0, "Nowhere"}), nullptr);
    EXPECT_TRUE(log.Contains("There's no PopupCanvas in the scene"));
}

TEST_F(PopupsTest, ThePurchasePopupBuysOnceAfterHidingAndCancelBuysNothing) {
    GameHarness game;
    auto* templ = PopupManager::Instance->GetPopup<PurchaseConfirmPopup>();
    ASSERT_NE(templ, nullptr);
    int bought = 0;
    // Starts as true, so a false value afterwards proves that the callback ran and found the popup
    // already inactive.
    bool activeWhenBought = true;
    // Declared before ShowPopup because the callback captures it by reference. It is read when the
    // purchase runs, and by then it has been assigned.
    PurchaseConfirmPopup* popup = nullptr;
    popup = static_cast<PurchaseConfirmPopup*>(
        templ->ShowPopup({"Extra moves", "Five more moves for this level", "100", [&] {
                              ++bought;
                              activeWhenBought = popup->active;
                          }}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLabel->text(), "Extra moves");
    EXPECT_EQ(popup->cashLabel->text(), "100");
    // Lets the half-second fade-in finish before the button is tapped.
    game.RunSeconds(0.6);
    // Worked out once up front, since the second tap comes when the popup is already on its way
    // out.
    const engine::Vector2 buy = ScreenCentreOf(popup->purchaseButton.Get());
    Tap(game, buy);
    Tap(game, buy);
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(activeWhenBought) << "hidden before the purchase runs";
    game.RunSeconds(0.6);
    EXPECT_EQ(PopupsOnCanvas(), 0);

    popup =
        static_cast<PurchaseConfirmPopup*>(templ->ShowPopup({"A", "B", "1", [&] { ++bought; }}));
    game.RunSeconds(0.6);
    const engine::Vector2 cancel = ScreenCentreOf(popup->cancelButton.Get());
    Tap(game, cancel);
    // Calls the handler directly, past the button, to show that a popup closed by cancel ignores a
    // late purchase. The count stays at 1 from the first half.
    popup->OnPurchaseClicked();
    game.RunSeconds(0.6);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(PopupsOnCanvas(), 0);
}

TEST_F(PopupsTest, TheNewAreaPopupSpeaksThePlayersLanguageAndFallsBackToEnglish) {
    // Has to be set before the harness is built, as the game starts up in this language.
    GameHarness::language = "de";
    GameHarness game;
    auto* popup = static_cast<NewAreaPopup*>(
        NewAreaTemplate()->ShowPopup({2, NewAreaAnnouncer::AreaName(2)}));
    EXPECT_EQ(popup->titleLabel->text(), "NEUES GEBIET FREIGESCHALTET");
    EXPECT_EQ(popup->areaTitleLabel->text(), "ZUCKERHÜGEL");
    EXPECT_EQ(popup->buttonLabel->text(), "WEITER");
    // The translated title is longer than the English one and must still fit its label.
    EXPECT_LE(popup->titleLabel->preferredWidth(), popup->titleLabel->rectTransform()->width());

    // The language is still German here, so the English texts below come from the fallback and not
    // from a language change.
    DatabaseManager::ResetForNewRun();  // no localization at all
    popup = static_cast<NewAreaPopup*>(NewAreaTemplate()->ShowPopup({0, "Sunny Meadow"}));
    EXPECT_EQ(popup->titleLabel->text(), "NEW AREA UNLOCKED");
    EXPECT_EQ(popup->buttonLabel->text(), "CONTINUE");
}

TEST_F(PopupsTest, WinningTheTenthLevelAnnouncesTheNextAreaOnceOverTheWinCard) {
    GameHarness game;
    ZavPlayerData::SetLevel(9);
    Game()->StartLevel();
    Game()->LevelCompleted();
    // Gives the win card and a possible announcement time to appear; without the wait, a count of
    // 0 would prove nothing.
    game.RunSeconds(1.5);
    EXPECT_EQ(PopupsOnCanvas(), 0) << "level 10 is still in the first area";

    LevelEndScreen::Instance()->ClickContinue();
    EXPECT_EQ(ZavPlayerData::level(), 10);
    // Winning level 10 makes level 11 the next one, and that belongs to area 1, so the card is due
    // now.
    Game()->LevelCompleted();
    game.RunSeconds(1.5);
    ASSERT_EQ(PopupsOnCanvas(), 1);
    auto* popup = PopupCanvas::Instance->gameObject()->children()[0]->GetComponent<NewAreaPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->areaTitleLabel->text(), "CORAL REEF");
    // The index of the announced area is kept in the preferences, so it outlasts this win.
    EXPECT_EQ(engine::Engine::FindOrFallback<engine::Preferences>().GetInt(PrefKeys::kNewAreaShown),
              1);

    // A tap lands on the popup, not on the win card's continue beneath it.
    Tap(game, ScreenCentre());
    EXPECT_EQ(Game()->State(), GameState::LevelWon);
    Tap(game, ScreenCentreOf(popup->buttonLabel.Get()));
    game.RunSeconds(0.6);
    EXPECT_EQ(PopupsOnCanvas(), 0);
    // The same tap that did nothing under the popup now continues to level 11. This shows that the
    // popup had caught the earlier one and that the spot was right.
    Tap(game, ScreenCentre());
    EXPECT_EQ(Game()->State(), GameState::Playing);
    EXPECT_EQ(ZavPlayerData::level(), 11);

    // Winning the tenth level again (a replay) does not announce the area again.
    ZavPlayerData::SetLevel(10);
    Game()->StartLevel();
    Game()->LevelCompleted();
    game.RunSeconds(1.5);
    EXPECT_EQ(PopupsOnCanvas(), 0);
}

// The demo bot meets the new-area card over the win card: it presses the card's own button,
// and only then moves on to the next level (never loading it under the card).
TEST_F(PopupsTest, TheDemoBotPressesTheCardsButtonBeforeMovingOn) {
    GameHarness game({}, {.autoplay = true});
    // Starts on the last level of the first area, so that winning it brings up the card.
    ZavPlayerData::SetLevel(10);
    Game()->StartLevel();
    Game()->LevelCompleted();
    ASSERT_TRUE(game.RunUntil([] { return PopupsOnCanvas() == 1; }, 3.0));
    bool movedUnderTheCard = false;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // Sampled on every poll and kept by |=, so even a brief change of state under the card
            // is remembered.
            movedUnderTheCard |= PopupsOnCanvas() > 0 && Game()->State() != GameState::LevelWon;
            return PopupsOnCanvas() == 0;
        },
        10.0));
    EXPECT_FALSE(movedUnderTheCard);
    EXPECT_TRUE(game.RunUntil([] { return Game()->State() == GameState::Playing; }, 10.0));
    EXPECT_EQ(ZavPlayerData::level(), 11);
}

// Home in play asks first: stay keeps the level as it was, leave goes to the start screen; a
// double tap on Home asks once.
TEST_F(PopupsTest, HomeInPlayAsksBeforeLeavingTheLevel) {
    GameHarness game({SmallLevel()});
    Game()->StartLevel();
    game.RunSeconds(1.0);
    engine::GameObject* home = GameScreen::Instance()->homeButton.Get();
    // Reused for all later taps on Home, so the button must keep its place.
    const engine::Vector2 onHome = ScreenCentreOf(home->GetComponent<engine::RectTransform>());
    // Looks the popup up afresh on each call, since a kept pointer would dangle once the popup is
    // destroyed. Gives null when no popup is open or the top one is of another kind.
    auto asked = [] {
        PopupBase* top = PopupCanvas::TopPopup();
        return top ? top->GetComponent<LeaveLevelPopup>() : nullptr;
    };
    Tap(game, onHome);
    // Lands while the question is already open and must not open a second one.
    Tap(game, onHome);
    game.RunSeconds(0.6);
    ASSERT_NE(asked(), nullptr);
    EXPECT_EQ(PopupsOnCanvas(), 1);
    EXPECT_EQ(Game()->State(), GameState::Playing);
    EXPECT_EQ(asked()->gameObject()->GetComponentsInChildren<engine::Text>().front()->text(),
              "Leave this level?");
    // A drag over the card's backdrop aims and shoots nothing under it.
    const int moves = LevelManager::Instance->moveCounter;
    engine::Input::Script().Press(ScreenCentre() + engine::Vector2(0, -300));
    game.RunFrames(2);
    engine::Input::Script().MoveTo(ScreenCentre() + engine::Vector2(60, -100));
    game.RunFrames(2);
    engine::Input::Script().Release();
    // Long enough for a released shot to have cost its move, so an unchanged counter means that
    // none was fired.
    game.RunSeconds(0.5);
    EXPECT_EQ(LevelManager::Instance->moveCounter, moves);
    ASSERT_NE(asked(), nullptr);
    Tap(game, ScreenCentreOf(asked()->stayButton.Get()));
    game.RunSeconds(0.6);
    EXPECT_EQ(PopupsOnCanvas(), 0);
    EXPECT_EQ(Game()->State(), GameState::Playing);

    // Home has to work again after the player chose to stay.
    Tap(game, onHome);
    game.RunSeconds(0.6);
    ASSERT_NE(asked(), nullptr);
    Tap(game, ScreenCentreOf(asked()->leaveButton.Get()));
    game.RunSeconds(0.6);
    EXPECT_EQ(PopupsOnCanvas(), 0);
    EXPECT_EQ(Game()->State(), GameState::MainMenu);

    // Asked while the level ends by itself: the question goes with the level.
    Game()->StartLevel();
    game.RunSeconds(1.0);
    Tap(game, onHome);
    game.RunSeconds(0.6);
    ASSERT_NE(asked(), nullptr);
    // The level is won while the question is open. It has to close without an answer, or its leave
    // button would act on a level that is already over.
    Game()->LevelCompleted();
    game.RunSeconds(0.8);
    EXPECT_EQ(asked(), nullptr);
    EXPECT_EQ(Game()->State(), GameState::LevelWon);
}
