#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "../ui/ScreenSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSortingGroup.h"
#include "game/core/ZavGameGlobals.h"
#include "game/core/ZavPlayerData.h"
#include "game/levels/ColorManager.h"
#include "game/lives/HealthScript.h"
#include "game/lives/LivesMotion.h"
#include "game/lives/ZavDangerScript.h"

using namespace game;
using namespace game::testing;

namespace {

// The game's number of lives for one test, put back afterwards.
struct MaxLives {
    explicit MaxLives(float value) : saved(ZavGameGlobals::maxLives) {
        ZavGameGlobals::maxLives = value;
    }
    ~MaxLives() { ZavGameGlobals::maxLives = saved; }
    float saved;
};

HealthScript* Hearts(GameHarness& game) {
    return game.engine().scenes().activeScene()->FindObjectOfType<HealthScript>(true);
}

ZavDangerScript* Flash(GameHarness& game) {
    return game.engine().scenes().activeScene()->FindObjectOfType<ZavDangerScript>(true);
}

std::vector<float> Fills(GameHarness& game) {
    std::vector<float> out;
    for (auto& heart : Hearts(game)->hearts)
        out.push_back(heart->fillImage->fillAmount());
    return out;
}

// Long enough for every heart's bounce and fill to end.
constexpr double kSettle = lives::kFillDelay + lives::kFillSeconds + 0.1;

float OverlayAlpha(GameHarness& game) {
    return Flash(game)->danger->color.a;
}

}  // namespace

// The HUD's hearts follow the lives from a level start: the refill to three shows three full
// hearts, losses empty them from the top (the heart a count falls in keeps its share) and gains
// refill them up to the new count.
TEST(LivesTest, TheHeartsShowTheLivesThroughLossesAndGains) {
    struct Step {
        float lives;
        std::vector<float> fills;
    };
    const std::vector<std::vector<Step>> runs = {
        {{2.5f, {1, 1, 0.5f}}, {1, {1, 0, 0}}, {3, {1, 1, 1}}},
        {{0.5f, {0.5f, 0, 0}}, {1.5f, {1, 0.5f, 0}}, {2.5f, {1, 1, 0.5f}}, {0, {0, 0, 0}}},
        {{-2, {0, 0, 0}}, {2, {1, 1, 0}}},
    };
    for (const auto& run : runs) {
        GameHarness game({SmallLevel()});
        Game()->StartLevel();
        game.RunSeconds(kSettle);
        ASSERT_EQ(Hearts(game)->hearts.size(), 3u);
        EXPECT_EQ(Fills(game), (std::vector<float>{1, 1, 1})) << "a level starts with full hearts";
        for (const Step& step : run) {
            SCOPED_TRACE("lives " + std::to_string(step.lives));
            ZavPlayerData::SetLives(step.lives);
            game.RunSeconds(kSettle);
            EXPECT_EQ(Fills(game), step.fills);
            EXPECT_FLOAT_EQ(Hearts(game)->lives, ZavPlayerData::lives());
        }
        // The next level start refills them.
        Game()->RestartLevel();
        game.RunSeconds(kSettle);
        EXPECT_EQ(Fills(game), (std::vector<float>{1, 1, 1}));
    }
}

