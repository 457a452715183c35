/*
 * Checks where UI rectangles land on screen for given anchors, pivots, offsets and window sizes. A
 * table of cases is laid out one at a time and compared with corners worked out by hand; further
 * tests change offsets, the window, the world position or the safe area and read the layout back.
 * A change takes effect through a layout pass, either asked for directly or made by running a
 * frame, so the tests run one before reading positions that depend on the window. The last test
 * compares the layout of a hidden branch with a full rebuild.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"

using namespace engine;
using namespace engine::testing;

namespace {

// One row of input and expected result. Positions and sizes are in canvas units, while the screen
// size and expected corners are in pixels, so the two differ by the canvas scale.
struct LayoutCase {
    const char* name;
    Vector2 screen;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // For "top left" the anchor is at (0, 1920) and the position moves the top left corner to (20,
    // 1890); a size of 200 x 100 then gives (20, 1790) to (220, 1890). In the half-size window all
    // four numbers halve. With stretched anchors the size delta is added to the anchored span:
    // 1080 - 40 = 1040 wide, from 20 to 1060.
    Vector2 worldMin, worldMax;  // expected screen-pixel corners
};

// Canvas 1080 x 1920 reference; at 540 x 960 it scales by 0.5; at 1080 x 2340 (a tall phone,
// match 0.5) by sqrt(2340 / 1920) = 1.10397.
const LayoutCase kCases[] = {
    {"centre",
     {1080, 1920},
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {200, 100},
     {440, 910},
     {640, 1010}},
    {"top left",
     {1080, 1920},
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {200, 100},
     {20, 1790},
     {220, 1890}},
    {"bottom right",
     {1080, 1920},
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {300, 50},
     {770, 10},
     {1070, 60}},
    {"stretched with margins",
     {1080, 1920},
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-40, -100},
     {20, 50},
     {1060, 1870}},
    {"top bar",
     {1080, 1920},
     {0, 1},
     {1, 1},
     {.5f, 1},
     {0, -10},
     {-20, 80},
     {10, 1830},
     {1070, 1910}},
    {"pivot at its corner",
     {1080, 1920},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {0, 0},
     {100, 100},
     {540, 960},
     {640, 1060}},
    {"middle quarter",
     {1080, 1920},
     {.25f, .25f},
     {.75f, .75f},
     {.5f, .5f},
     {10, 0},
     {0, 0},
     {280, 480},
     {820, 1440}},
    {"top left, half-size window",
     {540, 960},
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {200, 100},
     {10, 895},
     {110, 945}},
    {"bottom right, tall phone",
     {1080, 2340},
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {300, 50},
     {737.77f, 11.04f},
     {1068.96f, 66.2f}},
};

}  // namespace

TEST_F(UiTest, AnchorsPivotsAndOffsetsPlaceRectangles) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(int(c.screen.x), int(c.screen.y));
        // The canvas must take the new screen size before the element is made; the second pass
        // below then places the element itself.
        ui->LayoutAll();
        ui::Placement p{c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta};
        RectTransform* rt = ui::CreateElement(root(), c.name, p);
        ui->LayoutAll();
        // Corners run from the bottom left clockwise, with y pointing up: 0 is the lowest pair of
        // values and 2 the highest.
        auto corners = rt->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.worldMin.x, 0.05f);
        EXPECT_NEAR(corners[0].y, c.worldMin.y, 0.05f);
        EXPECT_NEAR(corners[2].x, c.worldMax.x, 0.05f);
        EXPECT_NEAR(corners[2].y, c.worldMax.y, 0.05f);
        Destroy(rt->gameObject());
        engine->RunFrame();
    }
}

TEST_F(UiTest, OffsetsAndSizeDeltaDescribeTheSameRectangle) {
    RectTransform* rt = ui::CreateElement(root(), "Panel", ui::Placement::Stretched());
    rt->SetOffsetMin({20, 50});
    rt->SetOffsetMax({-20, -50});
    // The size delta is the upper offset minus the lower one: -20 - 20 = -40 and -50 - 50 = -100.
    // The margins are equal on opposite sides, so the centre stays at (0, 0).
    EXPECT_EQ(rt->sizeDelta(), Vector2(-40, -100));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(rt->rect().width, 1040);
    EXPECT_FLOAT_EQ(rt->rect().height, 1820);
    // Moving only the top edge leaves the bottom one where it was.
    rt->SetOffsetMax({-20, -29});
    EXPECT_EQ(rt->offsetMin(), Vector2(20, 50));
    EXPECT_EQ(rt->offsetMax(), Vector2(-20, -29));
    EXPECT_NEAR(rt->GetWorldCorners()[1].y, 1920 - 29, 1e-3f);
    EXPECT_NEAR(rt->GetWorldCorners()[0].y, 50, 1e-3f);
}

TEST_F(UiTest, WindowResizeRelaysAnchoredElements) {
    RectTransform* corner =
        ui::CreateElement(root(), "Corner", ui::Placement::At({1, 1}, {100, 100}, {-10, -10}));
    RectTransform* child =
        ui::CreateElement(corner->gameObject(), "Child", ui::Placement::Stretched());
    engine->RunFrame();
    EXPECT_NEAR(corner->GetWorldCorners()[2].x, 1070, 1e-3f);
    Screen::SetSize(720, 1280);  // same aspect: scale 2/3
    engine->RunFrame();
    auto corners = corner->GetWorldCorners();
    // The margin of 10 units shrinks with the canvas to 6.67 pixels, so the corner is expected at
    // x = 713.33.
    EXPECT_NEAR(corners[2].x, 720 - 10 * 2.0f / 3, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1280 - 10 * 2.0f / 3, 1e-3f);
    // A stretched child without margins shares its parent's corner, which shows that the resize
    // reached the level below.
    EXPECT_NEAR(child->GetWorldCorners()[0].x, corners[0].x, 1e-3f);
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10))
        << "the layout numbers stay as authored";
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* rt =
        ui::CreateElement(root(), "Label", ui::Placement::At({0, 0}, {100, 40}, {30, 40}));
    // Game code puts a label at a screen point through its world position.
    rt->transform()->SetPosition({300, 500, 0});
    // The anchor is the screen's bottom left corner and the scale is 1, so world pixels and
    // anchored units are the same numbers here.
    EXPECT_NEAR(rt->anchoredPosition().x, 300, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 500, 1e-3f);
    engine->RunFrame();
    EXPECT_NEAR(rt->transform()->position().x, 300, 1e-3f) << "the layout pass keeps it there";
    // Scaling (an animation) must not disturb the position across a resize.
    rt->transform()->SetLocalScale({1.5f, 1.5f, 1});
    Screen::SetSize(540, 960);
    engine->RunFrame();
    // At 540 x 960 the canvas scale is 0.5: the anchored x of 300 becomes 150 pixels, while the
    // anchored y stays 500.
    EXPECT_NEAR(rt->transform()->position().x, 150, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition3D().y, 500, 1e-3f);
}

TEST_F(UiTest, SafeAreaFitterFollowsASimulatedNotch) {
    RectTransform* safe = ui::CreateElement(root(), "Safe", ui::Placement::Stretched());
    safe->gameObject()->AddComponent<SafeAreaFitter>();
    engine->RunFrame();
    EXPECT_NEAR(safe->GetWorldCorners()[1].y, 1920, 1e-3f);
    // The notch takes 120 pixels from the top and 40 from the bottom: 1920 - 120 = 1800 for the
    // top edge, and 1920 - 160 = 1760 for the height.
    SafeArea::SimulateNotch(120, 40);
    engine->RunFrame();
    auto corners = safe->GetWorldCorners();
    EXPECT_NEAR(corners[1].y, 1800, 1e-2f);
    EXPECT_NEAR(corners[0].y, 40, 1e-2f);
    EXPECT_EQ(SafeArea::Get(), (Rect{0, 40, 1080, 1760}));
}

namespace {

// Every element's local position under `branch`, by name.
std::vector<std::pair<std::string, Vector3>> Placed(GameObject* branch) {
    std::vector<std::pair<std::string, Vector3>> out;
    // The argument true includes inactive objects; without it a hidden branch would give nothing
    // to compare.
    for (RectTransform* rt : branch->GetComponentsInChildren<RectTransform>(true))
        out.emplace_back(rt->gameObject()->name(), rt->transform()->localPosition());
    return out;
}

}  // namespace

// A hidden screen is laid out only when something in it may have moved: after each change, the
// frame's layout leaves its elements exactly where laying out the whole branch again puts them.
TEST_F(UiTest, AHiddenScreenIsPlacedAsIfItWereLaidOutWhole) {
    RectTransform* screen = ui::CreateElement(root(), "Screen", ui::Placement::Stretched());
    RectTransform* panel = ui::CreateElement(screen->gameObject(), "Panel",
                                             {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {-40, -200}});
    RectTransform* button =
        ui::CreateElement(panel->gameObject(), "Button", ui::Placement::At({1, 0}, {200, 80}));
    ui::CreateElement(button->gameObject(), "Label", ui::Placement::Stretched());
    RectTransform* outside =
        ui::CreateElement(root(), "Outside", ui::Placement::At({0, 0}, {50, 50}, {5, 5}));
    // The branch is laid out once while visible and then hidden, so the changes below meet
    // positions that are already in place and could go stale.
    engine->RunFrame();
    screen->gameObject()->SetActive(false);
    engine->RunFrame();

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes build on each other: each starts from the tree and window left by the one
    // before, so their order matters. They cover the ways a hidden element can move, from its own
    // numbers to its parent, its children and the window.
    const Change changes[] = {
        {"the window resized", [] { Screen::SetSize(720, 1560); }},
        {"a hidden panel resized",
         [&] {
             panel->SetSizeDelta({-100, -300});
         }},
        {"a hidden panel's pivot moved",
         [&] {
             panel->SetPivot({1, 0});
         }},
        {"an element added inside",
         [&] {
             ui::CreateElement(button->gameObject(), "Badge", ui::Placement::At({1, 1}, {20, 20}));
         }},
        {"an element moved in from outside",
         [&] { outside->transform()->SetParent(panel->transform(), false); }},
        {"a rectangle given to a bare child",
         [&] { panel->gameObject()->CreateChild("Bare")->AddComponent<RectTransform>(); }},
        {"the window resized back", [] { Screen::SetSize(1080, 1920); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        engine->RunFrame();
        // Must be read before the forced rebuild, which overwrites the same positions and would
        // make the comparison pass whatever the frame had done.
        auto framed = Placed(screen->gameObject());
        UiService::ForceRebuildLayout(screen);
        auto whole = Placed(screen->gameObject());
        // The loop below indexes both lists with one counter, so a difference in length has to end
        // the test here.
        ASSERT_EQ(framed.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(framed[i].first, whole[i].first);
            EXPECT_NEAR(glm::length(framed[i].second - whole[i].second), 0, 1e-4f)
                << whole[i].first;
        }
    }
    screen->gameObject()->SetActive(true);
    engine->RunFrame();
    // The panel's pivot is now at its right edge with position 0, so that edge lies on the
    // screen's at 1080, and the button hangs from the panel's bottom right corner. With the first
    // pivot, at the left edge, it would end at 980.
    EXPECT_NEAR(button->GetWorldCorners()[3].x, 1080, 1e-3f) << "shown where it belongs";
}
