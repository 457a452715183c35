#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/curves/CurveController.h"
#include "game/curves/StandardBendShaderExample.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace game;
using engine::Vector3;
using engine::Vector4;

namespace {

class BendTest : public engine::testing::PhysicsScene {
protected:
    void TearDown() override { engine::Shader::ClearGlobals(); }

    // A box drawn with the bending shader, that bends when hit.
    StandardBendShaderExample* Bendable(const Vector3& at, const Vector3& size) {
        engine::GameObject* go = Box(at, size);
        go->AddComponent<engine::MeshFilter>(engine::primitives::CreateBox(size));
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            std::make_shared<engine::Material>("Lit/Bend"));
        return go->AddComponent<StandardBendShaderExample>();
    }
    static Vector3 Bend(StandardBendShaderExample* bend) {
        return Vector3(
            bend->GetComponent<engine::MeshRenderer>()->material()->GetVector("_BendAmount"));
    }
};

}  // namespace

TEST_F(BendTest, ControllerSendsTheGlobalsEveryFrame) {
    engine::GameObject* go = scene().CreateGameObject("World bend");
    go->transform()->SetPosition({1, 2, 3});
    engine::GameObject* centre = scene().CreateGameObject("Centre");
    centre->transform()->SetPosition({0, 5, 0});
    auto* controller = go->AddComponent<CurveController>();
    controller->x = 0.5f;
    controller->z = -2;
    controller->falloff = 0.25f;
    controller->power = 3;
    controller->center = centre->transform();
    Steps(1);
    EXPECT_EQ(engine::Shader::GetGlobalVector("_BendAmount"), Vector4(0.5f, 0, -2, 0));
    EXPECT_EQ(engine::Shader::GetGlobalVector("_BendOrigin"), Vector4(1, 2, 3, 0));
    EXPECT_EQ(engine::Shader::GetGlobalVector("_Center"), Vector4(0, 5, 0, 0));
    EXPECT_EQ(engine::Shader::GetGlobalFloat("_BendFalloff"), 0.25f);
    EXPECT_EQ(engine::Shader::GetGlobalFloat("_Power"), 3);
    EXPECT_EQ(controller->bendAmount, Vector3(0.5f, 0, -2));
    // Changed during a frame, sent at its end; a material's own value wins over the global.
    controller->y = 1;
    go->transform()->SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(engine::Shader::GetGlobalVector("_BendAmount"), Vector4(0.5f, 1, -2, 0));
    EXPECT_EQ(engine::Shader::GetGlobalVector("_BendOrigin"), Vector4(0));
    engine::Material own("Lit/Bend");
    own.SetVector("_BendAmount", Vector4(9));
    EXPECT_EQ(own.FindValue("_BendAmount"), Vector4(9));
    EXPECT_EQ(engine::Material("Lit/Bend").FindValue("_BendAmount"), Vector4(0.5f, 1, -2, 0));
    EXPECT_TRUE(engine::Shader::Find("Lit/Bend")->bendsVertices());
    EXPECT_FALSE(engine::Shader::Find("Lit")->bendsVertices());
}

TEST_F(BendTest, ShakeBendsInThenBouncesBack) {
    StandardBendShaderExample* bend = Bendable({0, 0, 0}, {1, 3, 1});
    Steps(1);  // its start
    auto material = bend->GetComponent<engine::MeshRenderer>()->material();
    EXPECT_EQ(material->GetFloat("_BendHeight"), 3);
    EXPECT_EQ(material->GetVector("_BendOrigin"), Vector4(0, 0, 0, 0));

    const Vector3 shake(0.3f, 0, 0);
    bend->StartSequence("Shake_CR", bend->Shake_CR(shake));
    // Frames of 0.02 s: seven more of the cubic ease in, then the bounce starts at the full
    // shake and runs 0.28 s of frames; the value at 0.3 itself is never written.
    std::vector<float> seen;
    while (bend->IsSequenceRunning("Shake_CR") && seen.size() < 100) {
        Steps(1);
        seen.push_back(Bend(bend).x);
    }
    // Fourteen 0.02 s steps add up to a hair under 0.28 in single precision, so one more
    // frame is written just before 0.3, at nearly rest.
    ASSERT_GE(seen.size(), 23u);
    ASSERT_LE(seen.size(), 24u);
    EXPECT_NEAR(seen[0], 0.3f * 0.349037f, 1e-4f);  // ease out at 0.02 of 0.15 s
    EXPECT_NEAR(seen[3], 0.3f * 0.898370f, 1e-4f);  // at 0.08
    EXPECT_NEAR(seen[7], 0.3f, 1e-6f);              // the bounce starts at the full shake
    EXPECT_LT(seen[8], 0.3f);
    EXPECT_NEAR(seen[21], 0.3f * (1 - 0.987778f), 1e-4f);  // the bounce at 0.28 of 0.3 s
    EXPECT_LT(std::abs(seen.back()), 1e-3f);
    Steps(3);
    EXPECT_EQ(Bend(bend).x, seen.back()) << "the last value stays";
}

TEST_F(BendTest, AHitBendsAlongItsNormalBounded) {
    StandardBendShaderExample* bend = Bendable({0, -0.5f, 0}, {6, 1, 6});
    Ball({0, 3, 0});  // lands at about 7 units a second
    float strongest = 0;
    Vector3 direction(0);
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        Vector3 b = Bend(bend);
        if (glm::length(b) > strongest) {
            strongest = glm::length(b);
            direction = b;
        }
    }
    EXPECT_NEAR(strongest, bend->maxBend, 1e-4f) << "a fast hit is held at the bound";
    EXPECT_LT(direction.y, 0) << "pushed the way the ball came";
    EXPECT_NEAR(direction.x, 0, 1e-4f);
    EXPECT_LT(glm::length(Bend(bend)), 0.01f) << "and back at rest";
    // A gentle touch bends by its own speed.
    EXPECT_NEAR(glm::length(bend->ShakeFor({0, -1, 0}, {0, 0.1f, 0})), 0.1f, 1e-6f);
}
