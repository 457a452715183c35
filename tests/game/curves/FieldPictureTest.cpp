#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "fixtures/game/GameHarness.h"
#include "game/core/ZavGameManager.h"
#include "game/curves/StandardBendShaderExample.h"
#include "game/curves/ZavCurveAnim.h"
#include "game/curves/ZavSplineMeshes.h"

using namespace game;
using namespace game::testing;

namespace {

std::string PicturePath(const std::string& name) {
    std::filesystem::create_directories(std::string(BALLFALL_SOURCE_DIR) + "/docs/curves");
    return std::string(BALLFALL_SOURCE_DIR) + "/docs/curves/" + name;
}

}  // namespace

// The funnel, its collar and the three-box pipes drawn in the real window, and the collar and
// the boxes' glass swaying from a hit. The pictures are kept for people to look at.
TEST(FieldPictureTest, SplinePipesCollarAndIconPop) {
    auto game = GameHarness::InWindow(
        {MakeLevel({"YYYYPPPPBBBBYY", "YYYYPPPPBBBBYY", "PPPPBBBBYYYYPP"},
                   {{BallType::Yellow, 10}, {BallType::Pink, 10}, {BallType::Blue, 10}}, 20)},
        1080, 1920);
    if (!game) GTEST_SKIP() << "no display: run under xvfb-run";
    ZavGameManager::Instance->StartLevel();
    game->RunSeconds(0.1);
    // The icons pop in with their pipe system.
    engine::Scene& scene = *game->engine().scenes().activeScene();
    auto pops = scene.FindObjectsOfType<ZavCurveAnim>();
    ASSERT_FALSE(pops.empty());
    int popping = 0;
    for (ZavCurveAnim* pop : pops)
        if (pop->isActiveAndEnabled()) {
            ++popping;
            EXPECT_TRUE(pop->isPlaying);
            EXPECT_GT(pop->transform()->localScale().x, 0.1f);
            EXPECT_LT(pop->transform()->localScale().x, 1.2f);
        }
    EXPECT_EQ(popping, 3);
    game->RunSeconds(0.5);
    for (ZavCurveAnim* pop : pops) {
        if (pop->isActiveAndEnabled()) {
            EXPECT_FLOAT_EQ(pop->transform()->localScale().x, 1);
        }
    }

    // Three spline pipes, built once each.
    int pipes = 0;
    for (ZavMeshSpline* pipe : scene.FindObjectsOfType<ZavMeshSpline>())
        if (pipe->isActiveAndEnabled()) {
            ++pipes;
            EXPECT_GT(pipe->builtMesh()->vertexCount(), 0);
        }
    EXPECT_EQ(pipes, 3);
    game->Capture(PicturePath("field-after.png"));

    // Everything that sways when hit (the collar and the boxes' front glass), at its peak.
    int swaying = 0;
    for (StandardBendShaderExample* piece : scene.FindObjectsOfType<StandardBendShaderExample>()) {
        if (!piece->isActiveAndEnabled()) continue;
        ++swaying;
        piece->StartSequence("Shake_CR", piece->Shake_CR({piece->maxBend, 0, 0}));
    }
    EXPECT_EQ(swaying, 1 + 3 * 3);  // the collar, and three panes of glass for each box
    game->RunSeconds(0.15);
    for (StandardBendShaderExample* piece : scene.FindObjectsOfType<StandardBendShaderExample>()) {
        if (!piece->isActiveAndEnabled()) continue;
        EXPECT_NEAR(
            piece->GetComponent<engine::MeshRenderer>()->material()->GetVector("_BendAmount").x,
            piece->maxBend, 0.05f);
    }
    game->Capture(PicturePath("sway-hit.png"));
    EXPECT_TRUE(std::filesystem::exists(PicturePath("sway-hit.png")));
}
