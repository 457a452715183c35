#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "fixtures/render/BallScene.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Hue in degrees of a colour, or -1 for greys.
float Hue(const Color& c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    // With so little spread between the channels the hue would be mostly noise, so the colour
    // counts as grey. This also keeps d away from zero in the divisions below.
    if (d < 0.12f) return -1;
    float h;
    if (mx == c.r)
        h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2;
    else
        h = (c.r - c.g) / d + 4;
    // The sixth of the colour circle becomes degrees: (1, 0.5, 0) gives 0.5 and so 30. A red
    // leaning to blue such as (1, 0, 0.5) gives -0.5, so -30, which the next line wraps to 330.
    h *= 60;
    return h < 0 ? h + 360 : h;
}

// The band colour nearest in hue, or -1.
int NearestBand(const Color& c) {
    float h = Hue(c);
    if (h < 0) return -1;
    int best = -1;
    float bestDistance = 1e9f;
    for (int i = 0; i < 5; ++i) {
        float d = std::fabs(h - Hue(BallScene::kColors[i]));
        // Hue is a circle, so the shorter way round counts: 350 and 10 differ by 340 one way but
        // only 20 the other.
        d = std::min(d, 360 - d);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

struct RenderWindowTest : ::testing::Test {
    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running, so the bodies can use
        // render and scene without checking them.
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            GTEST_SKIP() << "no display: run under xvfb-run or with SDL_VIDEODRIVER=offscreen";
        engine = MakeManualEngine();
        RenderOptions options;
        options.width = 540;
        options.height = 960;
        options.vsync = false;
        render = engine->AddService(CreateRenderService(options));
        ASSERT_TRUE(render->drawsPixels()) << "no OpenGL window";
        engine->scenes().Register(0, "Render", [](Scene&) {});
        engine->BuildSceneNow(0);
        scene = engine->scenes().activeScene();
    }
    Color PixelAt(const Texture& picture, const Vector3& world) {
        // The result is not clamped: the point must be in view of the camera. In a picture 960
        // rows high, screen y 0 reads row 959.
        Vector3 s = scene_.camera->WorldToScreenPoint(world);
        // Screen y runs up from the bottom; picture rows run down from the top.
        return picture.GetPixel(int(s.x), picture.height() - 1 - int(s.y));
    }
    // Declared before scene_, so the engine is destroyed after it; render and scene are plain
    // pointers into what the engine holds.
    std::unique_ptr<Engine> engine;
    RenderService* render = nullptr;
    Scene* scene = nullptr;
    BallScene scene_;
};

}  // namespace

