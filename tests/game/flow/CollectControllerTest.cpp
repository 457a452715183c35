/*
 * Builds a small progress bar by hand, hooks it to a CollectController and reads back what the bar
 * shows. Setup passes the goal's counts on to the bar, which writes them to its label and moves
 * the engine slider. The second test leaves the controller out and calls Init on the bar itself,
 * to check the fill for values inside, at and beyond the range.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "fixtures/game/GameHarness.h"
#include "game/flow/CollectController.h"
#include "game/widgets/ZavProgressBar.h"

using namespace game;

namespace {

struct Bar {
    ZavProgressBar* bar;
    engine::Slider* slider;
    engine::Text* label;
};

// The slider needs its fill rectangle, and the bar its slider and label, so all three are wired
// here before a test calls Setup or Init.
Bar MakeBar(engine::GameObject* parent) {
    engine::ui::Placement at = engine::ui::Placement::Centered({400, 40});
    engine::RectTransform* root = engine::ui::CreateElement(parent, "Bar", at);
    engine::RectTransform* fill =
        engine::ui::CreateElement(root->gameObject(), "Fill", engine::ui::Placement::Stretched());
    auto* slider = root->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    engine::Text* label = engine::ui::CreateText(root->gameObject(), "Label", at, "");
    auto* bar = root->gameObject()->AddComponent<ZavProgressBar>();
    bar->fill = slider;
    bar->label = label;
    return {bar, slider, label};
}

}  // namespace

TEST(CollectControllerTest, ShowsTheCollectedCountOfItsGoalAtOnce) {
    game::testing::GameHarness game;
    engine::Canvas* canvas =
        engine::ui::CreateCanvas(*game.engine().scenes().activeScene(), "TestCanvas");
    Bar bar = MakeBar(canvas->gameObject());
    auto* collect = canvas->gameObject()->AddComponent<CollectController>();
    collect->progressBar = bar.bar;

    collect->Setup({{10, 20}, 2, 5});
    EXPECT_EQ(bar.label->text(), "2 / 5");
    // 2 collected of 5 is 2 / 5 = 0.4 of the slider.
    EXPECT_FLOAT_EQ(bar.slider->value(), 0.4f);
    EXPECT_EQ(bar.bar->minValue, 0.0f);
    EXPECT_EQ(bar.bar->maxValue, 5.0f);
    EXPECT_FALSE(bar.bar->animation.IsActive());

    // The bar glides to a new value when asked to animate.
    bar.bar->SetCurrentValue(4);
    // Setting the value only starts the glide: the label keeps the old count until frames run.
    EXPECT_EQ(bar.label->text(), "2 / 5");
    game.RunSeconds(0.5);
    EXPECT_EQ(bar.label->text(), "4 / 5");
    EXPECT_FLOAT_EQ(bar.slider->value(), 0.8f);

    // A goal of nothing shows a full bar.
    collect->Setup({{0, 0}, 0, 0});
    EXPECT_FLOAT_EQ(bar.slider->value(), 1.0f);
    EXPECT_EQ(ZavProgressBar::FormatNumber(2.5f, "0.0"), "2.5");
}

// The slider shows the value's share of the range from min to max, never past either end.
TEST(CollectControllerTest, TheBarFillsByTheValuesShareOfItsRange) {
    game::testing::GameHarness game;
    engine::Canvas* canvas =
        engine::ui::CreateCanvas(*game.engine().scenes().activeScene(), "TestCanvas");
    Bar bar = MakeBar(canvas->gameObject());
    struct Case {
        // The fields follow the argument order of Init, with max before min. A value of 15 with
        // max 20 and min 10 fills (15 - 10) / (20 - 10) = 0.5.
        float value, max, min, fill;
    } cases[] = {{2, 5, 0, 0.4f}, {7, 5, 0, 1},    {-1, 5, 0, 0}, {15, 20, 10, 0.5f},
                 {10, 20, 10, 0}, {25, 20, 10, 1}, {3, 0, 0, 1},  {1, 2, 4, 1}};
    for (const Case& c : cases) {
        bar.bar->Init(c.value, c.max, c.min);
        EXPECT_FLOAT_EQ(bar.slider->value(), c.fill) << c.value << " in " << c.min << ".." << c.max;
    }
}
