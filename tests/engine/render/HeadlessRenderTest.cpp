#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Debug.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "fixtures/render/BallScene.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct HeadlessRenderTest : ::testing::Test {
    void SetUp() override {
        engine = MakeManualEngine();
        RenderOptions options;
        options.headless = true;
        options.width = 720;
        options.height = 1280;
        render = engine->AddService(CreateRenderService(options));
        engine->scenes().Register(0, "Heap", [](Scene&) {});
        engine->BuildSceneNow(0);
        scene = engine->scenes().activeScene();
    }
    void TearDown() override { QualitySettings::SetQualityLevel(0); }
    std::unique_ptr<Engine> engine;
    RenderService* render = nullptr;
    Scene* scene = nullptr;
    BallScene heap;
};

}  // namespace

TEST_F(HeadlessRenderTest, TheBallSceneBatchesByMeshAndMaterial) {
    EXPECT_FALSE(render->drawsPixels());
    EXPECT_EQ(render->graphicsDeviceType(), "Null");
    heap.Build(*scene, 600);
    engine->RunFrame();
    heap.burst->Emit(150);
    engine->RunFrames(5);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    const FrameStats& s = render->stats();
    EXPECT_EQ(s.batches, 6) << "five ball colours and the floor";
    EXPECT_EQ(s.sceneDrawCalls, 8) << "six batches, the line and the burst";
    EXPECT_EQ(s.shadowDrawCalls, 2) << "one per shadow-casting mesh";
    EXPECT_EQ(s.culledItems, 0);
    EXPECT_EQ(heap.burst->particleCount(), 150) << "particles live on without a window";

    render->SetInstancingEnabled(false);
    engine->RunFrame();
    EXPECT_EQ(render->stats().sceneDrawCalls, 603);
    EXPECT_EQ(render->stats().shadowDrawCalls, 601);
}

TEST_F(HeadlessRenderTest, OwnMaterialsSplitBatchesAndLowQualityDropsShadows) {
    heap.Build(*scene, 100);
    heap.balls[0]->material()->SetColor({1, 1, 1});
    engine->RunFrame();
    EXPECT_EQ(render->stats().batches, 7);
    QualitySettings::SetQualityLevel(2);
    engine->RunFrame();
    EXPECT_EQ(render->stats().shadowDrawCalls, 0);
    EXPECT_FALSE(render->lastPlan().shadows.enabled);
    QualitySettings::SetQualityLevel(0);
    heap.sun->shadows = LightShadows::None;
    engine->RunFrame();
    EXPECT_EQ(render->stats().shadowDrawCalls, 0);
}

TEST_F(HeadlessRenderTest, CullingSkipsWhatNoCameraSeesOrDraws) {
    heap.Build(*scene, 50);
    GameObject* behind = scene->CreateGameObject("Behind the camera");
    behind->transform()->SetPosition({0, 5, -40});
    behind->AddComponent<MeshFilter>(heap.ballMesh);
    behind->AddComponent<MeshRenderer>()->SetSharedMaterial(heap.materials[0]);
    GameObject* hidden = scene->CreateGameObject("On a layer the camera skips");
    hidden->SetLayer(5);
    hidden->AddComponent<MeshFilter>(heap.ballMesh);
    hidden->AddComponent<MeshRenderer>()->SetSharedMaterial(heap.materials[0]);
    heap.camera->cullingMask = ~(1 << 5);
    engine->RunFrame();
    EXPECT_EQ(render->stats().culledItems, 1);
    // 50 balls + floor + line; the burst has nothing to draw yet.
    EXPECT_EQ(render->stats().visibleItems, 52);
    hidden->SetActive(false);
    behind->GetComponent<MeshRenderer>()->SetEnabled(false);
    engine->RunFrame();
    EXPECT_EQ(render->stats().culledItems, 0);
}

TEST_F(HeadlessRenderTest, OverlayIsKeptInOrderForOneFrame) {
    heap.Build(*scene, 10);
    auto icon = std::make_shared<Texture>(4, 4, Color(1, 0, 0));
    std::vector<OverlayQuad> quads(3);
    quads[1].texture = icon;
    quads[2].texture = icon;
    for (int i = 0; i < 3; ++i)
        quads[std::size_t(i)].color = Color(float(i), 0, 0);
    render->SubmitOverlay(quads);
    render->SubmitOverlay({OverlayQuad{}});
    engine->RunFrame();
    ASSERT_EQ(render->lastPlan().overlay.size(), 4u);
    EXPECT_EQ(render->lastPlan().overlay[2].color, Color(2, 0, 0));
    EXPECT_EQ(render->stats().overlayDrawCalls, 1) << "white and the icon, in one draw";
    engine->RunFrame();
    EXPECT_TRUE(render->lastPlan().overlay.empty());
    // A ninth texture starts a second draw.
    std::vector<OverlayQuad> many(9);
    for (OverlayQuad& q : many)
        q.texture = std::make_shared<Texture>(1, 1);
    render->SubmitOverlay(many);
    engine->RunFrame();
    EXPECT_EQ(render->stats().overlayDrawCalls, 2);
}