TEST_F(RenderWindowTest, BallHeapPictureShowsEveryColourTheLineAndTheBurst) {
    scene_.Build(*scene, 600);
    engine->RunFrame();
    scene_.burst->Emit(150);
    // Twenty frames let the burst spread out from its origin before the picture is taken.
    engine->RunFrames(20);
    const std::string path =
        (std::filesystem::temp_directory_path() / "ballfall_render_test.png").string();
    // Both requests go in before the frame they are meant to catch; the picture and the file are
    // checked only after that frame has run.
    render->CaptureFrame(path);
    render->RequestCapture();
    engine->RunFrame();
    ASSERT_TRUE(render->lastCapture());
    const Texture& picture = *render->lastCapture();
    ASSERT_EQ(picture.width(), Screen::width());
    ASSERT_TRUE(std::filesystem::exists(path));

    // Not one flat colour.
    const Color corner = picture.GetPixel(0, 0);
    int differing = 0;
    // Every seventh pixel both ways is enough: at 540 by 960 that is 78 * 138 = 10764 samples, of
    // which more than 1000 must differ from the corner.
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            if (!(picture.GetPixel(x, y) == corner)) ++differing;
    EXPECT_GT(differing, 1000);

    // Each band shows its own colour at the centres of its front balls.
    for (int band = 0; band < 5; ++band) {
        int votes = 0, samples = 0;
        for (MeshRenderer* ball : scene_.balls) {
            Vector3 p = ball->transform()->position();
            // The band follows from the distance to the left edge: a ball 2.5 band widths in gives
            // 2. Balls deeper than z = 0.1 are left out because others may hide them.
            int b = int((p.x - BallScene::kLeft) / BallScene::kBandWidth);
            if (b != band || p.z > 0.1f) continue;
            ++samples;
            // The sampled point is pulled 0.2 towards smaller z, the front side of the heap,
            // before it is projected.
            if (NearestBand(PixelAt(picture, p - Vector3(0, 0, 0.2f))) == band) ++votes;
        }
        ASSERT_GT(samples, 0);
        // The division is on whole numbers and the comparison strict: with 12 samples the limit is
        // 9, so 10 must match. The margin leaves room for balls that are partly covered or
        // strongly lit.
        EXPECT_GT(votes, samples * 8 / 10) << "band " << band;
    }

    // The white line: bright, colourless pixels along it.
    int lineHits = 0;
    // This takes nine points, t = 0.1 to 0.9, keeping off the ends of the line; one of them may
    // miss.
    for (float t = 0.1f; t < 0.95f; t += 0.1f) {
        Vector3 p = glm::mix(Vector3(-4, 9.5f, -1), Vector3(4, 10.5f, -1), t);
        Color c = PixelAt(picture, p);
        if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++lineHits;
    }
    EXPECT_GE(lineHits, 8);

    // The burst: orange pixels around where it went off.
    int warm = 0;
    // A 21 by 21 grid of 441 samples around the burst. The offset dy is added to the picture row,
    // not to screen y, which makes no difference as the square is symmetric.
    for (int dy = -40; dy <= 40; dy += 4)
        for (int dx = -40; dx <= 40; dx += 4) {
            Vector3 s = scene_.camera->WorldToScreenPoint({0, 12.5f, -1});
            Color c = picture.GetPixel(int(s.x) + dx, picture.height() - 1 - int(s.y) + dy);
            // Orange is told from white and grey by red standing well above blue, not by
            // brightness alone.
            if (c.r > 0.5f && c.r > c.b + 0.25f) ++warm;
        }
    EXPECT_GT(warm, 20);
    // The window draws exactly what the headless plan counts.
    EXPECT_EQ(render->stats().batches, 6) << "five ball colours and the floor";
    EXPECT_EQ(render->stats().sceneDrawCalls, 8);
    EXPECT_EQ(render->stats().shadowDrawCalls, 2);
}

// Render on demand: a frame showing what is already on the screen is not drawn; any change a
// player would see (a colour, a moved ball, an overlay quad, a texture's pixels) draws at once.
TEST_F(RenderWindowTest, StillFramesAreNotDrawnAndTheFirstChangeIs) {
    scene_.Build(*scene, 40, false);
    engine->RunFrames(2);
    auto drawnBy = [&](auto change) {
        int before = render->framesDrawn();
        change();
        engine->RunFrame();
        return render->framesDrawn() - before;
    };
    EXPECT_EQ(drawnBy([] {}), 0);
    EXPECT_EQ(drawnBy([&] { scene_.materials[0]->SetColor({0.1f, 0.9f, 0.1f}); }), 1);
    EXPECT_EQ(drawnBy([] {}), 0);
    EXPECT_EQ(drawnBy([&] {
                  Transform* t = scene_.balls[3]->transform();
                  t->SetPosition(t->position() + Vector3(0.2f, 0, 0));
              }),
              1);
    auto picture = std::make_shared<Texture>(4, 4);
    OverlayQuad quad;
    quad.corners[0] = {0, 0};
    quad.corners[1] = {20, 0};
    quad.corners[2] = {20, 20};
    quad.corners[3] = {0, 20};
    quad.texture = picture;
    EXPECT_EQ(drawnBy([&] { render->SubmitOverlay({quad}); }), 1);
    EXPECT_EQ(drawnBy([&] { render->SubmitOverlay({quad}); }), 0) << "the same quad again";
    EXPECT_EQ(drawnBy([&] {
                  picture->SetPixel(1, 1, Color::Black());
                  picture->MarkChanged();
                  render->SubmitOverlay({quad});
              }),
              1);
    EXPECT_EQ(drawnBy([&] { render->RequestCapture(); }), 1) << "a capture always draws";
    EXPECT_FALSE(render->lastFrameSkipped());
}

