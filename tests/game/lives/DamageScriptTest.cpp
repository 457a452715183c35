#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "fixtures/game/GameHarness.h"
#include "game/lives/DamageScript.h"
#include "game/lives/LivesMotion.h"

using namespace game;
using namespace game::testing;
using engine::ui::Placement;

namespace {

// A floating bar as a carrier would hold one: the bar with its fill, and the attack marker.
struct Bar {
    DamageScript* script;
    engine::GameObject* carrier;
};

Bar NewBar(GameHarness& game) {
    engine::Canvas* canvas =
        engine::ui::CreateCanvas(*game.engine().scenes().activeScene(), "TestCanvas");
    engine::GameObject* carrier =
        engine::ui::CreateElement(canvas->gameObject(), "Carrier", Placement::Centered({200, 60}))
            ->gameObject();
    engine::GameObject* root =
        engine::ui::CreateElement(carrier, "Bar", Placement::Centered({200, 60}))->gameObject();
    auto* script = root->AddComponent<DamageScript>();
    script->canvas = root->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* bg =
        engine::ui::CreateElement(root, "Bg", Placement::Centered({200, 30}));
    script->bg = bg;
    script->fillImage = engine::ui::CreateImage(bg->gameObject(), "Fill", Placement::Stretched(),
                                                engine::Color::White());
    script->fillImage->SetFilled(engine::FillMethod::Horizontal, 0, 1);
    script->attack = engine::ui::CreateElement(root, "Attack", Placement::Centered({40, 40}));
    return {script, carrier};
}

}  // namespace

// Hidden until hit; a hit bounces the bar, eases its fill after a quarter second, lifts it 40
// units over a second and a half and fades it out over the next half second.
TEST(DamageScriptTest, AHitBouncesFillsLiftsAndFadesTheBar) {
    GameHarness game;
    Bar bar = NewBar(game);
    DamageScript* s = bar.script;
    game.RunFrames(1);
    EXPECT_FALSE(s->bg->gameObject()->activeSelf());
    EXPECT_FALSE(s->attack->gameObject()->activeSelf());

    s->Hit(0.4f);
    game.RunFrames(1);
    EXPECT_TRUE(s->bg->gameObject()->activeSelf());
    EXPECT_TRUE(s->isMoving);
    EXPECT_TRUE(s->isChanging);
    EXPECT_GT(s->bg->transform()->localScale().x, 1.3f);
    game.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(s->fillImage->fillAmount(), 1.0f);
    game.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(s->fillImage->fillAmount(), 0.4f);
    EXPECT_FALSE(s->isChanging);
    EXPECT_FLOAT_EQ(s->bg->transform()->localScale().x, 1.0f);
    EXPECT_GT(s->bg->anchoredPosition().y, 30.0f);
    EXPECT_FLOAT_EQ(s->canvas->alpha, 1.0f);
    game.RunSeconds(0.75);
    EXPECT_FLOAT_EQ(s->bg->anchoredPosition().y, DamageScript::kRiseHeight);
    EXPECT_FALSE(s->isMoving);
    EXPECT_LT(s->canvas->alpha, 1.0f);
    game.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(s->canvas->alpha, 0.0f);
}

// A second hit while the bar still rises re-aims the fill without restarting the rise; the fade
// waits until the fill has arrived; a bar hidden mid-rise rises afresh on its next hit.
TEST(DamageScriptTest, AHitDuringTheRiseKeepsTheRiseAndTheFadeWaitsForTheFill) {
    GameHarness game;
    DamageScript* s = NewBar(game).script;
    game.RunFrames(1);
    s->Hit(0.6f);
    game.RunSeconds(1.4);
    const float height = s->bg->anchoredPosition().y;
    s->Hit(0.2f);
    game.RunFrames(1);
    EXPECT_GE(s->bg->anchoredPosition().y, height) << "the rise goes on";
    game.RunSeconds(0.3);
    EXPECT_FALSE(s->isMoving);
    EXPECT_TRUE(s->isChanging);
    EXPECT_FLOAT_EQ(s->canvas->alpha, 1.0f) << "no fade while the fill moves";
    game.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(s->fillImage->fillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(s->canvas->alpha, 0.0f);

    // Hidden in the middle of a rise, the bar rises again on the next hit once shown.
    s->Hit(0.1f);
    game.RunSeconds(0.5);
    s->gameObject()->SetActive(false);
    game.RunFrames(1);
    s->gameObject()->SetActive(true);
    s->Hit(0.0f);
    game.RunSeconds(2.5);
    EXPECT_FLOAT_EQ(s->fillImage->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(s->bg->anchoredPosition().y, DamageScript::kRiseHeight);
    EXPECT_FLOAT_EQ(s->canvas->alpha, 0.0f) << "risen and faded again";
}

// The attack marker shows and pulses from 1 to 1.2 every quarter second while the attack is on;
// the bar stays upright however its carrier turns.
TEST(DamageScriptTest, TheAttackMarkerPulsesWhileOnAndTheBarStaysUpright) {
    GameHarness game;
    Bar bar = NewBar(game);
    DamageScript* s = bar.script;
    game.RunFrames(1);
    s->Attack(true);
    EXPECT_TRUE(s->attack->gameObject()->activeSelf());
    float low = 10, high = 0;
    for (int i = 0; i < 40; ++i) {
        game.RunFrames(1);
        const float scale = s->attack->transform()->localScale().x;
        low = std::min(low, scale), high = std::max(high, scale);
    }
    EXPECT_LT(low, 1.02f);
    EXPECT_NEAR(high, DamageScript::kPulseScale, 0.01f);
    s->Attack(false);
    EXPECT_FALSE(s->attack->gameObject()->activeSelf());
    EXPECT_FALSE(s->IsSequenceRunning("Attack_CR"));

    bar.carrier->transform()->SetLocalEulerAngles({0, 0, 35});
    game.RunFrames(1);
    const engine::Vector3 up = s->transform()->up();
    EXPECT_NEAR(up.x, 0.0f, 1e-5f);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}
