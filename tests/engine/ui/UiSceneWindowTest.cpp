/*
 * Draws a UI scene in a hidden OpenGL window, reads the frame back as a picture and compares its
 * pixels with the colours the scene was built from. BuildScene makes the canvas and hands back the
 * parts to be measured; Centre turns a part's laid-out corners into a screen point, PixelAt reads
 * that point and ExpectNear judges the colour. Layout and drawing are thus checked against each
 * other. The services go in before the scene is built, and a capture has to be requested before
 * the frame it is to hold.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiService.h"

using namespace engine;

namespace {

// The lines the scene shows, one per language of the game.
const char* kLines[][2] = {
    {"en", "English: Level completed!"},   {"zh-Hans", "简体中文：关卡完成！"},
    {"zh-Hant", "繁體中文：關卡完成！"},   {"fr", "Français : Niveau terminé !"},
    {"de", "Deutsch: Level geschafft!"},   {"it", "Italiano: Livello completato!"},
    {"ja", "日本語：レベルクリア！"},      {"ko", "한국어: 레벨 완료!"},
    {"pt", "Português: Nível concluído!"}, {"ru", "Русский: Уровень пройден!"},
    {"es", "Español: ¡Nivel completado!"}, {"sv", "Svenska: Nivå klar!"},
};

// Shares its index order with the anchors in BuildScene and the names in the test. The four
// colours differ clearly, so two swapped corners fail.
const Color kCornerColours[4] = {Color(0.9f, 0.2f, 0.2f), Color(0.2f, 0.8f, 0.3f),
                                 Color(0.2f, 0.4f, 0.95f), Color(0.95f, 0.85f, 0.2f)};

// Raw pointers into the scene's objects, to be used only while the engine holding that scene
// lives.
struct Built {
    RectTransform* corners[4];
    RectTransform* centre;
    Image* fill;
    Button* button;
    Text* rich;
};

Built BuildScene(Scene& scene) {
    Built b{};
    Canvas* canvas = ui::CreateCanvas(scene, "Canvas");
    GameObject* root = canvas->gameObject();
    const Vector2 anchors[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};  // TL, TR, BL, BR
    for (int i = 0; i < 4; ++i) {
        // Pushes each image inwards: an anchor at 1 gets -20 and one at 0 gets +20, so the top
        // left {0, 1} moves by {20, -20}.
        Vector2 inset{anchors[i].x > 0 ? -20.0f : 20.0f, anchors[i].y > 0 ? -20.0f : 20.0f};
        b.corners[i] =
            ui::CreateImage(root, "Corner", ui::Placement::At(anchors[i], {160, 160}, inset),
                            kCornerColours[i])
                ->rectTransform();
    }
    b.centre = ui::CreateImage(root, "Centre", ui::Placement::Centered({120, 120}),
                               Color(0.8f, 0.3f, 0.8f))
                   ->rectTransform();
    // The count must match the rows of kLines: a smaller table would be read past its end, and an
    // extra row would not be shown.
    for (int i = 0; i < 12; ++i) {
        // The step equals the row height, so rows touch without overlapping: offsets run from -240
        // for the first to -845 for the twelfth.
        Text* line = ui::CreateText(root, kLines[i][0],
                                    ui::Placement::At({0.5f, 1}, {1000, 55}, {0, -240.0f - 55 * i}),
                                    kLines[i][1], 40, Color::White());
        // Chinese and Japanese share many code points, so the characters alone do not tell which
        // language a line is in.
        line->language = kLines[i][0];
    }
    // #FF3030 is about (1, 0.19, 0.19), which passes the red test at the end, while the untagged
    // words must not.
    b.rich = ui::CreateText(root, "Rich", ui::Placement::Centered({1000, 120}, {0, -150}),
                            "Shoot the <color=#FF3030>red</color> balls<br>to clear the level", 44);
    Image* back = ui::CreateImage(root, "FillBack", ui::Placement::Centered({400, 60}, {0, -300}),
                                  Color(0.25f, 0.25f, 0.25f));
    // A child stretched over the grey back, so wherever the fill is not drawn the grey shows
    // through.
    b.fill = ui::CreateImage(back->gameObject(), "Fill", ui::Placement::Stretched(),
                             Color(0.1f, 0.9f, 0.9f));
    b.fill->SetFilled(FillMethod::Horizontal, int(FillOrigin::Left), 0.5f);
    b.button = ui::CreateButton(root, "Button", ui::Placement::Centered({360, 110}, {0, -450}),
                                "PLAY", Color(1, 0.6f, 0.1f));
    return b;
}

// Corners 0 and 2 are diagonally opposite, so their average is the middle: (20, 20) and (180, 180)
// give (100, 100).
Vector2 Centre(RectTransform* rt) {
    auto c = rt->GetWorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// Screen y grows upwards while picture rows count from the top, hence the flip: at height 960, y 0
// reads row 959 and y 959 reads row 0. The point must lie inside the picture, as y 960 would give
// row -1.
Color PixelAt(const Texture& picture, Vector2 screen) {
    return picture.GetPixel(int(screen.x), picture.height() - 1 - int(screen.y));
}

// Allows about 7 steps of 255 per channel for rounding; alpha is not compared.
void ExpectNear(Color a, Color b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 0.03f) << what;
    EXPECT_NEAR(a.g, b.g, 0.03f) << what;
    EXPECT_NEAR(a.b, b.b, 0.03f) << what;
}

class UiSceneWindowTest : public ::testing::TestWithParam<std::pair<int, int>> {};

}  // namespace

TEST_P(UiSceneWindowTest, TheUiSceneDrawsWhereItsAnchorsPutIt) {
    // A machine without a display skips; once either variable is set, failing to get an OpenGL
    // window is a failure.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        GTEST_SKIP() << "no display: run under xvfb-run or with SDL_VIDEODRIVER=offscreen";
    auto [width, height] = GetParam();
    Engine engine(std::make_unique<ManualClock>(1.0 / 60.0));
    engine.AddService(std::make_unique<Input>());
    RenderOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.hidden = true;
    RenderService* render = engine.AddService(CreateRenderService(options));
    ASSERT_TRUE(render->drawsPixels()) << "no OpenGL window";
    engine.AddService(std::make_unique<UiService>());
    engine.scenes().Register(0, "UiScene", [](Scene&) {});
    engine.BuildSceneNow(0);
    Built b = BuildScene(*engine.scenes().activeScene());
    engine.RunFrame();
    render->RequestCapture();
    // The size in the name keeps the two runs from writing over each other's picture.
    std::string path = "ui_scene_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    render->CaptureFrame(path);
    engine.RunFrame();
    ASSERT_TRUE(render->lastCapture());
    const Texture& picture = *render->lastCapture();
    ASSERT_EQ(picture.width(), width);
    ASSERT_EQ(picture.height(), height);

    const char* names[4] = {"top left", "top right", "bottom left", "bottom right"};
    for (int i = 0; i < 4; ++i)
        ExpectNear(PixelAt(picture, Centre(b.corners[i])), kCornerColours[i], names[i]);
    // The corners sit 20 reference pixels in from the edges, whatever the window.
    float inset =
        20 * engine::Screen::width() / float(width) * b.corners[0]->transform()->lossyScale().x;
    // Corner 0 is the bottom left, so its x is the image's left edge. With a canvas scale of 0.5
    // and matching screen and window widths, 20 becomes 10.
    EXPECT_NEAR(b.corners[0]->GetWorldCorners()[0].x, inset, 0.5f);
    ExpectNear(PixelAt(picture, Centre(b.centre)), Color(0.8f, 0.3f, 0.8f), "centre");

    auto fill = b.fill->rectTransform()->GetWorldCorners();
    float y = (fill[0].y + fill[1].y) * 0.5f;
    // A quarter and three quarters of the width are the middles of the two halves, well away from
    // the edge at 0.5.
    ExpectNear(PixelAt(picture, {fill[0].x + (fill[2].x - fill[0].x) * 0.25f, y}),
               Color(0.1f, 0.9f, 0.9f), "filled half");
    ExpectNear(PixelAt(picture, {fill[0].x + (fill[2].x - fill[0].x) * 0.75f, y}),
               Color(0.25f, 0.25f, 0.25f), "empty half");
    auto button = b.button->GetComponent<RectTransform>()->GetWorldCorners();
    // Samples near the button's corner, because the label's letters may cover its middle.
    ExpectNear(PixelAt(picture, {button[0].x + 6, button[0].y + 6}), Color(1, 0.6f, 0.1f),
               "button");

    // Some red ink in the rich-text line: the tagged word.
    auto rich = b.rich->rectTransform()->GetWorldCorners();
    int red = 0;
    for (int x = int(rich[0].x); x < int(rich[2].x); ++x)
        for (int yy = int(rich[0].y); yy < int(rich[2].y); ++yy) {
            Color c = PixelAt(picture, {float(x), float(yy)});
            // White letters fail on green and blue. The red corner image would pass, so the text
            // box must stay clear of it.
            if (c.r > 0.8f && c.g < 0.4f && c.b < 0.4f) ++red;
        }
    EXPECT_GT(red, 20);
}

// Two different width-to-height ratios, so an anchor that suits only one shape is caught.
INSTANTIATE_TEST_SUITE_P(TwoWindows, UiSceneWindowTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(900, 1100)),
                         [](const auto& test) {
                             return std::to_string(test.param.first) + "x" +
                                    std::to_string(test.param.second);
                         });
