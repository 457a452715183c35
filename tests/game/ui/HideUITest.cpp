#include <gtest/gtest.h>

#include <vector>

#include "ScreenSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/popups/LeaveLevelPopup.h"
#include "game/popups/PopupCanvas.h"
#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/HideUI.h"

using namespace game;
using namespace game::testing;

namespace {

std::vector<HideUI*> Hideables(GameHarness& game) {
    return game.engine().scenes().activeScene()->FindObjectsOfType<HideUI>(true);
}

engine::Vector2 HomeButtonCentre() {
    auto corners = GameScreen::Instance()
                       ->homeButton->GetComponent<engine::RectTransform>()
                       ->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace

// The admin screen's UI row hides the marked HUD elements from the next level start on, and
// an invisible button takes no tap; switched back, they show and answer again at the next
// start. Between starts the switch changes nothing.
TEST(HideUITest, TheAdminUiRowHidesTheHudAtALevelStartOnly) {
    GameHarness game({SmallLevel(30)});
    AdminButtonScript* row = AdminSettingsScreen::Instance()->UIButton.Get();
    ASSERT_NE(row, nullptr);
    ASSERT_GE(Hideables(game).size(), 2u) << "the top bar and the aim hint";
    struct Step {
        bool rowOverrides;
        bool startLevel;
        float alpha;
    };
    const Step steps[] = {
        {false, true, 1}, {true, false, 1}, {true, true, 0}, {false, false, 0}, {false, true, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.rowOverrides ? "overriding" : "not overriding") +
                     (step.startLevel ? ", level start" : ", mid-level"));
        row->SetChanged(step.rowOverrides);
        if (step.startLevel) {
            if (Game()->isPlaying())
                Game()->RestartLevel();
            else
                Game()->StartLevel();
        }
        game.RunSeconds(0.5);
        for (HideUI* hide : Hideables(game)) {
            engine::CanvasGroup* group = hide->GetComponent<engine::CanvasGroup>();
            EXPECT_EQ(group->alpha, step.alpha) << hide->DisplayText();
            EXPECT_EQ(group->interactable, step.alpha == 1) << hide->DisplayText();
            EXPECT_EQ(group->blocksRaycasts, step.alpha == 1) << hide->DisplayText();
        }
    }

    // Hidden, the home button lets a tap through to the field; shown, it asks to leave.
    row->SetChanged(true);
    Game()->RestartLevel();
    game.RunSeconds(0.5);
    Tap(game, HomeButtonCentre());
    game.RunFrames(2);
    EXPECT_EQ(VisibleScreens(), "G");
    EXPECT_EQ(PopupCanvas::TopPopup(), nullptr);
    row->SetChanged(false);
    Game()->RestartLevel();
    game.RunSeconds(0.5);
    Tap(game, HomeButtonCentre());
    game.RunFrames(2);
    ASSERT_NE(PopupCanvas::TopPopup(), nullptr);
    EXPECT_NE(PopupCanvas::TopPopup()->GetComponent<LeaveLevelPopup>(), nullptr);
}
