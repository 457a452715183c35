/*
 * Feeds the in-play HUD from level events and runs the tutorial's hand. Start() subscribes to
 * level start, consumed moves and clock changes; level start sets up the goal icons, and
 * ShowLevel() fills in the counter, caption, home button, number and title both there and in
 * Show(). Blitz levels put seconds in the counter where other levels put moves. What is created
 * under `overlay`, such as the Blitz banner, lives no longer than the next Hide(), so code that
 * keeps hold of such an object must expect it to be gone.
 */
#include "game/ui/GameScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/ZavPlayerData.h"
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/data/LocalizedText.h"
#include "game/flow/GoalCounterController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MoveCounter.h"
#include "game/geometry/ZavLerp.h"
#include "game/ui/TutorialHandScript.h"
#include "game/widgets/UiKit.h"

namespace game {

// A level's title in the player's language: the texts hold it under "LevelTitle" and the
// English title without spaces ("LevelTitleRacingCar"); a title without a row shows as written.
std::string LevelTitleText(const std::string& title) {
    // Without this, an empty title would look up the bare "LevelTitle" key. ShowLevelTitle()
    // relies on the empty result to hide the label.
    if (title.empty()) return title;
    std::string key = "LevelTitle";
    for (char c : title)
        if (c != ' ') key += c;
    return LocalizationDatabaseUtility::GetLocalizedValue(key, title);
}

namespace {
const LevelData* CurrentLevel() {
    LevelManager* levels = LevelManager::Instance.Get();
    return levels ? levels->CurrentLevel : nullptr;
}
}  // namespace

void GameScreen::ShowMoveCaption(bool clock) {
    engine::Text* caption = moveCaptionLabel.Get();
    LocalizedText* localized = caption ? caption->GetComponent<LocalizedText>() : nullptr;
    const char* key = clock ? "Time" : "Moves";
    // A caption that already has the right key is left alone, so showing the HUD again applies the
    // text only after a change between moves and clock.
    if (!localized || localized->key == key) return;
    localized->key = key;
    localized->defaultEnglish = key;
    localized->Apply();
}

void GameScreen::Start() {
    Listen(ZavGameManager::OnLevelStart, &GameScreen::LevelStarted);
    Listen(LevelManager::OnMoveConsumed, &GameScreen::UpdateMoveCounter);
    Listen(LevelManager::OnTimeLeftChanged, &GameScreen::UpdateClock);
}

void GameScreen::LevelStarted() {
    const LevelData* level = CurrentLevel();
    GoalCounterController* counter = counterController.Get();
    // Both are needed: returning here also skips ShowLevel(), so the HUD keeps what it showed
    // before.
    if (!level || !counter) {
        engine::Debug::LogWarning("GameScreen: no current level or goal counter at level start");
        return;
    }
    counter->Setup(GoalCounterController::Parameters(level->collectBoxDatas));
    counter->LevelStartAnimation();
    if (level->isBlitz()) AnnounceBlitz();
    // A restart from the HUD itself changes no state, so no Show() would put the new level's
    // moves and number up: they are put up here.
    if (active) ShowLevel();
}

void GameScreen::UpdateMoveCounter(int moveCount) {
    if (game::MoveCounter* counter = MoveCounter.Get()) counter->Setup({moveCount, true});
}

void GameScreen::AnnounceBlitz() {
    engine::RectTransform* root = overlay.Get();
    if (!root) return;
    // Over the middle of the field for a moment: this level plays against the clock.
    const engine::Vector2 size{960, 130};
    engine::Image* banner =
        uikit::Panel(root->gameObject(), "BlitzBanner", uikit::Placement::Centered(size, {0, 120}),
                     size.y * 0.5f, uikit::CallToActionStyle());
    engine::Text* label =
        uikit::Label(banner->gameObject(), "Label", uikit::InsidePill(size.y),
                     "Blitz! Fill the boxes before the clock runs out", 44, uikit::palette::kText);
    LocalizedText::Attach(label, "BlitzStart", label->text())->Apply();
    // The banner is a child of `overlay`, so Hide() may destroy it before the 2.5 seconds are up;
    // the Ref then yields null and the delayed call does nothing.
    engine::Ref<engine::GameObject> shown(banner->gameObject());
    Invoke("HideBlitzBanner", kBlitzBannerSeconds, [shown] {
        if (engine::GameObject* object = shown.Get()) engine::Destroy(object);
    });
}

// The second value turns on at ten: 11 gives {11, false, true} and 10 gives {10, true, true}. The
// third is set for seconds, as in ShowLevel().
void GameScreen::UpdateClock(int secondsLeft) {
    // The last ten seconds bounce, one by one.
    if (game::MoveCounter* counter = MoveCounter.Get())
        counter->Setup({secondsLeft, secondsLeft <= 10, true});
}

void GameScreen::Show() {
    // The values go in before the base class shows the screen, so the last level's numbers do not
    // appear first.
    ShowLevel();
    ScreenScript<GameScreen>::Show();
}

void GameScreen::ShowLevel() {
    if (game::MoveCounter* counter = MoveCounter.Get()) {
        if (const LevelData* level = CurrentLevel()) {
            LevelManager* levels = LevelManager::Instance.Get();
            if (level->isBlitz())
                counter->Setup(
                    {LevelManager::ShownSeconds(levels ? levels->timeLeft : 0), false, true});
            else
                counter->Setup({level->MaxMoves, false});
            ShowMoveCaption(level->isBlitz());
        } else
            engine::Debug::LogWarning("GameScreen: shown before any level has started");
    }
    ZavGameManager* game = ZavGameManager::Instance.Get();
    if (engine::GameObject* home = homeButton.Get())
        home->SetActive(game && game->State() == GameState::Playing);
    if (engine::Text* label = levelLabel.Get()) {
        const std::string number = std::to_string(ZavPlayerData::playedLevel());
        if (auto* localized = label->GetComponent<LocalizedText>())
            localized->SetArguments({number});
        else
            label->SetText("Level " + number);
    }
    ShowLevelTitle();
}

void GameScreen::ShowLevelTitle() {
    if (engine::Text* title = levelTitleLabel.Get()) {
        const LevelData* level = CurrentLevel();
        const std::string text = level ? LevelTitleText(level->title) : std::string();
        title->SetText(text);
        title->gameObject()->SetActive(!text.empty());
    }
}

void GameScreen::Hide() {
    if (IsSequenceRunning("Tutorial_CR")) HideTutorial();
    if (engine::RectTransform* root = overlay.Get()) {
        // The children are gathered first, so that destroying them cannot disturb the list being
        // walked.
        std::vector<engine::Ref<engine::GameObject>> children;
        for (const auto& child : root->gameObject()->children())
            children.emplace_back(child.get());
        for (auto& child : children)
            engine::Destroy(child.Get());
    }
    ScreenScript<GameScreen>::Hide();
}

void GameScreen::ShowTutorial() {
    TutorialHandScript::tutorialOn = true;
    // A repeated call starts the demonstration over, with the earlier loop ended before the new
    // one begins.
    StopSequence("Tutorial_CR");
    StartSequence("Tutorial_CR", Tutorial_CR());
}

void GameScreen::HideTutorial() {
    // The loop has to end before the hand is hidden, or its next cycle would show the hand again.
    StopSequence("Tutorial_CR");
    if (TutorialHandScript* hand = tutorialHand.Get()) hand->Hide();
    TutorialHandScript::tutorialOn = false;
}

// One cycle takes about four seconds: half a second at the start point, half a second pressed, one
// second for each leg, half a second released and half a second hidden. The hand is fetched again
// after each wait, because it may be destroyed while the sequence is suspended.
engine::Sequence GameScreen::Tutorial_CR() {
    constexpr float kStep = 0.5f, kMove = 1.0f;
    co_await engine::WaitForSeconds(1.0);
    if (TutorialHandScript* hand = tutorialHand.Get()) hand->UseOpenSprite();
    co_await engine::WaitForSeconds(kStep);
    while (true) {
        engine::Vector3 start{0}, middle{0}, end{0};
        TutorialHandScript* hand = tutorialHand.Get();
        if (!hand) {
            engine::Debug::LogWarning("GameScreen: no tutorial hand for the tutorial");
            co_return;
        }
        // The points are asked for once a cycle, so a heap that moves during a drag is followed
        // from the next cycle on.
        if (!tutorialPoints || !tutorialPoints(start, middle, end)) {
            // Nothing to show yet (no ball in the shooter): look again shortly.
            co_await engine::WaitForSeconds(kStep);
            continue;
        }
        hand->Show();
        hand->PlaceAt(hand->UIPos(start));
        co_await engine::WaitForSeconds(kStep);
        if ((hand = tutorialHand.Get())) hand->UsePressingSprite();
        co_await engine::WaitForSeconds(kStep);
        for (int leg = 0; leg < 2; ++leg) {
            const engine::Vector3 from = leg == 0 ? start : middle, to = leg == 0 ? middle : end;
            float t = 0;
            do {
                // Capping t at 1 lets the last step of a leg land exactly on its end point,
                // however long the frame was; half a second into a leg t is 0.5.
                t = std::min(1.0f, t + engine::Time::deltaTime() / kMove);
                // Easing in on the first leg and out on the second makes the hand leave slowly,
                // pass the middle at speed and settle at the end.
                const engine::Vector3 at = leg == 0 ? ZavLerp::EaseInCubic(from, to, t, 1)
                                                    : ZavLerp::EaseOutCubic(from, to, t, 1);
                if ((hand = tutorialHand.Get())) hand->PlaceAt(hand->UIPos(at));
                co_await engine::EndOfFrame();
            } while (t < 1);
        }
        if ((hand = tutorialHand.Get())) hand->UseOpenSprite();
        co_await engine::WaitForSeconds(kStep);
        if ((hand = tutorialHand.Get())) hand->Hide();
        co_await engine::WaitForSeconds(kStep);
    }
}

}  // namespace game
