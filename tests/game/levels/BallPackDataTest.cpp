/*
 * Checks how a ball pack hands out its entries by colour, which of them become templates for
 * spawned balls, and how layer names turn into query bits. The first tests fill a pack in memory
 * with texts made from the type names, so a mixed-up entry shows at once. The last one loads the
 * shipped pack and holds its settings to the same lookups.
 */
#include "game/levels/BallPackData.h"

#include <gtest/gtest.h>

#include "ContentTestHelpers.h"
#include "game/levels/BallPackFile.h"

namespace game {
namespace {

BallPackData PackWithMaterials() {
    BallPackData pack;
    for (BallType type : kAllBallTypes) {
        // The lookup returns a pointer into the pack itself, so writing through it fills the
        // entry. It isn't checked for null, so each listed type needs an entry.
        pack.GetBallDataByType(type)->ball.material = "M" + std::string(BallTypeName(type));
        pack.GetBallDataByType(type)->icon = "icon-" + std::string(BallTypeName(type));
    }
    return pack;
}

TEST(BallPackDataTest, BallTemplatesAreTheFiveColoursInPackOrder) {
    BallPackData pack = PackWithMaterials();
    // The multicolour entry is filled in, and still never among the templates.
    pack.MulticolorData.ball.mass = 7;
    std::vector<BallTemplate> templates = pack.BallTemplates();
    ASSERT_EQ(templates.size(), 5u);
    const BallType order[] = {BallType::Yellow, BallType::Pink, BallType::Blue, BallType::Green,
                              BallType::Purple};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(templates[i].ballType, order[i]);
        EXPECT_EQ(templates[i].material, "M" + std::string(BallTypeName(order[i])));
    }
    // Purple's settings live in the entry named BlackBallData.
    EXPECT_EQ(templates[4].material, pack.BlackBallData.ball.material);
}

TEST(BallPackDataTest, EntriesAndIconsByType) {
    BallPackData pack = PackWithMaterials();
    const std::pair<BallType, const BallPackData::BallData*> table[] = {
        {BallType::Yellow, &pack.YellowBallData}, {BallType::Pink, &pack.PinkBallData},
        {BallType::Blue, &pack.BlueBallData},     {BallType::Green, &pack.GreenBallData},
        {BallType::Purple, &pack.BlackBallData},  {BallType::Multicolor, &pack.MulticolorData},
    };
    for (const auto& [type, entry] : table) {
        EXPECT_EQ(std::as_const(pack).GetBallDataByType(type), entry) << BallTypeName(type);
        EXPECT_EQ(pack.GetSpriteByType(type), entry->icon);
        EXPECT_EQ(entry->ball.ballType, type) << "each entry carries its own colour";
    }
    // A value outside the known types gives a null entry and an empty icon name, so callers of the
    // entry lookup must check before they use it.
    EXPECT_EQ(std::as_const(pack).GetBallDataByType(static_cast<BallType>(6)), nullptr);
    EXPECT_EQ(std::as_const(pack).GetBallDataByType(static_cast<BallType>(-1)), nullptr);
    EXPECT_EQ(pack.GetSpriteByType(static_cast<BallType>(6)), "");
}

TEST(BallPackDataTest, LayerMaskUsesTheGameLayerNumbers) {
    BallTemplate ball;
    ball.layerMask = {"LevelBall", "Wall", "Obstacle"};
    // Each name sets the bit of its layer number: 6400 is 4096 + 2048 + 256, which are bits 12, 11
    // and 8.
    EXPECT_EQ(ball.LayerMaskBits(), 6400u);
    ball.layerMask = {"Default"};
    EXPECT_EQ(ball.LayerMaskBits(), 1u);
    EXPECT_EQ(GameLayerNumber("Player"), 7);
    // An unknown name gives no number instead of 0, because 0 is a real layer, the one behind
    // Default's bit.
    EXPECT_EQ(GameLayerNumber("Lava"), std::nullopt);
}

TEST(BallPackDataTest, ShippedPackGivesEveryColourItsSettingsAndIcon) {
    ContentReport report;
    BallPackData pack = LoadBallPack(std::string(SHIPPED_CONTENT) + "/balls/ballpack.json", report);
    EXPECT_TRUE(report.errors.empty()) << testing::Lines(report.errors);
    for (const BallTemplate& ball : pack.BallTemplates()) {
        SCOPED_TRACE(BallTypeName(ball.ballType));
        EXPECT_FLOAT_EQ(ball.radius, 0.5f);
        EXPECT_GT(ball.mass, 0);
        EXPECT_EQ(ball.layer, "LevelBall");
        EXPECT_EQ(ball.LayerMaskBits() & (1u << 11), 1u << 11) << "its queries see the heap";
        // Bit 7 is the Player layer.
        EXPECT_EQ(ball.LayerMaskBits() & (1u << 7), 0u) << "never the ball in the shooter";
        EXPECT_FALSE(ball.clearSfx.empty());
        EXPECT_EQ(ball.material, "Ball" + std::string(BallTypeName(ball.ballType)));
    }
    for (BallType type : kAllBallTypes)
        EXPECT_FALSE(pack.GetSpriteByType(type).empty());
}

}  // namespace
}  // namespace game