// The backend keeps last frame's instance matrices, CPU geometry and overlay vertices and
// sends only what changed: a moved ball shows where it went, and moving it back gives the first
// picture again, pixel for pixel.
TEST_F(RenderWindowTest, BuffersKeptFromFrameToFrameNeverShowAStalePicture) {
    scene_.Build(*scene, 40, false);  // no shadows: their map moves with the heap's bounds
    OverlayQuad quad;
    quad.corners[0] = {0, 0};
    quad.corners[1] = {30, 0};
    quad.corners[2] = {30, 30};
    quad.corners[3] = {0, 30};
    auto capture = [&] {
        render->SubmitOverlay({quad});
        render->RequestCapture();
        engine->RunFrame();
        return render->lastCapture();
    };
    capture();
    const auto first = capture();
    Transform* ball = scene_.balls[3]->transform();
    const Vector3 home = ball->position();
    ball->SetPosition(home + Vector3(0, 3, 0));
    const auto moved = capture();
    ball->SetPosition(home);
    const auto back = capture();
    ASSERT_TRUE(first && moved && back);
    EXPECT_NE(first->pixels(), moved->pixels()) << "the moved ball is drawn where it went";
    EXPECT_EQ(first->pixels(), back->pixels());
}

TEST_F(RenderWindowTest, OverlayDrawsOnTopInOrderAndTexturesStandUpright) {
    scene_.Build(*scene, 50);
    // A 1x2 texture: red on the top row, blue on the bottom one.
    auto stripes = std::make_shared<Texture>(1, 2, Color(0, 0, 1));
    stripes->SetPixel(0, 0, Color(1, 0, 0));
    stripes->filter = TextureFilter::Point;
    auto quad = [](float x0, float y0, float x1, float y1, Color c, std::shared_ptr<Texture> t) {
        OverlayQuad q;
        q.corners[0] = {x0, y0};
        q.corners[1] = {x1, y0};
        q.corners[2] = {x1, y1};
        q.corners[3] = {x0, y1};
        q.color = c;
        q.texture = std::move(t);
        return q;
    };
    // Bottom-left panel, then a half-transparent green one over part of it.
    render->SubmitOverlay({quad(0, 0, 100, 200, Color::White(), stripes),
                           quad(50, 0, 100, 50, Color(0, 1, 0, 0.5f), nullptr)});
    render->RequestCapture();
    engine->RunFrame();
    ASSERT_TRUE(render->lastCapture());
    const Texture& picture = *render->lastCapture();
    auto at = [&](int x, int y) { return picture.GetPixel(x, picture.height() - 1 - y); };
    EXPECT_GT(at(20, 180).r, 0.9f) << "top of the panel shows the texture's top row";
    EXPECT_GT(at(20, 20).b, 0.9f);
    Color mixed = at(75, 20);
    EXPECT_NEAR(mixed.g, 0.5f, 0.03f) << "the later quad blends over the earlier one";
    EXPECT_NEAR(mixed.b, 0.5f, 0.03f);
    EXPECT_EQ(render->stats().overlayDrawCalls, 1) << "two textures, one draw";
}

