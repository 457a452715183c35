/*
 * Builds a small test world in which each of two touch widgets pushes its own ball. The scene
 * builder makes the floor, walls, camera and light first, then the balls, then the canvas with its
 * readouts and widgets, and hands references to all the moving parts to one driver component. From
 * then on the driver does the work: physics steps turn widget values into forces, and frame
 * updates turn the same values into text and bar lengths. The stick's value comes from a static
 * field, while the drag value comes through a reference.
 */
#include "game/scenes/WidgetsDemoScene.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/input/DragController.h"
#include "game/input/ZavJoystick.h"
#include "game/widgets/UiKit.h"
#include "game/widgets/UiSprites.h"

namespace game {
namespace {

using engine::Vector3;
using uikit::Placement;
namespace palette = uikit::palette;

// The radius serves the mesh, the collider and the starting height, so the three stay in step when
// it changes.
constexpr float kPlaneWidth = 10, kPlaneDepth = 12, kBallRadius = 0.6f;
// Force at full deflection; a widget value of 0.5 pushes with 3.
constexpr float kStickForce = 6, kDragForce = 6;
// Each colour ties a widget to its ball: the stick's blue is also on the knob and its readout, the
// drag's orange on the fill bars and its readout. The hint texts name the colours in words, so a
// change here needs new hints too.
const engine::Color kStickBall{0.2f, 0.55f, 1.0f, 1};
const engine::Color kDragBall{1.0f, 0.55f, 0.15f, 1};

// Pushes the two balls by the widgets' values and shows the values on screen.
class WidgetsDemoDriver : public engine::ComponentOf<WidgetsDemoDriver> {
public:
    // The scene builder fills these after the component exists, so every use below checks for null
    // first.
    engine::Ref<engine::Rigidbody> stickBall, dragBall;
    engine::Ref<DragController> drag;
    engine::Ref<engine::Text> stickReadout, dragReadout;
    engine::Ref<engine::Image> dragFillLeft, dragFillRight;

    // Forces belong in the fixed step, so that the push does not depend on the frame rate. The
    // stick's y becomes world z: pushing the stick up rolls the ball away from the camera. Without
    // a drag controller the strength is 0 and the ball gets no push.
    void FixedUpdate() override {
        const engine::Vector2 axis = ZavJoystick::axis;
        Push(stickBall.Get(), Vector3(axis.x, 0, axis.y) * kStickForce);
        Push(dragBall.Get(), Vector3(drag ? drag->input.x : 0, 0, 0) * kDragForce);
    }
    static void Push(engine::Rigidbody* body, const Vector3& force) {
        // Leaving on a zero force also skips the wake-up, so a ball with an idle widget can fall
        // asleep.
        if (!body || force == Vector3(0, 0, 0)) return;
        body->WakeUp();  // a ball at rest sleeps, and a force alone does not wake it
        body->AddForce(force);
    }
    void Update() override {
        char text[64];
        const engine::Vector2 axis = ZavJoystick::axis;
        std::snprintf(text, sizeof text, "Stick  x %+.2f   y %+.2f", axis.x, axis.y);
        if (stickReadout) stickReadout->SetText(text);
        // The sign picks the bar: at -0.40 the left one fills to 0.40 and the right one is set to
        // 0. Both are written every frame, so a change of direction leaves no old bar behind.
        const float strength = drag ? drag->input.x : 0;
        std::snprintf(text, sizeof text, "Drag  %+.2f", strength);
        if (dragReadout) dragReadout->SetText(text);
        if (dragFillRight) dragFillRight->SetFillAmount(strength > 0 ? strength : 0);
        if (dragFillLeft) dragFillLeft->SetFillAmount(strength < 0 ? -strength : 0);
    }
    // A reference field added to this class needs its own line here, or the remap passes it by.
    void RemapReferences(const engine::ObjectRemap& remap) override {
        remap.Remap(stickBall);
        remap.Remap(dragBall);
        remap.Remap(drag);
        remap.Remap(stickReadout);
        remap.Remap(dragReadout);
        remap.Remap(dragFillLeft);
        remap.Remap(dragFillRight);
    }
};

// A fixed box: it has a collider but no rigidbody, so the balls bounce off it without moving it.
// The size is the full extent, not half, and goes to both collider and mesh so that what is seen
// is what is hit.
void Block(engine::Scene& scene, const char* name, const Vector3& centre, const Vector3& size,
           engine::Color color) {
    engine::GameObject* object = scene.CreateGameObject(name);
    object->transform()->SetPosition(centre);
    object->AddComponent<engine::BoxCollider>(size);
    object->AddComponent<engine::MeshFilter>(engine::primitives::CreateBox(size));
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Material::Lit(color, 0.2f));
}

// The returned body belongs to the ball's game object; the caller only keeps a reference to it.
engine::Rigidbody* RollingBall(engine::Scene& scene, const char* name, const Vector3& at,
                               engine::Color color) {
    engine::GameObject* ball = scene.CreateGameObject(name);
    ball->transform()->SetPosition(at);
    ball->AddComponent<engine::MeshFilter>(engine::primitives::CreateSphere(32, 20, kBallRadius));
    ball->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Material::Lit(color, 0.7f));
    ball->AddComponent<engine::SphereCollider>(kBallRadius);
    auto* body = ball->AddComponent<engine::Rigidbody>();
    // The two drags let the ball slow down and stop once its widget is released.
    body->SetDrag(0.6f);
    body->SetAngularDrag(0.4f);
    return body;
}

