/*
 * Checks that a ColorManager finds the right material for a ball colour, and that the shipped
 * palette gives it a full set. The fixture puts the manager on an object in a bare scene, where
 * its material list starts empty. Tests then fill the list by hand or let a loaded ColorPalette
 * write into the manager.
 */
#include "game/levels/ColorManager.h"

#include <gtest/gtest.h>

#include "ContentTestHelpers.h"
#include "engine/core/Engine.h"
#include "game/levels/ColorPalette.h"

namespace game {
namespace {

MaterialHandle Named(const std::string& name) {
    auto material = std::make_shared<MaterialDescription>();
    material->name = name;
    return material;
}

struct ColorManagerTest : ::testing::Test {
    void SetUp() override {
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
        engine->scenes().Register(0, "Test", [](engine::Scene&) {});
        engine->BuildSceneNow(0);
        manager = engine->scenes()
                      .activeScene()
                      ->CreateGameObject("Managers")
                      ->AddComponent<ColorManager>();
    }
    std::unique_ptr<engine::Engine> engine;
    // Owned by the scene, so it is valid only while the engine lives.
    ColorManager* manager = nullptr;
};

// The list is searched in order: with two blue entries, blue-1 hides blue-2. A colour without an
// entry gives null, not some default material, so callers must be ready for that.
TEST_F(ColorManagerTest, FirstMaterialOfAColourWinsAndAMissingOneIsNone) {
    manager->ballMaterials = {
        {BallType::Blue, Named("blue-1")},
        {BallType::Yellow, Named("yellow")},
        {BallType::Blue, Named("blue-2")},
    };
    ASSERT_TRUE(manager->GetMaterialForType(BallType::Blue));
    EXPECT_EQ(manager->GetMaterialForType(BallType::Blue)->name, "blue-1");
    EXPECT_EQ(manager->GetMaterialForType(BallType::Yellow)->name, "yellow");
    EXPECT_EQ(manager->GetMaterialForType(BallType::Green), nullptr);
    EXPECT_EQ(manager->GetMaterialForType(static_cast<BallType>(42)), nullptr);
    EXPECT_TRUE(manager->ballMaterials[0].Contains(BallType::Blue));
    EXPECT_FALSE(manager->ballMaterials[0].Contains(BallType::Yellow));
}

TEST_F(ColorManagerTest, StartsEmptyAndRegistersThroughTheManagerWalk) {
    EXPECT_TRUE(manager->ballMaterials.empty());
    EXPECT_EQ(manager->GetFlashMaterial(), nullptr);
    // Adding the component isn't enough to publish it; Instance stays empty until SetupManager
    // runs, so code that uses Instance depends on that call coming first.
    EXPECT_FALSE(ColorManager::Instance);
    manager->SetupManager();
    EXPECT_EQ(ColorManager::Instance.Get(), manager);
}

TEST_F(ColorManagerTest, ShippedMaterialsGiveEveryBallColourItsOwnMaterial) {
    ContentReport report;
    ColorPalette palette =
        LoadColorPalette(std::string(SHIPPED_CONTENT) + "/materials/materials.json", report);
    ASSERT_TRUE(report.errors.empty()) << testing::Lines(report.errors);
    palette.ApplyTo(*manager);
    ASSERT_TRUE(manager->GetFlashMaterial());
    EXPECT_EQ(manager->GetFlashMaterial()->name, "BallFlash");
    EXPECT_GT(manager->dangerColor.a, 0);
    // The set drops repeats, so two colours sharing a material name would leave fewer than five.
    std::set<std::string> names;
    for (BallType colour : kBallColours) {
        MaterialHandle material = manager->GetMaterialForType(colour);
        ASSERT_TRUE(material) << BallTypeName(colour);
        EXPECT_EQ(material->name, "Ball" + std::string(BallTypeName(colour)));
        names.insert(material->name);
        // Ball materials must be fully opaque.
        EXPECT_EQ(material->color.a, 1);
    }
    EXPECT_EQ(names.size(), 5u);
    // The flash stands out from every ball colour.
    EXPECT_EQ(manager->GetFlashMaterial()->color, engine::Color::White());
}

}  // namespace
}  // namespace game