// More textures than one overlay draw holds: the quads still stack in the order given and each
// shows its own texture, in as few draws as the textures allow.
TEST_F(RenderWindowTest, OverlayOfManyTexturesKeepsItsOrderAcrossDraws) {
    scene_.Build(*scene, 0);
    constexpr int kQuads = 11;
    auto colourOf = [](int i) { return Color(float(i % 3) / 2, float(i % 4) / 3, i < 6 ? 1 : 0); };
    std::vector<OverlayQuad> quads;
    for (int i = 0; i < kQuads; ++i) {
        // Each quad covers the left part of the one before it: only its own strip shows.
        OverlayQuad q;
        const float x0 = 10.0f * i, x1 = x0 + 50;
        q.corners[0] = {x0, 0};
        q.corners[1] = {x1, 0};
        q.corners[2] = {x1, 40};
        q.corners[3] = {x0, 40};
        q.texture = std::make_shared<Texture>(2, 2, colourOf(i));
        quads.push_back(q);
    }
    render->SubmitOverlay(std::move(quads));
    render->RequestCapture();
    engine->RunFrame();
    ASSERT_TRUE(render->lastCapture());
    const Texture& picture = *render->lastCapture();
    for (int i = 0; i < kQuads; ++i) {
        const Color shown = picture.GetPixel(10 * i + 5, picture.height() - 1 - 20);
        const Color wanted = colourOf(i);
        EXPECT_NEAR(shown.r, wanted.r, 0.02f) << "quad " << i;
        EXPECT_NEAR(shown.g, wanted.g, 0.02f) << "quad " << i;
        EXPECT_NEAR(shown.b, wanted.b, 0.02f) << "quad " << i;
    }
    EXPECT_EQ(render->stats().overlayDrawCalls, 2) << "eight textures a draw";
}

// A texture edited a few rows at a time (a glyph page gaining glyphs) shows every edit, exactly
// as the same picture sent whole does.
TEST_F(RenderWindowTest, RowEditsShowAsThePictureSentWholeWould) {
    scene_.Build(*scene, 0);
    auto page = std::make_shared<Texture>(8, 8, Color(0, 0, 1));
    page->filter = TextureFilter::Point;
    auto draw = [&](std::shared_ptr<Texture> texture) {
        OverlayQuad q;  // 20 pixels a texel
        q.corners[0] = {0, 0};
        q.corners[1] = {160, 0};
        q.corners[2] = {160, 160};
        q.corners[3] = {0, 160};
        q.texture = std::move(texture);
        render->SubmitOverlay({q});
        render->RequestCapture();
        engine->RunFrame();
        return render->lastCapture();
    };
    draw(page);
    page->SetPixel(2, 1, Color(1, 0, 0));
    page->SetPixel(5, 6, Color(0, 1, 0));
    const auto edited = draw(page);
    const auto whole = draw(std::make_shared<Texture>(*page));  // a new texture: sent whole
    ASSERT_TRUE(edited && whole);
    EXPECT_EQ(edited->pixels(), whole->pixels());
    // Stored row 1 is the second from the top: 130 pixels up the screen.
    EXPECT_GT(edited->GetPixel(50, edited->height() - 1 - 130).r, 0.9f);
    EXPECT_GT(edited->GetPixel(110, edited->height() - 1 - 30).g, 0.9f);
}

