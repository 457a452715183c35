/*
 * Renders the pouring funnel in a real window and checks the picture by counting pixels of the
 * expected colours. World-space boxes are projected through the camera to screen rectangles, and
 * pixels in them are matched by hue, or by brightness for white text. The single test pours a
 * mixed heap, stops while balls are still leaving the pipes, captures one frame and compares
 * boxes, pipes and labels with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "FunnelFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "game/balls/RenderMaterials.h"

namespace game::testing {
namespace {

// The funnel and the three-box system in a real OpenGL window (run under xvfb-run), with a
// heap pouring through it: balls coming out of the end pipes, lying in their boxes, and the
// boxes' icons and count labels.
struct FunnelPictureTest : FunnelFixture {
    // Calls Build itself instead of the base set-up, because the engine must be created with a
    // window and the camera and light have to join the scene while it is being built. When
    // skipped, no engine is created.
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            GTEST_SKIP() << "no display: run under xvfb-run or with SDL_VIDEODRIVER=offscreen";
        EngineSetup setup;
        setup.headless = false;
        setup.hiddenWindow = true;
        Build(setup, [this](engine::Scene& s) {
            engine::GameObject* cam = s.CreateGameObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->transform()->SetPosition({0, -1.5f, -30});
            camera = cam->AddComponent<engine::Camera>();
            camera->backgroundColor = {0.08f, 0.1f, 0.16f, 1};
            engine::GameObject* sun = s.CreateGameObject("Sun");
            sun->transform()->SetRotation(engine::math::Euler(40, -25, 0));
            sun->AddComponent<engine::Light>()->intensity = 0.9f;
        });
        render = engine->GetService<engine::RenderService>();
        ASSERT_TRUE(render && render->drawsPixels()) << "no OpenGL window";
    }
    // Hue in degrees, or -1 for greys and dark pixels.
    static float Hue(const engine::Color& c) {
        float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
        if (d < 0.2f || mx < 0.25f) return -1;
        // Each branch measures from the strongest channel, in sixths of the circle. For (1, 0.5,
        // 0) this gives 0.5, or 30 degrees; for (1, 0, 0.5) it gives -0.5, or -30, which the last
        // line turns into 330.
        float h = mx == c.r   ? std::fmod((c.g - c.b) / d, 6.0f)
                  : mx == c.g ? (c.b - c.r) / d + 2
                              : (c.r - c.g) / d + 4;
        h *= 60;
        return h < 0 ? h + 360 : h;
    }
    // Pixels inside the screen rectangle of a world box that match `colour`: by hue, or, for a
    // grey (white text), by brightness.
    int CountNear(const engine::Texture& picture, engine::Vector3 min, engine::Vector3 max,
                  engine::Color colour) {
        engine::Vector3 a = camera->WorldToScreenPoint(min), b = camera->WorldToScreenPoint(max);
        // Sorting the projected corners keeps the rectangle valid whichever way the camera maps
        // the axes.
        int x0 = int(std::min(a.x, b.x)), x1 = int(std::max(a.x, b.x));
        int y0 = int(std::min(a.y, b.y)), y1 = int(std::max(a.y, b.y));
        const float want = Hue(colour);
        int count = 0;
        // Clamped to the picture, so a box partly off screen counts just its visible pixels and
        // one wholly outside gives 0.
        for (int y = std::max(y0, 0); y <= std::min(y1, picture.height() - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, picture.width() - 1); ++x) {
                // Screen y and picture rows run in opposite directions, so the row is flipped; y =
                // 0 reads the last row.
                engine::Color c = picture.GetPixel(x, picture.height() - 1 - y);
                if (want < 0) {
                    count += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
                    continue;
                }
                float h = Hue(c);
                // Hue is a circle, so the shorter way round counts: 350 and 5 differ by 345 one
                // way and 15 the other, which is a match. Pixels without a hue are left out by the
                // test for h >= 0.
                float d = std::abs(h - want);
                count += h >= 0 && std::min(d, 360 - d) < 20;
            }
        return count;
    }
    engine::Camera* camera = nullptr;
    engine::RenderService* render = nullptr;
};

TEST_F(FunnelPictureTest, BallsInPipesAndBoxesWithTheirLabels) {
    const BallType colours[] = {BallType::Yellow, BallType::Pink, BallType::Blue};
    PipeOutputController* pipes =
        SetupLevel({{colours[0], 60}, {colours[1], 60}, {colours[2], 60}});
    std::vector<BallType> types;
    // Gives 50 balls of each colour, fewer than the 60 each box wants, so no box can fill up
    // during the test.
    for (int i = 0; i < 150; ++i)
        types.push_back(colours[i % 3]);
    std::vector<engine::Ref<Ball>> heap = StillHeap(types);
    // Clears four balls per frame, so the heap pours over 37 frames, about 0.6 s, instead of
    // falling all at once.
    for (std::size_t i = 0; i < heap.size(); ++i) {
        Clear(heap[i].Get());
        if (i % 4 == 3) engine->RunFrame();
    }
    // The pause has to suit two needs: enough balls must lie in the boxes for the pixel counts,
    // while some must still be queued for the pipes.
    engine->RunForSeconds(1.6);
    int releasing = 0;
    for (const auto& box : pipes->collectors)
        releasing += !box->queuedBalls.empty();
    EXPECT_GT(releasing, 0) << "balls still coming out of the pipes";

    const std::string path =
        (std::filesystem::temp_directory_path() / "ballfall_funnel_frame.png").string();
    // Both requests are made before the frame that serves them: one writes the picture to disk,
    // the other keeps it in memory for the checks.
    render->CaptureFrame(path);
    render->RequestCapture();
    engine->RunFrame();
    ASSERT_TRUE(render->lastCapture());
    ASSERT_TRUE(std::filesystem::exists(path));
    std::printf("[ funnel ] picture: %s\n", path.c_str());
    const engine::Texture& picture = *render->lastCapture();

    auto* colors = ColorManager::Instance.Get();
    ASSERT_TRUE(colors);
    namespace L = FunnelLayout;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(std::string(BallTypeName(colours[i])));
        // The expected colour comes from the material the balls are drawn with, so a changed
        // palette needs no change here.
        engine::Color ball = RenderMaterialFor(colors->GetMaterialForType(colours[i]))->color();
        float x = L::BoxCentreX(i, 3), hw = L::BoxInnerWidth(3) * 0.5f;
        // Below the icon: the balls that came out of its end pipe.
        int inBox = CountNear(picture, {x - hw, L::kBoxFloorY, L::kBoxCentreZ},
                              {x + hw, L::kBoxTopY - 2.0f, L::kBoxCentreZ}, ball);
        EXPECT_GT(inBox, 500) << "its balls in its box";
        // Other colours may reach less than a tenth of the box's own count: with 800 matching
        // pixels, fewer than 80. A few stray pixels thus pass, but a misplaced group of balls does
        // not.
        for (int other = 0; other < 3; ++other) {
            if (other == i) continue;
            engine::Color otherBall =
                RenderMaterialFor(colors->GetMaterialForType(colours[other]))->color();
            EXPECT_LT(CountNear(picture, {x - hw, L::kBoxFloorY, L::kBoxCentreZ},
                                {x + hw, L::kBoxTopY - 2.0f, L::kBoxCentreZ}, otherBall),
                      inBox / 10)
                << "no " << BallTypeName(colours[other]) << " balls in it";
        }
        // Coming out of the end pipe.
        EXPECT_GT(
            CountNear(picture, {x - 0.6f, L::kEndPipeTopY - L::kEndPipeLength, L::kBoxCentreZ},
                      {x + 0.6f, L::kEndPipeTopY, L::kBoxCentreZ}, ball),
            30);
        BoxCollector* box = BoxOf(pipes, i);
        EXPECT_LT(box->CollectedCount(), 60);
        // The picture was taken on the last frame run, so count and label can be compared without
        // either moving on.
        EXPECT_EQ(box->debugText->text(), std::to_string(box->CollectedCount()) + "/60");
        EXPECT_TRUE(box->debugText->isActiveAndEnabled());
    }
    // The labels draw white text over the boxes.
    int white = 0;
    for (int i = 0; i < 3; ++i) {
        float x = L::BoxCentreX(i, 3);
        // White has no hue, so this takes the brightness branch of CountNear. The strip near the
        // top of the box is where the label sits, and the three boxes are added up before the
        // limit is applied.
        white += CountNear(picture, {x - 1.5f, L::kBoxTopY - 2.5f, L::kBoxCentreZ},
                           {x + 1.5f, L::kBoxTopY - 0.3f, L::kBoxCentreZ}, engine::Color::White());
    }
    EXPECT_GT(white, 100);
}

}  // namespace
}  // namespace game::testing
