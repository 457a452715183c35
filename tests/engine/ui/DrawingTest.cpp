/*
 * Builds small UI trees and checks the list of quads that BuildOverlay returns for them: their
 * colour, order, corners and uv. Fields are changed directly and the overlay is built again, so
 * these checks need no frame in between. The layout group test is different: it runs a frame after
 * each change, because the children are placed during the frame, and then reads their corners.
 * Positions are screen pixels with y pointing up, on a 1080 x 1920 screen whose centre is (540,
 * 960).
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UiSortingGroup.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Looks at all four corners, so the result does not depend on the order they are stored in.
float MinX(const OverlayQuad& q) {
    return std::min({q.corners[0].x, q.corners[1].x, q.corners[2].x, q.corners[3].x});
}
float MaxX(const OverlayQuad& q) {
    return std::max({q.corners[0].x, q.corners[1].x, q.corners[2].x, q.corners[3].x});
}

}  // namespace

// The image's own alpha of 0.8 is multiplied by each group above it: 0.8 * 0.5 * 0.5 = 0.2. With
// ignoreParentGroups on the inner group the outer factor drops out, which leaves 0.4.
TEST_F(UiTest, CanvasGroupsMultiplyTheirAlphaIntoEveryGraphicBelow) {
    RectTransform* panel = ui::CreateElement(root(), "Panel", ui::Placement::Stretched());
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* inner =
        ui::CreateElement(panel->gameObject(), "Inner", ui::Placement::Stretched());
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    ui::CreateImage(inner->gameObject(), "Image", ui::Placement::Centered({10, 10}),
                    Color(1, 0, 0, 0.8f));

    struct Case {
        float outer, inner;
        bool ignoreParent;
        float expected;  // -1: nothing drawn
    } cases[] = {{1, 1, false, 0.8f},      {0.5f, 1, false, 0.4f}, {0.5f, 0.5f, false, 0.2f},
                 {0.5f, 0.5f, true, 0.4f}, {0, 1, false, -1},      {1, 0, false, -1}};
    for (const Case& c : cases) {
        outer->alpha = c.outer;
        innerGroup->alpha = c.inner;
        innerGroup->ignoreParentGroups = c.ignoreParent;
        const auto& quads = ui->BuildOverlay();
        // A product of zero yields no quad at all, not a transparent one.
        if (c.expected < 0) {
            EXPECT_TRUE(quads.empty());
            continue;
        }
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].color.a, c.expected, 1e-5f);
        // The groups change alpha only; the colour channels are not premultiplied.
        EXPECT_EQ(quads[0].color.r, 1);
    }
}

// Each image has its own colour, so the list of colours shows the drawing order, back to front. K
// was created last but comes first, because the sorting order of its canvas, -1, counts before
// creation order.
TEST_F(UiTest, OverlayFollowsHierarchyAndSortingOrder) {
    Image* a = ui::CreateImage(root(), "A", ui::Placement::Centered({10, 10}), Color(1, 0, 0));
    ui::CreateImage(root(), "B", ui::Placement::Centered({10, 10}), Color(0, 1, 0));
    Canvas* popups = ui::CreateCanvas(*scene, "Popups", 10);
    ui::CreateImage(popups->gameObject(), "P", ui::Placement::Centered({10, 10}), Color(0, 0, 1));
    Canvas* back = ui::CreateCanvas(*scene, "Back", -1);
    ui::CreateImage(back->gameObject(), "K", ui::Placement::Centered({10, 10}), Color(0, 0, 0));
    auto colours = [&] {
        std::vector<Color> out;
        for (const auto& q : ui->BuildOverlay())
            out.push_back(q.color);
        return out;
    };
    EXPECT_EQ(colours(),
              (std::vector<Color>{Color(0, 0, 0), Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)}));
    // A sorting group lifts A over its later sibling B. P, in the canvas that also has order 10,
    // still comes last.
    a->gameObject()->AddComponent<UiSortingGroup>()->sortingOrder = 10;
    EXPECT_EQ(colours(),
              (std::vector<Color>{Color(0, 0, 0), Color(0, 1, 0), Color(1, 0, 0), Color(0, 0, 1)}));
    a->gameObject()->SetActive(false);
    EXPECT_EQ(colours().size(), 3u);
}

// The image spans x 440 to 640. Half a fill from the left keeps 440 to 540, and from the right 540
// to 640. The uv is cut at the same place, so the picture is cropped and not squeezed.
TEST_F(UiTest, ImageFillsCutTheQuadFromTheirOrigin) {
    Image* image =
        ui::CreateImage(root(), "Heart", ui::Placement::Centered({200, 100}), Color::White());
    // Returns a copy of the list, so a result stays valid after the overlay is built again.
    auto quads = [&] { return ui->BuildOverlay(); };

    // The origin is passed as an int because its meaning depends on the fill method: a FillOrigin
    // here, a RadialOrigin for the sweep below.
    image->SetFilled(FillMethod::Horizontal, int(FillOrigin::Left), 0.5f);
    auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(MinX(q[0]), 440);
    EXPECT_FLOAT_EQ(MaxX(q[0]), 540);
    EXPECT_FLOAT_EQ(q[0].uv[2].x, 0.5f);

    image->fillOrigin = int(FillOrigin::Right);
    q = quads();
    EXPECT_FLOAT_EQ(MinX(q[0]), 540);
    EXPECT_FLOAT_EQ(q[0].uv[0].x, 0.5f);

    // Half a radial sweep from the bottom, clockwise, covers the left half exactly.
    image->SetFilled(FillMethod::Radial360, int(RadialOrigin::Bottom), 0.5f);
    q = quads();
    ASSERT_FALSE(q.empty());
    // A sweep may be made of several quads, so the extremes are gathered over all of them,
    // starting from values that any corner on the screen replaces.
    float right = 0, left = 10000;
    for (const auto& quad : q) {
        right = std::max(right, MaxX(quad));
        left = std::min(left, MinX(quad));
    }
    EXPECT_NEAR(right, 540, 1e-3f);
    EXPECT_NEAR(left, 440, 1e-3f);
    // Its uv follows the position: the centre of the picture at the centre of the image.
    EXPECT_EQ(q[0].uv[0], Vector2(0.5f, 0.5f));

    image->SetFillAmount(0);
    EXPECT_TRUE(quads().empty());
    // Amounts above 1 are clamped to 1.
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(quads().size(), 1u) << "a full sweep is the plain quad";
}

TEST_F(UiTest, HorizontalLayoutGroupLinesChildrenUp) {
    RectTransform* row = ui::CreateElement(root(), "Row", ui::Placement::Centered({600, 100}));
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childAlignment = TextAnchor::MiddleCenter;
    std::vector<RectTransform*> items;
    for (float w : {100.0f, 50.0f, 100.0f})
        items.push_back(
            ui::CreateElement(row->gameObject(), "Item", ui::Placement::Centered({w, 40})));
    // An inactive child takes no room. Counted, its 80 plus one more gap would make the row 360
    // wide and move the first item to 240 + 120 = 360 instead of 405.
    RectTransform* hidden =
        ui::CreateElement(row->gameObject(), "Hidden", ui::Placement::Centered({80, 40}));
    hidden->gameObject()->SetActive(false);
    engine->RunFrame();

    // 270 wide in a 600 row starting at x 240: centred, the row starts at 240 + 165.
    const float lefts[] = {405, 515, 575};
    for (int i = 0; i < 3; ++i) {
        auto c = items[std::size_t(i)]->GetWorldCorners();
        EXPECT_NEAR(c[0].x, lefts[i], 1e-3f) << i;
        EXPECT_NEAR(c[0].y, 960 - 20, 1e-3f) << i;
    }

    group->childAlignment = TextAnchor::UpperLeft;
    // The first number is the left padding, 240 + 20 = 260, and the third the top one. Reversed,
    // the last item comes first, so items[0] stands behind the other two and two gaps.
    group->padding = {20, 0, 5, 0};
    group->reverseArrangement = true;
    engine->RunFrame();
    EXPECT_NEAR(items[2]->GetWorldCorners()[0].x, 260, 1e-3f);
    EXPECT_NEAR(items[0]->GetWorldCorners()[0].x, 260 + 100 + 10 + 50 + 10, 1e-3f);
    EXPECT_NEAR(items[0]->GetWorldCorners()[1].y, 1010 - 5, 1e-3f);

    group->childForceExpandWidth = true;
    group->childControlWidth = true;
    group->reverseArrangement = false;
    engine->RunFrame();
    // 580 wide inside the padding, 20 for spacing: 560 shared out over 250 of content.
    float spare = (580 - 270) / 3.0f;
    EXPECT_NEAR(items[1]->rect().width, 50 + spare, 1e-3f);

    // Disabled, it leaves the children where they are.
    Vector2 before = items[1]->anchoredPosition();
    group->SetEnabled(false);
    // The spacing is changed so that a group still at work would visibly move the second item.
    group->spacing = 100;
    engine->RunFrame();
    EXPECT_EQ(items[1]->anchoredPosition(), before);
}