// A picture asked for ahead is painted a little each frame and sent to the card before it is
// ever drawn; one nobody asked for waits for its first showing.
TEST_F(RenderWindowTest, PicturesAskedForAheadArePaintedBeforeTheyShow) {
    scene_.Build(*scene, 0);
    int rows = 0;
    auto paint = [&rows](int, std::uint8_t* rgba) {
        ++rows;
        std::memset(rgba, 255, 512 * 4);
    };
    auto ahead = Texture::PaintedOnFirstUse(512, 512, paint);
    auto lazy = Texture::PaintedOnFirstUse(512, 512, paint);
    Texture::PrepareAhead(ahead);
    engine->RunFrame();
    EXPECT_FALSE(ahead->painted()) << "a little each frame, not all at once";
    for (int frame = 0; frame < 60 && !ahead->painted(); ++frame)
        engine->RunFrame();
    EXPECT_TRUE(ahead->painted());
    EXPECT_FALSE(lazy->painted());
    EXPECT_EQ(rows, 512);

    // A costly painter (a millisecond a row, as a detailed picture on a slow phone) gets a few
    // rows a frame however many its pixels would allow.
    int slowRows = 0;
    auto slow = Texture::PaintedOnFirstUse(64, 64, [&slowRows](int, std::uint8_t* rgba) {
        ++slowRows;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::memset(rgba, 255, 64 * 4);
    });
    Texture::PrepareAhead(slow);
    for (int frame = 0; frame < 3 && slowRows == 0; ++frame)
        engine->RunFrame();  // the finished picture goes to the card first, in a frame of its own
    for (int frame = 0; frame < 3; ++frame) {
        const int before = slowRows;
        engine->RunFrame();
        EXPECT_GE(slowRows - before, 1);
        EXPECT_LE(slowRows - before, 5) << "at most about 4 ms of painting in a frame";
    }
}

// A display that refuses the swap interval (a virtual one) would let the game draw as fast as
// the machine can: frames are then held to the target rate by the game itself.
TEST(RenderWindowPacing, FramesHoldTheTargetRateWhateverTheDisplayDoes) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        GTEST_SKIP() << "no display: run under xvfb-run or with SDL_VIDEODRIVER=offscreen";
    auto engine = MakeManualEngine();
    RenderOptions options;
    options.width = 270;
    options.height = 480;
    RenderService* render = engine->AddService(CreateRenderService(options));
    ASSERT_TRUE(render->drawsPixels());
    engine->scenes().Register(0, "Render", [](Scene&) {});
    engine->BuildSceneNow(0);
    Time::SetTargetFrameRate(60);
    // One frame runs before the clock starts, so that first-frame work is not counted in the
    // measured time.
    engine->RunFrame();
    auto t0 = std::chrono::steady_clock::now();
    engine->RunFrames(30);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The rate is static and outlives this engine, so it is reset for the tests that follow.
    Time::SetTargetFrameRate(-1);
    // Thirty frames are sure to contain only 29 full waits between them, about 0.483 s. There is
    // no upper bound, so a slow machine does not fail the test.
    EXPECT_GE(seconds, 29.0 / 60.0) << "30 frames at 60 a second";
}

TEST(RenderWindowGLES, ShadersBuildForPhonesToo) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        GTEST_SKIP() << "no display: run under xvfb-run or with SDL_VIDEODRIVER=offscreen";
    auto engine = MakeManualEngine();
    RenderOptions options;
    options.preferGLES = true;
    options.vsync = false;
    options.width = 270;
    options.height = 480;
    LogCapture log;
    RenderService* render = engine->AddService(CreateRenderService(options));
    ASSERT_TRUE(render->drawsPixels());
    EXPECT_EQ(render->graphicsDeviceType(), "OpenGLES3") << render->graphicsDeviceName();
    engine->scenes().Register(0, "Render", [](Scene&) {});
    engine->BuildSceneNow(0);
    BallScene heap;
    heap.Build(*engine->scenes().activeScene(), 100);
    heap.burst->Emit(20);
    OverlayQuad quad;  // and the overlay's program
    quad.corners[0] = {0, 0};
    quad.corners[1] = {20, 0};
    quad.corners[2] = {20, 20};
    quad.corners[3] = {0, 20};
    // Every level of detail compiles and draws.
    for (int cap : {INT_MAX, 500, 200}) {
        Shader::SetGlobalMaximumLOD(cap);
        render->SubmitOverlay({quad});
        render->RequestCapture();
        engine->RunFrame();
    }
    Shader::SetGlobalMaximumLOD(INT_MAX);
    for (const LogLine& line : log.lines)
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    ASSERT_TRUE(render->lastCapture());
    Vector3 s = heap.camera->WorldToScreenPoint(heap.balls[0]->transform()->position());
    Color c =
        render->lastCapture()->GetPixel(int(s.x), render->lastCapture()->height() - 1 - int(s.y));
    EXPECT_EQ(NearestBand(c), 0) << "the first ball is yellow";
}

