#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../ui/ScreenSupport.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/SettingsScreen.h"
#include "game/widgets/ButtonFeedback.h"
#include "game/widgets/SafeZone.h"
#include "game/widgets/SwipeGlow.h"
#include "game/widgets/UICanvasScript.h"

using namespace game;
using namespace game::testing;
using engine::ui::Placement;

namespace {

engine::Vector2 CentreOf(engine::GameObject* object) {
    auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

float TopOf(engine::RectTransform* rect) {
    auto corners = rect->GetWorldCorners();
    float top = corners[0].y;
    for (const auto& c : corners)
        top = std::max(top, c.y);
    return top;
}

}  // namespace

// The HUD panel steps its top down 29 canvas units on screens at most half as wide as tall, and
// keeps its bottom where it is.
TEST(HudWidgetsTest, TheSafeZoneInsetsTheTopOfTallScreensOnly) {
    struct Case {
        int width, height;
        float top;
    } cases[] = {{1080, 2340, -29}, {1080, 1920, 0}, {1000, 2000, -29}, {540, 960, 0}};
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        auto game = GameHarness::Sized({SmallLevel()}, c.width, c.height);
        Game()->StartLevel();
        game->RunFrames(2);
        SafeZone* zone = SafeZone::Instance.Get();
        ASSERT_NE(zone, nullptr) << at;
        auto* panel = zone->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(panel->offsetMax().x, 0) << at;
        EXPECT_FLOAT_EQ(panel->offsetMax().y, c.top) << at;
        EXPECT_FLOAT_EQ(panel->offsetMin().x, 0) << at;
        EXPECT_FLOAT_EQ(panel->offsetMin().y, SafeZone::BottomMargin) << at;
        EXPECT_FLOAT_EQ(zone->aspect, float(c.width) / float(c.height)) << at;
        // The top bar inside it moved with it.
        engine::Transform* bar = zone->transform()->Find("TopBar");
        ASSERT_NE(bar, nullptr) << at;
        EXPECT_NEAR(TopOf(bar->gameObject()->GetComponent<engine::RectTransform>()), TopOf(panel),
                    0.01f)
            << at;
    }
}

// The glint waits a random half to whole second, glides from its start to its end in
// Duration, rests WaitTime, and again; disabled, it stays where it is.
TEST(HudWidgetsTest, TheSwipeGlowSweepsOnItsBeatUntilDisabled) {
    GameHarness game;
    engine::Canvas* canvas =
        engine::ui::CreateCanvas(*game.engine().scenes().activeScene(), "TestCanvas");
    engine::RectTransform* glint = engine::ui::CreateElement(
        canvas->gameObject(), "Glint", Placement::Centered({50, 50}, {0, 80}));
    auto* sweep = glint->gameObject()->AddComponent<SwipeGlow>();
    sweep->startPosition = {-100, 0};
    sweep->endPosition = {100, 0};
    game.RunFrames(1);

    std::vector<double> starts, arrivals;
    bool moving = false;
    double t = 0;
    for (; t < 7.0; t += 1.0 / 60) {
        game.RunFrames(1);
        const engine::Vector2 p = glint->anchoredPosition();
        if (t < SwipeGlow::kMinPause - 0.02) {
            ASSERT_FLOAT_EQ(p.y, 80) << "still in its first pause";
        }
        if (!moving && p.x < 99.9f && p.y == 0) moving = true, starts.push_back(t);
        if (moving && p.x >= 99.999f) moving = false, arrivals.push_back(t);
    }
    ASSERT_GE(starts.size(), 3u);
    ASSERT_GE(arrivals.size(), 2u);
    EXPECT_LE(starts[0], SwipeGlow::kMaxPause + 0.05);
    for (size_t i = 0; i < arrivals.size(); ++i)
        EXPECT_NEAR(arrivals[i] - starts[i], sweep->Duration, 0.05) << i;
    for (size_t i = 1; i < starts.size(); ++i) {
        const double gap = starts[i] - arrivals[i - 1];
        EXPECT_GE(gap, sweep->WaitTime + SwipeGlow::kMinPause - 0.05) << i;
        EXPECT_LE(gap, sweep->WaitTime + SwipeGlow::kMaxPause + 0.05) << i;
    }

    // After its sweeps it rests at the end (a still screen draws nothing); enabled again, it
    // sweeps again.
    game.RunSeconds(sweep->Sweeps * (sweep->Duration + sweep->WaitTime + SwipeGlow::kMaxPause));
    const engine::Vector2 rest = glint->anchoredPosition();
    EXPECT_EQ(rest, sweep->endPosition);
    game.RunSeconds(3.0);
    EXPECT_EQ(glint->anchoredPosition(), rest);
    sweep->SetEnabled(false);
    sweep->SetEnabled(true);
    game.RunSeconds(SwipeGlow::kMaxPause + sweep->Duration * 0.5f);
    EXPECT_NE(glint->anchoredPosition(), rest);

    sweep->SetEnabled(false);
    const engine::Vector2 at = glint->anchoredPosition();
    game.RunSeconds(3.0);
    EXPECT_EQ(glint->anchoredPosition(), at);
}

