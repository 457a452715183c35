/*
 * Assembles the level map's view and hands it the means to build its own pieces. BuildLevelMap
 * creates a drag area, a path and a trail under it, then gives the LevelMap component three
 * makers, for stops, area markers and trail dots. The stop and marker makers return a struct of
 * pointers to the parts that can change later, such as a stop's number, lock and stars. The
 * colours for each state are set on the map too, not on the pieces. BuildStarTotal stands apart
 * and makes the star counter chip.
 */
#include "game/scenes/LevelMapUi.h"

#include "engine/ui/CanvasGroup.h"
#include "game/data/LocalizedText.h"
#include "game/scenes/SceneUi.h"
#include "game/ui/LevelMap.h"
#include "game/widgets/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using uikit::Placement;
namespace palette = uikit::palette;

constexpr float kStopSize = 172;

UiSprites::Style DiscStyle() {
    // White with a soft shade at the bottom and a light rim: the tint gives the colour.
    UiSprites::Style style{Color(1, 1, 1, 1), Color(0.78f, 0.8f, 0.88f, 1)};
    style.border = 7;
    style.borderColor = Color(1, 1, 1, 0.95f);
    return style;
}

// Siblings are drawn in the order they are created, so the ring comes first to glow behind the
// disc and the badge comes last to lie over it.
LevelMapStop MakeStop(GameObject* parent) {
    LevelMapStop stop;
    GameObject* root = Element(parent, "Stop", Placement::Centered({kStopSize, kStopSize + 40}));
    stop.root = root->GetComponent<engine::RectTransform>();
    stop.group = root->AddComponent<engine::CanvasGroup>();

    // At 260 across against the disc's 172, the glow shows 44 units beyond the disc on each side.
    engine::Image* ring = uikit::Picture(root, "Ring", Placement::Centered({260, 260}),
                                         UiSprites::Glow(256), Color(1, 0.86f, 0.3f, 0.75f));
    uikit::AddAnimator(ring->gameObject(), "tap_prompt");
    stop.ring = ring->gameObject();

    engine::Image* disc = uikit::Picture(root, "Disc", Placement::Centered({kStopSize, kStopSize}),
                                         UiSprites::Circle(int(kStopSize), DiscStyle()));
    // The button sits on the root, which gets no image of its own, so the disc has to catch the
    // presses for it.
    disc->raycastTarget = true;
    stop.disc = disc;
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = disc;

    engine::Text* number =
        uikit::Label(disc->gameObject(), "Number", Placement::Stretched(), "1", 70, palette::kText);
    stop.number = number;
    // The feedback is given the disc, not the root: the number and lock are the disc's children,
    // while the ring, stars and badge are its siblings.
    AddPressFeedback(button, disc->gameObject());

    // A padlock: a shackle over a body.
    GameObject* lock = Element(disc->gameObject(), "Lock", Placement::Centered({80, 90}, {0, -2}));
    // Fill and shade are fully clear, so only the rim of 10 shows. The shackle spans y -10 to 50
    // and the body -42 to 14, so the body, drawn second, overlaps its foot.
    uikit::Picture(lock, "Shackle", Placement::Centered({54, 60}, {0, 20}),
                   UiSprites::Circle(64, UiSprites::Style{Color(0, 0, 0, 0), Color(0, 0, 0, 0), 10,
                                                          Color(1, 1, 1, 0.85f)}));
    uikit::Picture(lock, "Body", Placement::Centered({76, 56}, {0, -14}),
                   UiSprites::RoundedRect(76, 56, 12, Color(1, 1, 1, 0.85f)));
    stop.lock = lock;

    for (int i = 0; i < 3; ++i) {
        // Gives x of -52, 0 and 52. The stars are 58 wide, so neighbours overlap by 6.
        const float x = (i - 1) * 52.0f;
        const float y = i == 1 ? -98.0f : -88.0f;  // the middle star a little lower: an arc
        stop.stars[std::size_t(i)] =
            uikit::Picture(root, "Star" + std::to_string(i), Placement::Centered({58, 58}, {x, y}),
                           UiSprites::Star(64));
    }

    // The Blitz badge: a bright chip over the disc's top right.
    engine::Image* badge =
        uikit::Panel(root, "Blitz", Placement::Centered({150, 52}, {62, 80}), 26,
                     UiSprites::Style{Color(1.0f, 0.36f, 0.5f, 1), Color(0.86f, 0.16f, 0.36f, 1), 3,
                                      Color(1, 0.8f, 0.86f, 1)});
    Translated(uikit::Label(badge->gameObject(), "Label", uikit::InsidePill(52), "Blitz", 30,
                            palette::kText),
               "Blitz", true);
    stop.blitz = badge->gameObject();
    return stop;
}

