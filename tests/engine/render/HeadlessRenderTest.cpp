/*
 * Runs whole frames through a headless render service and checks the frame plan and the counters
 * instead of pixels. The fixture creates an engine, adds the service, then builds an empty scene
 * that each test fills with a ball scene. Changes made between frames show up in lastPlan() and
 * stats() after the next RunFrame(). Separate texture tests need no engine and cover PNG files,
 * painting by rows and tracking of changed rows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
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
    // The quality level is static, so a test that changes it could otherwise pass it on to the
    // next one; this runs even after a failed ASSERT.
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

    // Without instancing each object costs a draw: 600 balls, the floor, the line and the burst
    // make 603. The shadow pass draws the 600 balls and the floor, 601.
    render->SetInstancingEnabled(false);
    engine->RunFrame();
    EXPECT_EQ(render->stats().sceneDrawCalls, 603);
    EXPECT_EQ(render->stats().shadowDrawCalls, 601);
}

TEST_F(HeadlessRenderTest, OwnMaterialsSplitBatchesAndLowQualityDropsShadows) {
    heap.Build(*scene, 100);
    // material() gives this ball a material of its own. The other balls keep the five shared
    // colours, so the batches are five colours, this ball and the floor: 7. Recolouring a shared
    // material would leave 6.
    heap.balls[0]->material()->SetColor({1, 1, 1});
    engine->RunFrame();
    EXPECT_EQ(render->stats().batches, 7);
    QualitySettings::SetQualityLevel(2);
    engine->RunFrame();
    EXPECT_EQ(render->stats().shadowDrawCalls, 0);
    EXPECT_FALSE(render->lastPlan().shadows.enabled);
    // Quality goes back to 0 first, so that the zero below comes from the light's setting alone.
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
    // Clears bit 5 and leaves the other layers drawn. Of the two extra objects one is counted as
    // culled, and neither is among the 52 visible items.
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
    // The red value doubles as the quad's index, so finding 2 at position 2 shows the order was
    // kept. The second submission adds to the first: 3 + 1 = 4.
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
    // Red and blue in opposite corners reveal swapped rows, columns or channels. Channels of 0 and
    // 1 survive eight-bit storage exactly, so equality can be tested.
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
        // The inner scope closes the stream, which writes the text out before the file is loaded.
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
        // Without this, a frame with no balls at all would pass as not drawn in full.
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
    // The cast is unchecked and holds because the fixture asks for a headless service. Halving
    // both sides of the frame halves the side of the shadow map.
    static_cast<NullRenderBackend&>(render->backend()).SetFrameSize(360, 640);
    engine->RunFrame();
    EXPECT_EQ(render->lastPlan().shadows.resolution, 1024);
}

// A texture drawn in code is painted row by row, each row once: ahead of use a few rows at a
// time, the rest when its pixels are first wanted; a copy gets them. Asked for ahead, it is
// handed out once, and not after it is gone.
TEST(PaintedTextureTest, PaintsEachRowOnceAheadOrOnFirstUse) {
    std::vector<int> rowsPainted;
    auto texture = Texture::PaintedOnFirstUse(2, 3, [&rowsPainted](int row, std::uint8_t* rgba) {
        rowsPainted.push_back(row);
        // One row is 2 pixels x 4 bytes = 8. The last alpha marks the row: 0, 100 or 200, which
        // still fits a byte.
        const std::uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 255, std::uint8_t(row * 100)};
        std::memcpy(rgba, pixels, 8);
    });
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_FALSE(texture->painted());
    EXPECT_TRUE(rowsPainted.empty());
    // False means rows remain: just row 0 is painted. Reading pixel (1, 2) then paints rows 1 and
    // 2 and finds alpha 200.
    EXPECT_FALSE(texture->PaintRowsAhead(1));
    EXPECT_EQ(rowsPainted, std::vector<int>{0});
    EXPECT_EQ(texture->GetPixel(1, 2).a, 200 / 255.0f);
    EXPECT_TRUE(texture->painted());
    EXPECT_EQ(rowsPainted, (std::vector<int>{0, 1, 2}));
    Texture copy(*texture);
    EXPECT_EQ(copy.pixels().size(), 24u);
    EXPECT_EQ(texture->pixels()[0], 255);
    EXPECT_EQ(rowsPainted.size(), 3u);

    auto gone = Texture::PaintedOnFirstUse(1, 1, [](int, std::uint8_t*) {});
    // The texture that goes away is queued first, so taking the next one must step over it. The
    // repeated request for the other adds nothing, and the queue ends up empty.
    Texture::PrepareAhead(gone);
    Texture::PrepareAhead(texture);
    Texture::PrepareAhead(texture);
    gone.reset();
    EXPECT_EQ(Texture::TakeNextToPrepare(), texture);
    EXPECT_EQ(Texture::TakeNextToPrepare(), nullptr);
}

// The GL backend sends a glyph page's new rows alone; what it needs to know is which rows
// changed since the version it holds, or that it cannot tell.
TEST(TextureRowChangesTest, TellsRowsChangedSinceAVersion) {
    Texture page(4, 100);
    const std::uint64_t start = page.version();
    EXPECT_EQ(page.RowsChangedSince(start), std::nullopt) << "nothing remembered: send it whole";
    page.MarkRowsChanged(10, 5);
    const std::uint64_t afterFirst = page.version();
    page.MarkRowsChanged(40, 2);
    // The answer is one span, from the first row to one past the last: rows 10-14 and 40-41 give
    // {10, 42}, with the unchanged rows 15-39 included.
    EXPECT_EQ(page.RowsChangedSince(start), (std::pair<int, int>{10, 42}));
    EXPECT_EQ(page.RowsChangedSince(afterFirst), (std::pair<int, int>{40, 42}));
    // No change since the current version is an empty span, unlike nullopt, which calls for the
    // whole picture.
    EXPECT_EQ(page.RowsChangedSince(page.version()), (std::pair<int, int>{0, 0}));
    page.MarkRowsChanged(95, 20);
    EXPECT_EQ(page.RowsChangedSince(page.version() - 1), (std::pair<int, int>{95, 100}))
        << "clamped to the picture";
    page.MarkChanged();
    EXPECT_EQ(page.RowsChangedSince(afterFirst), std::nullopt) << "a whole change in between";
    for (int i = 0; i < 100; ++i)
        page.MarkRowsChanged(i, 1);
    // Each mark raises the version by one, so 100 back is the state right after MarkChanged(),
    // further than the remembered changes reach. Three back covers rows 97, 98 and 99.
    EXPECT_EQ(page.RowsChangedSince(page.version() - 100), std::nullopt) << "too far back";
    EXPECT_EQ(page.RowsChangedSince(page.version() - 3), (std::pair<int, int>{97, 100}));
}