// The game's buttons answer a press: the content sinks by the offset and the animator takes
// "OnPressed"; the release (here off the button, so it does not go home) puts the content back
// where it rested
// and takes "OnReleased"; "AlertShow" plays the call for attention. The main canvas is registered.
TEST(HudWidgetsTest, TheHomeButtonSinksAndSpringsWhenPressed) {
    GameHarness game({SmallLevel()});
    ASSERT_NE(UICanvasScript::instance.Get(), nullptr);
    EXPECT_EQ(UICanvasScript::instance->gameObject()->name(), "UICanvas");
    EXPECT_EQ(UICanvasScript::instance->canvasTransform.Get(),
              UICanvasScript::instance->GetComponent<engine::RectTransform>());

    Game()->StartLevel();
    game.RunSeconds(1.0);
    engine::GameObject* home = GameScreen::Instance()->homeButton.Get();
    ASSERT_NE(home, nullptr);
    auto* press = home->GetComponent<ButtonScript>();
    auto* animator = home->GetComponent<engine::Animator>();
    ASSERT_NE(press, nullptr);
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(home->GetComponent<DynamicButtonAnimator>(), nullptr);
    engine::Transform* icon = press->rectTransform->transform();
    const engine::Vector3 rest = icon->localPosition();

    const engine::Vector2 at = CentreOf(home);
    engine::Input::Script().Press(at);
    game.RunFrames(3);
    EXPECT_EQ(icon->localPosition(), rest + engine::Vector3(press->offset.x, press->offset.y, 0));
    EXPECT_EQ(animator->currentStateName(), "Pressed");
    EXPECT_LT(home->transform()->localScale().x, 1.0f);
    // Let go off the button, so it does not click and the game screen stays.
    const engine::Vector2 away = ScreenCentre();
    engine::Input::Script().MoveTo(away);
    game.RunFrames(1);
    engine::Input::Script().Release(away);
    game.RunFrames(1);
    EXPECT_EQ(icon->localPosition(), rest);
    EXPECT_EQ(animator->currentStateName(), "Released");
    game.RunSeconds(0.5);
    EXPECT_EQ(VisibleScreens(), "G");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(home->transform()->localScale().x, 1.0f);

    home->GetComponent<DynamicButtonAnimator>()->OnAlertShow();
    game.RunFrames(2);
    EXPECT_EQ(animator->currentStateName(), "Alert");
}

// Every button of every screen (start, settings, admin, game, the loss's buttons) pressed by a
// finger and let go off it, twice: its content sinks by the offset from where its layout put it
// and goes back there.
TEST(HudWidgetsTest, EveryButtonsContentReturnsToWhereItRestedAfterEachPress) {
    GameHarness game;
    game.RunSeconds(1.0);
    std::set<std::string> pressed;
    auto pressEveryShownButton = [&](const std::string& screen) {
        for (ButtonScript* press :
             game.engine().scenes().activeScene()->FindObjectsOfType<ButtonScript>()) {
            engine::RectTransform* content = press->rectTransform.Get();
            ASSERT_NE(content, nullptr) << press->gameObject()->name();
            const std::string name = screen + "/" + press->gameObject()->name();
            const engine::Vector2 rest = content->anchoredPosition();
            for (int tap = 0; tap < 2; ++tap) {
                SCOPED_TRACE(name + " tap " + std::to_string(tap));
                press->GetComponent<engine::Button>()->onPress();
                EXPECT_EQ(content->anchoredPosition(), rest + press->offset);
                game.RunFrames(1);
                press->GetComponent<engine::Button>()->onRelease();
                game.RunFrames(1);
                EXPECT_EQ(content->anchoredPosition(), rest);
            }
            pressed.insert(name);
        }
    };
    pressEveryShownButton("start");
    SettingsScreen::Instance()->Show();
    game.RunSeconds(0.5);
    pressEveryShownButton("settings");
    AdminSettingsScreen::Instance()->Show();
    game.RunSeconds(0.5);
    pressEveryShownButton("admin");
    AdminSettingsScreen::Instance()->Hide();
    SettingsScreen::Instance()->Hide();
    Game()->StartLevel();
    game.RunSeconds(1.0);
    pressEveryShownButton("game");
    Game()->LevelFailed();
    game.RunSeconds(ZavGameManager::kFailDelaySeconds + LevelEndScreen::kLabelDelaySeconds + 0.5);
    pressEveryShownButton("lost");
    for (const char* name : {"start/SettingsButton", "settings/CloseButton", "game/HomeButton",
                             "game/SettingsButton", "lost/RetryButton", "lost/HomeButton"})
        EXPECT_TRUE(pressed.count(name)) << name << " was not on its screen";
}