LevelMapMarker MakeMarker(GameObject* parent) {
    LevelMapMarker marker;
    const Vector2 size{620, 84};
    engine::Image* banner =
        uikit::Panel(parent, "AreaMarker", Placement::Centered(size), 42, uikit::CardStyle());
    // The corner radius of 42 is half the height of 84, which makes the banner a pill.
    marker.root = banner->GetComponent<engine::RectTransform>();
    marker.group = banner->gameObject()->AddComponent<engine::CanvasGroup>();
    marker.name = uikit::Label(banner->gameObject(), "Name", uikit::InsidePill(size.y),
                               "Sunny Meadow", 44, palette::kGold);
    return marker;
}

}  // namespace

LevelMap* BuildLevelMap(GameObject* parent, const Placement& at) {
    GameObject* view = Element(parent, "LevelMap", at);
    // Clear, but it catches the presses between the stops: the whole view drags.
    engine::Image* catcher =
        uikit::Picture(view, "DragArea", Placement::Stretched(), nullptr, Color(0, 0, 0, 0));
    catcher->raycastTarget = true;
    auto* map = view->AddComponent<LevelMap>();
    // The path comes after the drag area, so stops lie over it and can take their own presses. Its
    // 10 by 10 size does not bound them: one stop is already 172 wide.
    map->content =
        Element(view, "Path", Placement::Centered({10, 10}))->GetComponent<engine::RectTransform>();
    // First under the path, so the trail runs under the stops.
    map->trail = Element(map->content->gameObject(), "Trail", Placement::Centered({10, 10}))
                     ->GetComponent<engine::RectTransform>();
    map->makeStop = MakeStop;
    map->makeMarker = MakeMarker;
    map->makeDot = [](GameObject* path) {
        engine::Image* dot = uikit::Picture(path, "Dot", Placement::Centered({26, 26}),
                                            UiSprites::Circle(32, UiSprites::Style{}));
        return dot;
    };
    // Discs and stars are made without a tint, so their look for each state has to come from these
    // colours.
    map->trailColor = Color(1, 0.88f, 0.5f, 0.8f);
    map->lockedTrailColor = Color(0.5f, 0.55f, 0.85f, 0.45f);
    map->wonColor = Color(0.3f, 0.74f, 0.5f, 1);
    map->currentColor = Color(1.0f, 0.6f, 0.16f, 1);
    map->lockedColor = Color(0.3f, 0.34f, 0.56f, 0.9f);
    map->starEarnedColor = palette::kGold;
    map->starDimColor = Color(0.34f, 0.37f, 0.6f, 0.9f);
    return map;
}

// The inner sizes derive from `at.size`: for 300 by 100 the star is 76 square and the label 190
// wide. The height must exceed 24, and the width must exceed the height plus 10, or a part has no
// room.
engine::Text* BuildStarTotal(GameObject* parent, const Placement& at) {
    engine::Image* chip =
        uikit::Panel(parent, "StarTotal", at, at.size.y * 0.5f, uikit::HudStyle());
    uikit::Picture(chip->gameObject(), "Star",
                   Placement::At({0, 0.5f}, {at.size.y - 24, at.size.y - 24}, {16, 0}),
                   UiSprites::Star(96), palette::kGold);
    return uikit::Label(chip->gameObject(), "Count",
                        Placement::At({1, 0.5f}, {at.size.x - at.size.y - 10, at.size.y}, {-20, 0}),
                        "0", 54, palette::kText);
}

}  // namespace game