TEST_F(HeadlessRenderTest, CaptureHeadlessSaysSoAndWritesNothing) {
    const auto path = std::filesystem::temp_directory_path() / "ballfall_headless_capture.png";
    std::filesystem::remove(path);
    LogCapture log;
    render->CaptureFrame(path.string());
    engine->RunFrame();
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().text.find("nothing is drawn headless"), std::string::npos);
}

TEST(Textures, PngRoundTripAndBrokenFiles) {
    const auto dir = std::filesystem::temp_directory_path();
    Texture picture(3, 2, Color::Black());
    picture.SetPixel(0, 0, Color(1, 0, 0));
    picture.SetPixel(2, 1, Color(0, 0, 1));
    ASSERT_TRUE(WritePng(picture, (dir / "ballfall_texture.png").string()));
    auto loaded = Texture::LoadFromFile((dir / "ballfall_texture.png").string());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->GetPixel(0, 0), Color(1, 0, 0));
    EXPECT_EQ(loaded->GetPixel(2, 1), Color(0, 0, 1));

    LogCapture log;
    EXPECT_EQ(Texture::LoadFromFile((dir / "no_such_picture.png").string()), nullptr);
    {
        std::ofstream broken(dir / "ballfall_broken.png");
        broken << "not a picture";
    }
    EXPECT_EQ(Texture::LoadFromFile((dir / "ballfall_broken.png").string()), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_FALSE(WritePng(Texture(), (dir / "ballfall_empty.png").string()));

    // Changing pixels tells the GL backend to upload again.
    auto version = picture.version();
    picture.SetPixel(1, 1, Color::White());
    EXPECT_GT(picture.version(), version);
}

// A sphere with stand-ins is drawn with the one that matches its size on screen; up close it
// is drawn in full.
TEST_F(HeadlessRenderTest, SpheresAreDrawnWithTheDetailTheirSizeOnScreenNeeds) {
    heap.Build(*scene, 300, true, 24);
    auto withLods = primitives::CreateSphereWithLods(24, 16, heap.ballSize * 0.5f);
    heap.ballMesh->lods = withLods->lods;
    auto ballMeshesDrawn = [&](const std::vector<MeshBatch>& batches) {
        std::set<const Mesh*> meshes;
        for (const MeshBatch& b : batches)
            if (b.mesh->name == "Sphere") meshes.insert(b.mesh);
        return meshes;
    };
    struct Case {
        const char* name;
        Vector3 camera;
        bool full;
    } cases[] = {{"the whole heap in view", {0, 5, -18}, false},
                 {"a ball filling the view", {-5, 0.4f, -1.2f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heap.camera->transform()->SetPosition(c.camera);
        engine->RunFrame();
        const FramePlan& plan = render->lastPlan();
        ASSERT_FALSE(plan.passes.empty());
        std::set<const Mesh*> drawn = ballMeshesDrawn(plan.passes[0].opaque);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.count(heap.ballMesh.get()) > 0, c.full);
        if (!c.full) {
            EXPECT_LT(render->stats().triangles, 300 * 768 / 2) << "stand-ins have fewer triangles";
        }
    }
}

TEST_F(HeadlessRenderTest, TheShadowMapIsSizedToTheFrame) {
    heap.Build(*scene, 60);
    engine->RunFrame();
    EXPECT_EQ(render->lastPlan().shadows.resolution, 2048) << "a 720 x 1280 frame";
    static_cast<NullRenderBackend&>(render->backend()).SetFrameSize(360, 640);
    engine->RunFrame();
    EXPECT_EQ(render->lastPlan().shadows.resolution, 1024);
}

// A texture drawn in code is painted once, when its pixels are first wanted; a copy gets them.
TEST(PaintedTextureTest, PaintsOnceOnFirstUse) {
    int paints = 0;
    auto texture = Texture::PaintedOnFirstUse(2, 1, [&paints] {
        ++paints;
        return std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128};
    });
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_FALSE(texture->painted());
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(texture->GetPixel(1, 0).b, 1.0f);
    Texture copy(*texture);
    EXPECT_EQ(copy.pixels().size(), 8u);
    EXPECT_EQ(texture->pixels()[0], 255);
    EXPECT_EQ(paints, 1);

    // A painter that gets the size wrong leaves a texture of the promised size.
    auto wrong = Texture::PaintedOnFirstUse(2, 2, [] { return std::vector<std::uint8_t>(4, 0); });
    EXPECT_EQ(wrong->pixels().size(), 16u);
}