// A heart bounces at once (drawn over its neighbours) and eases its fill after a quarter of a
// second, over half a second; asked again for the fill it is heading to, it does not start over.
TEST(LivesTest, AHeartBouncesThenFillsAndIgnoresTheSameFillAskedAgain) {
    GameHarness game({SmallLevel()});
    Game()->StartLevel();
    game.RunSeconds(kSettle);
    HeartScript* heart = Hearts(game)->hearts[2].Get();
    auto scale = [&] { return heart->bg->transform()->localScale().x; };

    heart->Change(1);  // where it already is
    game.RunFrames(2);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_EQ(heart->sort->sortingOrder, 0);

    heart->Change(0);
    game.RunFrames(1);
    EXPECT_GT(scale(), 1.3f);
    EXPECT_EQ(heart->sort->sortingOrder, lives::kBounceSortingOrder);
    game.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(heart->fillImage->fillAmount(), 1.0f) << "the fill waits for the bounce";
    heart->Change(0);
    game.RunFrames(1);
    EXPECT_LT(scale(), 1.3f) << "the same fill again does not restart the bounce";
    game.RunSeconds(0.35);
    EXPECT_GT(heart->fillImage->fillAmount(), 0.0f);
    EXPECT_LT(heart->fillImage->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_EQ(heart->sort->sortingOrder, 0);
    game.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(heart->fillImage->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(heart->health, 0.0f);
}

// Leaving the level in the middle of a change shows the heart where it was heading when the HUD
// comes back, not frozen half way.
TEST(LivesTest, AHeartHiddenMidChangeShowsWhereItWasHeading) {
    GameHarness game({SmallLevel()});
    Game()->StartLevel();
    game.RunSeconds(kSettle);
    ZavPlayerData::SetLives(2);
    game.RunSeconds(0.4);
    Game()->GoToMainMenu();
    game.RunFrames(2);
    HeartScript* heart = Hearts(game)->hearts[2].Get();
    EXPECT_FLOAT_EQ(heart->fillImage->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(heart->bg->transform()->localScale().x, 1.0f);
    EXPECT_EQ(heart->sort->sortingOrder, 0);
}

// The hearts and the flash work only with more than one life: with one, the hearts keep their
// authored visibility and neither reacts; with two, the third heart is hidden; with more lives
// than hearts, the hearts there are still follow.
TEST(LivesTest, TheNumberOfLivesDecidesWhatTheHeartsShow) {
    struct Case {
        float maxLives;
        std::vector<bool> shown;
        float livesAfterLoss;
        std::vector<float> fills;
        bool flashes;
    };
    const Case cases[] = {
        {1, {true, true, true}, 0, {1, 1, 1}, false},
        {2, {true, true, false}, 1.5f, {1, 0.5f, 1}, true},
        {5, {true, true, true}, 2.5f, {1, 1, 0.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("maxLives " + std::to_string(c.maxLives));
        MaxLives lives(c.maxLives);
        GameHarness game({SmallLevel()});
        Game()->StartLevel();
        game.RunSeconds(kSettle);
        std::vector<bool> shown;
        for (auto& heart : Hearts(game)->hearts)
            shown.push_back(heart->gameObject()->activeSelf());
        EXPECT_EQ(shown, c.shown);
        ZavPlayerData::SetLives(c.livesAfterLoss);
        game.RunFrames(2);
        EXPECT_EQ(OverlayAlpha(game) > 0.1f, c.flashes);
        game.RunSeconds(kSettle);
        EXPECT_EQ(Fills(game), c.fills);
    }
}

// A lost life flashes the screen red in the colour manager's danger colour, from the flash's
// canvas-group alpha to clear over one and a half seconds; the refill at every level start and
// any other gain do not flash, and leaving the level mid-flash clears it.
TEST(LivesTest, TheDangerFlashPlaysWhenLivesDropOnly) {
    GameHarness game({SmallLevel()});
    ZavDangerScript* flash = Flash(game);
    ASSERT_NE(flash, nullptr);
    auto peakDuring = [&](double seconds) {
        float peak = 0;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            game.RunFrames(1);
            peak = std::max(peak, OverlayAlpha(game));
        }
        return peak;
    };
    Game()->StartLevel();
    EXPECT_EQ(peakDuring(1.0), 0.0f) << "the refill at a level start";

    ZavPlayerData::SetLives(2);
    game.RunFrames(1);
    const float start = flash->canvasGroup->alpha;
    EXPECT_GT(OverlayAlpha(game), start * 0.9f);
    EXPECT_LE(OverlayAlpha(game), start);
    const engine::Color danger = ColorManager::Instance->dangerColor;
    EXPECT_FLOAT_EQ(flash->danger->color.r, danger.r);
    EXPECT_FLOAT_EQ(flash->danger->color.g, danger.g);
    EXPECT_FLOAT_EQ(flash->danger->color.b, danger.b);
    game.RunSeconds(0.75);
    EXPECT_GT(OverlayAlpha(game), 0.0f);
    EXPECT_LT(OverlayAlpha(game), start * 0.2f) << "the cubic ease-out is mostly done by half way";
    game.RunSeconds(0.8);
    EXPECT_EQ(OverlayAlpha(game), 0.0f);

    ZavPlayerData::SetLives(2.5f);
    EXPECT_EQ(peakDuring(0.5), 0.0f) << "a gain";
    Game()->RestartLevel();
    EXPECT_EQ(peakDuring(0.5), 0.0f) << "the refill after a restart";

    ZavPlayerData::SetLives(1);
    game.RunSeconds(0.2);
    EXPECT_GT(OverlayAlpha(game), 0.0f);
    Game()->GoToMainMenu();
    game.RunFrames(2);
    EXPECT_EQ(OverlayAlpha(game), 0.0f) << "a flash cut short leaves no tint";
}