// The bending variant of the lit shader moves a tall piece's top by the bend amount and leaves
// its foot where it stands, on desktop GL and on GLES alike, at every level of detail.
TEST(RenderWindowBend, BendMovesTheTopAndKeepsTheFoot) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        GTEST_SKIP() << "no display: run under xvfb-run or with SDL_VIDEODRIVER=offscreen";
    for (bool gles : {false, true}) {
        auto engine = MakeManualEngine();
        RenderOptions options;
        options.preferGLES = gles;
        options.vsync = false;
        options.width = 270;
        options.height = 480;
        LogCapture log;
        RenderService* render = engine->AddService(CreateRenderService(options));
        ASSERT_TRUE(render->drawsPixels());
        engine->scenes().Register(0, "Render", [](Scene&) {});
        engine->BuildSceneNow(0);
        BallScene scene;
        // No balls are built, so none can cover the reed or be taken for it.
        scene.Build(*engine->scenes().activeScene(), 0);
        GameObject* reed = engine->scenes().activeScene()->CreateGameObject("Reed");
        // The box is 4 high and centred at y = 4, so it stands from 2 to 6. The bend origin at y =
        // 2 is its foot and the bend height of 4 its full length.
        reed->transform()->SetPosition({0, 4, -3});
        reed->AddComponent<MeshFilter>(primitives::CreateBox({0.6f, 4, 0.3f}));
        auto material = std::make_shared<Material>("Lit/Bend");
        material->SetColor({1, 0.1f, 0.1f});
        material->SetVector("_BendOrigin", {0, 2, -3, 0});
        material->SetFloat("_BendHeight", 4);
        material->SetFloat("_Power", 2);
        reed->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        // Fetches the last capture on each call, so the same lambda reads the resting picture
        // first and the bent one later.
        auto pixel = [&](const Vector3& world) {
            Vector3 s = scene.camera->WorldToScreenPoint(world);
            const Texture& p = *render->lastCapture();
            return p.GetPixel(int(s.x), p.height() - 1 - int(s.y));
        };
        // Compares red with green as well as testing its strength, so a bright white or grey
        // background does not pass as the reed.
        auto reddish = [](const Color& c) { return c.r > 0.3f && c.r > 2 * c.g; };
        // The reed is 0.6 wide, so at rest it reaches only 0.3 to either side and x = 2.8 is clear
        // of it. Under a bend of 3 the top moves there and leaves x = 0 empty. The z of -3.2 is
        // just in front of the front face at -3.15.
        const Vector3 top(0, 5.7f, -3.2f), foot(0, 2.3f, -3.2f), leaning(2.8f, 5.9f, -3.2f);
        for (int cap : {INT_MAX, 500, 200}) {
            Shader::SetGlobalMaximumLOD(cap);
            // The previous round left the amount at 3, so it has to go back to zero before the
            // resting picture is taken.
            material->SetVector("_BendAmount", {0, 0, 0, 0});
            render->RequestCapture();
            engine->RunFrame();
            ASSERT_TRUE(render->lastCapture());
            EXPECT_TRUE(reddish(pixel(top))) << "at rest, gles " << gles << " lod " << cap;
            EXPECT_FALSE(reddish(pixel(leaning)));
            material->SetVector("_BendAmount", {3, 0, 0, 0});
            render->RequestCapture();
            engine->RunFrame();
            EXPECT_FALSE(reddish(pixel(top))) << "bent away, gles " << gles << " lod " << cap;
            EXPECT_TRUE(reddish(pixel(leaning))) << "the top leans over";
            EXPECT_TRUE(reddish(pixel(foot))) << "the foot stays";
        }
        Shader::SetGlobalMaximumLOD(INT_MAX);
        for (const LogLine& line : log.lines)
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}