void BuildWorld(engine::Scene& scene) {
    engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    // The plane fills the screen between the drag strip and the stick's hint.
    cameraObject->transform()->SetPosition({0, 19, -12.5f});
    // Tilted 54 degrees down from a height of 19, the view centre meets the floor about 13.8 units
    // ahead, near z = 1.3, a little beyond the middle of the plane.
    cameraObject->transform()->SetRotation(engine::math::Euler(54, 0, 0));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 55;
    camera->backgroundColor = palette::kInk;

    engine::GameObject* sun = scene.CreateGameObject("Directional Light");
    sun->transform()->SetRotation(engine::math::Euler(55, -30, 0));
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->shadows = engine::LightShadows::Hard;
    light->shadowStrength = 0.5f;

    const engine::Color floor{0.3f, 0.34f, 0.5f, 1}, rim{0.45f, 0.5f, 0.8f, 1};
    // Centred half its thickness below zero, so the top surface lies at y = 0, where the balls and
    // walls stand.
    Block(scene, "Plane", {0, -0.25f, 0}, {kPlaneWidth, 0.5f, kPlaneDepth}, floor);
    // Half the plane plus half the wall's thickness of 0.5: wallX is 5.25, which puts the wall's
    // inner face at 5, exactly on the plane's edge.
    const float wallX = kPlaneWidth * 0.5f + 0.25f, wallZ = kPlaneDepth * 0.5f + 0.25f;
    // The side walls are 1 longer than the plane, 13 in all, so they reach past the ends of the
    // far and near walls and close the corners.
    Block(scene, "WallLeft", {-wallX, 0.4f, 0}, {0.5f, 0.8f, kPlaneDepth + 1}, rim);
    Block(scene, "WallRight", {wallX, 0.4f, 0}, {0.5f, 0.8f, kPlaneDepth + 1}, rim);
    Block(scene, "WallFar", {0, 0.4f, wallZ}, {kPlaneWidth, 0.8f, 0.5f}, rim);
    Block(scene, "WallNear", {0, 0.4f, -wallZ}, {kPlaneWidth, 0.8f, 0.5f}, rim);
}

