/*
 * Checks that the two coin labels follow the player's coin counts. Each test puts a label
 * component on a fresh text, runs a frame so that it fills in its first value, then changes the
 * count and reads the text, plus the scale for the label that bounces.
 */
#include <gtest/gtest.h>

#include "ScreenSupport.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ZavPlayerData.h"
#include "game/ui/CoinLabels.h"

using namespace game;
using namespace game::testing;

namespace {

engine::Text* NewLabel(GameHarness& game) {
    engine::Canvas* canvas =
        engine::ui::CreateCanvas(*game.engine().scenes().activeScene(), "TestCanvas");
    return engine::ui::CreateText(canvas->gameObject(), "Coins",
                                  engine::ui::Placement::Centered({200, 60}), "");
}

}  // namespace

TEST(CoinLabelsTest, TheCoinLabelShowsTheTotalFromItsFirstFrameAndFollowsIt) {
    GameHarness game;
    ZavPlayerData::SetCoins(42);
    engine::Text* text = NewLabel(game);
    // The text is assigned before the first frame runs, since that frame writes the total into it.
    text->gameObject()->AddComponent<CoinLabelScript>()->label = text;
    game.RunFrames(1);
    EXPECT_EQ(text->text(), "42");
    ZavPlayerData::SetCoins(50);
    // No frame runs between the new total and this check, so the label must update as the total is
    // set.
    EXPECT_EQ(text->text(), "50");
}

// Only a rise over the count shown last bounces the collected-coin label, from 1.2 back to 1
// over half a second; the same count again, or a fall, does not.
TEST(CoinLabelsTest, TheCollectedCoinLabelBouncesOnlyWhenTheCountRises) {
    GameHarness game;
    ZavPlayerData::SetCollectedCoins(3);
    engine::Text* text = NewLabel(game);
    auto* script = text->gameObject()->AddComponent<CollectedCoinLabelScript>();
    script->label = text;
    game.RunFrames(1);
    EXPECT_EQ(text->text(), "3");
    EXPECT_FLOAT_EQ(text->transform()->localScale().x, 1.0f) << "no bounce at the start";

    ZavPlayerData::SetCollectedCoins(5);
    game.RunFrames(1);
    EXPECT_EQ(text->text(), "5");
    EXPECT_GT(text->transform()->localScale().x, 1.05f);
    game.RunSeconds(CollectedCoinLabelScript::kBounceSeconds + 0.05);
    EXPECT_FLOAT_EQ(text->transform()->localScale().x, 1.0f);

    // The label already shows 5, so the first pass repeats the count and the second lowers it.
    for (int count : {5, 2}) {
        ZavPlayerData::SetCollectedCoins(count);
        game.RunFrames(2);
        EXPECT_EQ(text->text(), std::to_string(count));
        EXPECT_FLOAT_EQ(text->transform()->localScale().x, 1.0f) << count;
    }
}
