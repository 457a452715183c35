/*
 * Checks who owns a material, where its property values come from, and how global shader and
 * quality settings act on it. The fixture keeps one yellow material that MakeBall hands to every
 * renderer, so the tests can tell shared use from a renderer's own copy by comparing pointers.
 * Several tests change settings that belong to the whole process, and TearDown puts them back.
 * Tests that count log lines start the LogCapture just before the calls that should log.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct MaterialTest : ::testing::Test {
    void SetUp() override {
        engine = MakeManualEngine();
        engine->scenes().Register(0, "Materials", [](Scene&) {});
        engine->BuildSceneNow(0);
        scene = engine->scenes().activeScene();
        shared = std::make_shared<Material>();
        shared->name = "Yellow";
        shared->SetColor({1, 1, 0});
    }
    // Global shader values, the detail cap and the quality level outlive the engine. Left as they
    // are, they would break tests that expect defaults, such as the one that finds _BendAmount
    // unset.
    void TearDown() override {
        Shader::ClearGlobals();
        Shader::SetGlobalMaximumLOD(INT_MAX);
        QualitySettings::SetQualityLevel(0);
    }
    MeshRenderer* MakeBall(const char* name) {
        GameObject* go = scene->CreateGameObject(name);
        go->AddComponent<MeshFilter>(primitives::CreateSphere(8, 6));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
        return r;
    }
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
    std::shared_ptr<Material> shared;
};

}  // namespace

TEST_F(MaterialTest, OwnCopyLeavesTheSharedMaterialAndOtherRenderersAlone) {
    MeshRenderer* a = MakeBall("A");
    MeshRenderer* b = MakeBall("B");
    // The first call makes the copy and switches the renderer to it; later calls return the same
    // one. Code that only wants to look should use sharedMaterial(), which leaves the renderer's
    // material as it is.
    std::shared_ptr<Material> own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own, a->material()) << "the copy is made once";
    EXPECT_EQ(own->name, "Yellow (Instance)");
    own->SetColor({1, 0, 0});
    own->EnableKeyword("_EMISSION");
    EXPECT_EQ(shared->color(), Color(1, 1, 0));
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->sharedMaterial(), own) << "from now on the renderer draws its copy";

    // Assigning a material takes it as it is: balls of one colour stay one batch.
    a->SetMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_NE(a->material(), shared) << "asking for its own copy again makes a new one";
}

TEST_F(MaterialTest, InstantiatedRenderersShareUntilTheyAskForTheirOwn) {
    MeshRenderer* original = MakeBall("Template");
    std::shared_ptr<Material> own = original->material();
    // The clone starts with the template's copy but does not count as its owner. Otherwise the
    // call to material() below would return that same object, and recolouring the clone would
    // recolour the template.
    GameObject* clone = Instantiate(*original->gameObject());
    auto* copy = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->sharedMaterial(), own);
    EXPECT_NE(copy->material(), own) << "the clone's copy is its own, not the template's";
    EXPECT_EQ(original->sharedMaterial(), own);
}

TEST_F(MaterialTest, PropertiesFallBackToGlobalValuesAndDefaults) {
    Material m;
    EXPECT_EQ(m.color(), Color::White()) << "unset colour reads white";
    EXPECT_FLOAT_EQ(m.GetFloat("_Power"), 0);
    // Tells a value that is not set anywhere from one that is zero, which GetFloat cannot do.
    EXPECT_FALSE(m.FindValue("_BendAmount"));

    Shader::SetGlobalVector("_BendAmount", {1, 2, 3, 0});
    Shader::SetGlobalFloat("_Power", 2.5f);
    ASSERT_TRUE(m.FindValue("_BendAmount"));
    EXPECT_EQ(*m.FindValue("_BendAmount"), Vector4(1, 2, 3, 0));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Power"), 2.5f);
    // A material's own value wins over the global one.
    m.SetFloat("_Power", 7);
    // A float is stored in the x part of a four-part value, so FindValue serves floats, vectors
    // and colours alike.
    EXPECT_FLOAT_EQ(m.FindValue("_Power")->x, 7);
    // A second material without a value of its own shows that the 7 set above stayed with its
    // material and the global 2.5 is unchanged.
    Material other;
    EXPECT_FLOAT_EQ(other.FindValue("_Power")->x, 2.5f);
    Shader::SetGlobalColor("_Tint", {0.5f, 0.25f, 1, 1});
    EXPECT_EQ(Shader::GetGlobalColor("_Tint"), Color(0.5f, 0.25f, 1, 1));
}

TEST_F(MaterialTest, ShaderDetailFollowsTheGlobalCap) {
    auto lit = Shader::Find("Lit");
    struct Case {
        int cap;
        // Caps of 200 and 50 give the same level: a lower cap never leaves the shader without
        // something to draw with.
        int lod;
    } cases[] = {{INT_MAX, shaderlod::kLitFull},
                 {500, shaderlod::kLitDiffuse},
                 {200, shaderlod::kLitVertex},
                 {50, shaderlod::kLitVertex}};
    for (const Case& c : cases) {
        Shader::SetGlobalMaximumLOD(c.cap);
        EXPECT_EQ(lit->activeLOD(), c.lod) << "cap " << c.cap;
    }
    LogCapture log;
    EXPECT_EQ(Shader::Find("Custom/Bend")->name(), "Lit") << "unknown shaders draw lit";
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(MaterialTest, QualityLevelsClampAndNameThemselves) {
    const std::pair<int, const char*> cases[] = {{0, "High"}, {1, "Medium"}, {2, "Low"}};
    for (auto [level, name] : cases) {
        QualitySettings::SetQualityLevel(level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
        EXPECT_EQ(QualitySettings::currentName(), name);
    }
    // The headless render tests rely on this when they use level 2 to turn shadows off.
    EXPECT_FALSE(QualitySettings::levels()[2].shadows);
    LogCapture log;
    // Out-of-range levels go to the nearest end, 7 to 2 and -1 to 0, and each leaves one log line.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(MaterialTest, TransparencyComesFromTheQueue) {
    Material opaque;
    EXPECT_FALSE(opaque.isTransparent());
    EXPECT_EQ(opaque.blend(), BlendMode::Opaque);
    Material sprite("Sprite");
    EXPECT_TRUE(sprite.isTransparent());
    EXPECT_EQ(sprite.blend(), BlendMode::Alpha);
    // Moving the queue is enough to make a material transparent; its shader is not changed.
    opaque.SetRenderQueue(3100);
    EXPECT_TRUE(opaque.isTransparent());
}