// The stick's area (the lower part of the screen) with the ring and the knob in it.
ZavJoystick* BuildJoystick(engine::GameObject* canvas) {
    // Fully transparent, this image gives the stick an area across the whole width and the lower
    // 56% of the screen.
    auto* area = engine::ui::CreateImage(
        canvas, "JoystickArea", {{0, 0}, {1, 0.56f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {1, 1, 1, 0});
    auto* stick = area->gameObject()->AddComponent<ZavJoystick>();
    uikit::Label(area->gameObject(), "Hint", Placement::At({0.5f, 0}, {1000, 60}, {0, 150}),
                 "Touch and move: the stick rolls the blue ball", 36, palette::kSoftText, false);

    const UiSprites::Style ringStyle{{1, 1, 1, 0.16f}, {1, 1, 1, 0.08f}, 6, {1, 1, 1, 0.75f}};
    auto* base = uikit::Picture(area->gameObject(), "Joystick", Placement::Centered({300, 300}),
                                UiSprites::Circle(300, ringStyle));
    const UiSprites::Style knobStyle{{0.55f, 0.78f, 1, 1}, kStickBall, 4, {1, 1, 1, 0.9f}};
    auto* knob = uikit::Picture(base->gameObject(), "Knob", Placement::Centered({130, 130}),
                                UiSprites::Circle(130, knobStyle));
    stick->joystick = base->rectTransform();
    stick->knob = knob->rectTransform();
    stick->joyStickCanvas = base->gameObject()->AddComponent<engine::CanvasGroup>();
    // The ring and knob lie over the area; without this they would catch touches meant for the
    // stick component on it.
    stick->joyStickCanvas->blocksRaycasts = false;
    return stick;
}

// Plain pointers into the strip's objects, which own the components; the scene builder copies them
// into the driver's references.
struct DragStrip {
    DragController* drag;
    engine::Image* fillLeft;
    engine::Image* fillRight;
};

// A strip across the upper screen: dragging sideways anywhere on it sets the strength, which
// a bar shows growing from its centre.
DragStrip BuildDragStrip(engine::GameObject* canvas) {
    auto* strip = uikit::Panel(canvas, "DragArea", Placement::At({0.5f, 0.78f}, {1000, 250}), 40,
                               uikit::HudStyle());
    // The drag controller sits on this same object, so the panel itself has to receive the
    // touches.
    strip->raycastTarget = true;
    auto* drag = strip->gameObject()->AddComponent<DragController>();
    uikit::Label(strip->gameObject(), "Hint", Placement::Centered({900, 60}, {0, 70}),
                 "Drag left or right: the orange ball", 36, palette::kSoftText, false);
    const Placement track = Placement::Centered({820, 36}, {0, -35});
    uikit::Picture(strip->gameObject(), "Track", track,
                   UiSprites::RoundedRect(820, 36, 18, engine::Color{1, 1, 1, 0.12f}));
    // Makes one half of the bar, 410 wide against the track's 820. The pivot given as anchorX pins
    // one edge to the strip's centre: 1 pins the right edge, so the image extends left, and 0 does
    // the opposite. The fill origin is that same pinned edge, which makes both halves grow
    // outward.
    auto halfFill = [&](const char* name, float anchorX, int origin) {
        auto* fill = uikit::Picture(
            strip->gameObject(), name,
            {{0.5f, 0.5f}, {0.5f, 0.5f}, {anchorX, 0.5f}, {0, -35}, {410, 28}}, nullptr, kDragBall);
        fill->SetFilled(engine::FillMethod::Horizontal, origin, 0);
        return fill;
    };
    DragStrip parts{drag, halfFill("FillLeft", 1, int(engine::FillOrigin::Right)),
                    halfFill("FillRight", 0, int(engine::FillOrigin::Left))};
    uikit::Picture(strip->gameObject(), "Centre", Placement::Centered({6, 52}, {0, -35}), nullptr,
                   palette::kText);
    return parts;
}

}  // namespace

void RegisterWidgetsDemoScene(engine::SceneManager& scenes) {
    scenes.Register(kWidgetsDemoSceneIndex, "WidgetsDemo", BuildWidgetsDemoScene);
}

void BuildWidgetsDemoScene(engine::Scene& scene) {
    BuildWorld(scene);
    auto* driver = scene.CreateGameObject("WidgetsDemo")->AddComponent<WidgetsDemoDriver>();
    // Starting one radius above y = 0, the ball just touches the floor and neither drops nor
    // overlaps it.
    driver->stickBall = RollingBall(scene, "StickBall", {-2, kBallRadius, -1}, kStickBall);
    driver->dragBall = RollingBall(scene, "DragBall", {2, kBallRadius, 2}, kDragBall);

    engine::GameObject* canvas = engine::ui::CreateCanvas(scene, "Canvas")->gameObject();
    uikit::Panel(canvas, "Title", Placement::At({0.5f, 1}, {620, 110}, {0, -60}), 55,
                 uikit::CardStyle());
    uikit::Label(canvas, "TitleText", Placement::At({0.5f, 1}, {620, 110}, {0, -60}),
                 "Touch widgets", 52, palette::kText);
    // Created empty, as the driver writes the text on every frame.
    driver->stickReadout =
        uikit::Label(canvas, "StickReadout", Placement::At({0.5f, 1}, {900, 50}, {0, -200}), "", 38,
                     kStickBall, false);
    driver->dragReadout =
        uikit::Label(canvas, "DragReadout", Placement::At({0.5f, 1}, {900, 50}, {0, -255}), "", 38,
                     kDragBall, false);
    BuildJoystick(canvas);
    DragStrip strip = BuildDragStrip(canvas);
    driver->drag = strip.drag;
    driver->dragFillLeft = strip.fillLeft;
    driver->dragFillRight = strip.fillRight;
}

}  // namespace game
