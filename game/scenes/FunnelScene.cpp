/*
 * Builds the playing field from code: a funnel, a chute under its neck, three alternative sets of
 * one, two or three boxes, and a tray beneath. The funnel is drawn as one thin skin, while
 * separate unseen slabs do the colliding; the box walls are slabs that both collide and show. A
 * trigger across the mouth carries the detector for arriving balls, and a second one filling the
 * chute carries the controller, which is handed all three pipe systems. Each system lists its
 * boxes, end pipes and output points at matching indices and is left inactive when built.
 */
#include "game/scenes/FunnelScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/audio/SoundLibrary.h"
#include "game/balls/BallCollectorDetector.h"
#include "game/balls/BallSymbol.h"
#include "game/balls/BoxCollector.h"
#include "game/balls/EndPipe.h"
#include "game/balls/FunnelCollectorController.h"
#include "game/balls/GameLayers.h"
#include "game/balls/PipeOutputController.h"
#include "game/scenes/FieldCurves.h"
#include "game/widgets/UiSprites.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace L = FunnelLayout;

constexpr float kSlabThickness = 0.8f;    // thick walls: a fast ball cannot step through them
constexpr float kCollarThickness = 0.2f;  // thin: no ball can come to rest on its top
constexpr float kGlassSway = 0.3f;        // the most a box's glass sways when a ball bumps it
constexpr float kBoxLabelWidth = 240;     // canvas units: "✓ 999/999" at full size
constexpr float kIconHalfWidth = 0.6f;    // the box's colour icon (BoxCollector's 1.2 wide)
constexpr float kLabelGap = 0.1f;         // between the icon and the count label

// Keeps a screen label (its plate and text) over a point of the world, shown only while its
// target is active, and shrunk to fit `worldWidth` (its room in the world) on narrow screens.
class WorldLabelFollower : public engine::ComponentOf<WorldLabelFollower> {
public:
    engine::Ref<engine::Transform> target;
    // World units added to the target's position as they are; the target's rotation and scale do
    // not affect it.
    Vector3 offset{0};
    // Leave this or `labelWidth` at zero and the label follows its target without ever being
    // resized.
    float worldWidth = 0;
    float labelWidth = 0;
    engine::Ref<engine::Canvas> canvas;
    std::vector<engine::Ref<engine::Graphic>> graphics;

    // Projects the target to the screen, converts that point to canvas units and moves the label
    // there, then measures the room around it the same way to choose a scale. Running in
    // LateUpdate lets movement made in this frame's ordinary updates count.
    void LateUpdate() override {
        auto* rect = GetComponent<engine::RectTransform>();
        engine::Transform* follow = target.Get();
        engine::Camera* camera = engine::Camera::main();
        engine::Canvas* root = canvas.Get();
        // A box's label hangs on the canvas, not under the box, so switching off a pipe system
        // does not hide it by itself. Testing the target's activeInHierarchy each frame is what
        // does.
        bool show = follow && follow->gameObject()->activeInHierarchy() && camera && root;
        Vector3 screen(0);
        if (show) {
            screen = camera->WorldToScreenPoint(follow->position() + offset);
            // A point behind the camera still projects to some x and y, so the depth has to be
            // checked as well.
            show = screen.z > 0;
        }
        // Only the graphics are switched, never this object, so the component keeps running and
        // can show the label again once its target comes back.
        for (auto& graphic : graphics)
            if (engine::Graphic* g = graphic.Get()) g->SetEnabled(show);
        if (!show || !rect) return;
        const engine::Vector2 centre = root->ScreenToCanvas({screen.x, screen.y});
        rect->SetAnchoredPosition(centre);
        if (worldWidth <= 0 || labelWidth <= 0) return;
        // Projects the right-hand end of the room; its canvas distance from the centre is half the
        // width available at the box's depth. This takes in the camera's distance and the screen's
        // size without knowing either.
        const Vector3 edge =
            camera->WorldToScreenPoint(follow->position() + offset + Vector3(worldWidth / 2, 0, 0));
        const float room = 2 * std::abs(root->ScreenToCanvas({edge.x, edge.y}).x - centre.x);
        // With 180 canvas units of room, a 240-unit label gets 180 / 240 = 0.75; with 300 the
        // ratio of 1.25 is held to 1, so the label shrinks but never grows past its designed size.
        const float scale = std::clamp(room / labelWidth, 0.0f, 1.0f);
        rect->transform()->SetLocalScale({scale, scale, 1});
    }
};

// One set is made per build and handed down to every builder, so the boxes of all three systems
// are given the same material instances rather than copies of their own.
struct Materials {
    std::shared_ptr<engine::Material> funnel, glass, boxBack, pipe, endPipe;
};

// See-through material whose opacity is the colour's fourth value: the funnel's 0.32 hides more of
// the balls than the box glass's 0.22.
std::shared_ptr<engine::Material> Transparent(const std::string& name, engine::Color color) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->SetColor(color);
    m->SetBlend(engine::BlendMode::Alpha);
    m->SetRenderQueue(3000);
    // Both sides are drawn, so a wall shows whether it is seen from inside or outside, and the
    // winding of the funnel skin's triangles does not decide whether a face appears.
    m->cull = engine::CullMode::Off;
    return m;
}

Materials MakeMaterials() {
    Materials m;
    m.funnel = Transparent("Funnel", {0.62f, 0.70f, 0.82f, 0.32f});
    m.glass = Transparent("BoxGlass", {0.80f, 0.88f, 0.95f, 0.22f});
    // Opaque, unlike the others, so it bypasses Transparent and keeps a new material's default
    // blending, queue and culling. It is used for the box floors and backs.
    m.boxBack = std::make_shared<engine::Material>();
    m.boxBack->name = "BoxBack";
    m.boxBack->SetColor({0.30f, 0.34f, 0.42f, 1});
    m.pipe = Transparent("Pipe", {0.70f, 0.76f, 0.86f, 0.45f});
    m.endPipe = Transparent("EndPipe", {0.85f, 0.90f, 0.98f, 0.35f});
    return m;
}

// A solid slab whose inner face has its centre at `faceCentre`, spans `u` (length `lengthU`)
// and `v` (length `lengthV`, v = cross(u, inward)), and faces `inward`; drawn when it has a
// material.
struct Slab {
    std::string name;
    Vector3 faceCentre;
    // Need not be of unit length, but must not be zero or parallel to `inward`: AddSlab normalises
    // both, and either case would leave it a zero vector to normalise.
    Vector3 u;
    float lengthU = 0;
    Vector3 inward;
    float lengthV = 0;
    float thickness = kSlabThickness;
    int layer = Layers::Default;
    std::shared_ptr<engine::Material> material = nullptr;  // null: collides unseen
};

// Builds the box in a frame of its own: local x runs along `u`, local y along `inward` and local z
// along their cross product. Callers that place something on the slab, such as the foot of a
// swaying wall, must use these local axes and not the world's.
GameObject* AddSlab(GameObject* parent, const Slab& piece) {
    const Vector3 u = glm::normalize(piece.u);
    // Takes out whatever part of `inward` lies along `u`, so that the three axes are at right
    // angles and form a proper rotation even when the caller's direction is only roughly
    // perpendicular.
    const Vector3 inward = glm::normalize(piece.inward - u * glm::dot(piece.inward, u));
    Vector3 w = glm::cross(u, inward);
    GameObject* slab = parent->CreateChild(piece.name);
    slab->SetLayer(piece.layer);
    // Moves the centre back by half the thickness, so the inner face stays exactly at `faceCentre`
    // and all the thickness lies outside. Making a wall thicker therefore never narrows the space
    // it encloses. The position is a world one, whatever the parent.
    slab->transform()->SetPosition(piece.faceCentre - inward * (piece.thickness * 0.5f));
    slab->transform()->SetRotation(glm::quat_cast(glm::mat3(u, inward, w)));
    Vector3 size(piece.lengthU, piece.thickness, piece.lengthV);
    auto* box = slab->AddComponent<engine::BoxCollider>(size);
    engine::PhysicMaterial surface;
    surface.friction = 0.15f;
    surface.restitution = 0.15f;
    box->SetMaterial(surface);
    // The drawn box uses the same size as the collider, so what is seen is what the balls hit.
    if (piece.material) {
        slab->AddComponent<engine::MeshFilter>(engine::primitives::CreateBox(size));
        slab->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(piece.material);
    }
    return slab;
}

// The funnel's visible skin: four sloped faces from the mouth to the neck, then the chute.
std::shared_ptr<engine::Mesh> FunnelMesh() {
    std::vector<Vector3> vertices, normals;
    std::vector<engine::Vector2> uv;
    std::vector<std::uint32_t> triangles;
    // Adds four vertices of its own per face instead of sharing corners, which lets neighbouring
    // faces keep different normals and a crisp edge between them. The nine faces below come to 36
    // vertices and 54 indices.
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 inward) {
        auto base = std::uint32_t(vertices.size());
        for (const Vector3& p : {a, b, c, d}) {
            vertices.push_back(p);
            // The normal is the direction the caller passes, made unit length, not one worked out
            // from the corners. The sloped faces pass a mostly sideways direction tilted slightly
            // up, so their shading does not follow the exact slope.
            normals.push_back(glm::normalize(inward));
        }
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const float top = L::kRimY, neck = L::kNeckY, bottom = L::kChuteBottomY;
    // Widths and depths at the rim come from the layout functions that BuildFunnelWalls also uses,
    // which keeps the skin lined up with the colliders. A change to the shape belongs in the
    // layout, where both pick it up.
    const float xm = L::HalfWidthAt(top), xn = L::kNeckHalfWidth;
    const float fm = L::FrontZAt(top), bm = L::BackZAt(top), fn = L::kNeckFrontZ,
                bn = L::kNeckBackZ;
    // Rim corners and neck corners.
    Vector3 m00(-xm, top, fm), m10(xm, top, fm), m11(xm, top, bm), m01(-xm, top, bm);
    Vector3 n00(-xn, neck, fn), n10(xn, neck, fn), n11(xn, neck, bn), n01(-xn, neck, bn);
    Vector3 b00(-xn, bottom, fn), b10(xn, bottom, fn), b11(xn, bottom, bn), b01(-xn, bottom, bn);
    // The collar above the rim is a piece of its own (it sways when hit).
    quad(m00, m01, n01, n00, {1, 0.2f, 0});   // left
    quad(m11, m10, n10, n11, {-1, 0.2f, 0});  // right
    quad(m10, m00, n00, n10, {0, 0.2f, 1});   // front
    quad(m01, m11, n11, n01, {0, 0.2f, -1});  // back
    quad(n00, n01, b01, b00, {1, 0, 0});      // chute left
    quad(n11, n10, b10, b11, {-1, 0, 0});     // chute right
    quad(n10, n00, b00, b10, {0, 0, 1});      // chute front
    quad(n01, n11, b11, b01, {0, 0, -1});     // chute back
    quad(b00, b01, b11, b10, {0, 1, 0});      // chute floor
    auto mesh = std::make_shared<engine::Mesh>("Funnel");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// Draws the skin on one object and adds the colliders as children without a material: four slopes,
// two collar sides, then the chute's four walls and floor. The bending collar is the exception, as
// it brings its own mesh.
void BuildFunnelWalls(GameObject* funnel, const Materials& materials) {
    GameObject* walls = funnel->CreateChild("Walls");
    walls->SetLayer(Layers::Wall);
    walls->AddComponent<engine::MeshFilter>(FunnelMesh());
    walls->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials.funnel);

    const float top = L::kRimY, neck = L::kNeckY, bottom = L::kChuteBottomY;
    const float rimHalfWidth = L::HalfWidthAt(top), rimFront = L::FrontZAt(top),
                rimBack = L::BackZAt(top);
    // Two thicknesses longer than the rim is deep, one for each end: with 0.8 slabs that is 1.6
    // extra, enough to cover the ends of the front and back slabs.
    const float depth = (rimBack - rimFront) + 2 * kSlabThickness;
    const float width = 2 * rimHalfWidth + 2 * kSlabThickness;
    const float zMid = (rimFront + rimBack) * 0.5f;
    const float neckZMid = (L::kNeckFrontZ + L::kNeckBackZ) * 0.5f;
    // A point on the funnel's axis at neck height, used only to tell which side of a slope is the
    // inside.
    const Vector3 inside(0, neck, neckZMid);
    auto sloped = [&](const std::string& name, Vector3 topEdge, Vector3 neckEdge, Vector3 span,
                      float spanLength) {
        Vector3 u = neckEdge - topEdge;
        u -= span * glm::dot(u, span);  // the face runs straight down its slope
        Vector3 centre = (topEdge + neckEdge) * 0.5f;
        Vector3 inward = glm::cross(glm::normalize(u), glm::normalize(span));
        // The cross product's sign depends on which wall is being built. For the left wall it
        // comes out pointing left and down and is flipped to right and up; for the right wall it
        // already points left and up and is kept. Without the flip some slabs would lie inside the
        // funnel.
        if (glm::dot(inward, inside - centre) < 0) inward = -inward;
        AddSlab(walls, {.name = name,
                        .faceCentre = centre,
                        .u = u,
                        .lengthU = glm::length(u),
                        .inward = inward,
                        .lengthV = spanLength,
                        .thickness = kSlabThickness,
                        .layer = Layers::Wall});
    };
    // Each face's slab reaches past its neighbours along its own plane, so the corners close.
    sloped("Left", {-rimHalfWidth, top, zMid}, {-L::kNeckHalfWidth, neck, neckZMid}, {0, 0, 1},
           depth);
    sloped("Right", {rimHalfWidth, top, zMid}, {L::kNeckHalfWidth, neck, neckZMid}, {0, 0, 1},
           depth);
    sloped("Front", {0, top, rimFront}, {0, neck, L::kNeckFrontZ}, {1, 0, 0}, width);
    sloped("Back", {0, top, rimBack}, {0, neck, L::kNeckBackZ}, {1, 0, 0}, width);

    const float collarHeight = L::kCollarTopY - top;
    const float collarMid = (L::kCollarTopY + top) * 0.5f;
    const float rimDepth = rimBack - rimFront;
    // The two side collars are plain unseen colliders; the ribbon added after them draws these
    // edges too. Their height, thickness and rim position must match what the ribbon is given, or
    // balls would bounce off something other than what is shown.
    AddSlab(walls, {.name = "CollarLeft",
                    .faceCentre = {-rimHalfWidth, collarMid, zMid},
                    .u = {0, -1, 0},
                    .lengthU = collarHeight,
                    .inward = {1, 0, 0},
                    .lengthV = rimDepth,
                    .thickness = kCollarThickness,
                    .layer = Layers::Wall});
    AddSlab(walls, {.name = "CollarRight",
                    .faceCentre = {rimHalfWidth, collarMid, zMid},
                    .u = {0, 1, 0},
                    .lengthU = collarHeight,
                    .inward = {-1, 0, 0},
                    .lengthV = rimDepth,
                    .thickness = kCollarThickness,
                    .layer = Layers::Wall});
    fieldcurves::AddBendingCollar(
        walls, {top, collarHeight, kCollarThickness, rimHalfWidth, rimFront, rimBack}, Layers::Wall,
        materials.funnel);

    const float chuteHeight = neck - bottom;
    const float chuteMid = (neck + bottom) * 0.5f;
    const float neckDepth = L::kNeckBackZ - L::kNeckFrontZ;
    const float neckWidth = 2 * L::kNeckHalfWidth;
    // The side walls reach one thickness past the neck at front and back, so the front and back
    // walls, which are only as wide as the neck, fit between them and the corners close.
    AddSlab(walls, {.name = "ChuteLeft",
                    .faceCentre = {-L::kNeckHalfWidth, chuteMid, neckZMid},
                    .u = {0, -1, 0},
                    .lengthU = chuteHeight,
                    .inward = {1, 0, 0},
                    .lengthV = neckDepth + 2 * kSlabThickness,
                    .thickness = kSlabThickness,
                    .layer = Layers::Wall});
    AddSlab(walls, {.name = "ChuteRight",
                    .faceCentre = {L::kNeckHalfWidth, chuteMid, neckZMid},
                    .u = {0, -1, 0},
                    .lengthU = chuteHeight,
                    .inward = {-1, 0, 0},
                    .lengthV = neckDepth + 2 * kSlabThickness,
                    .thickness = kSlabThickness,
                    .layer = Layers::Wall});
    AddSlab(walls, {.name = "ChuteFront",
                    .faceCentre = {0, chuteMid, L::kNeckFrontZ},
                    .u = {1, 0, 0},
                    .lengthU = neckWidth,
                    .inward = {0, 0, 1},
                    .lengthV = chuteHeight,
                    .thickness = kSlabThickness,
                    .layer = Layers::Wall});
    AddSlab(walls, {.name = "ChuteBack",
                    .faceCentre = {0, chuteMid, L::kNeckBackZ},
                    .u = {1, 0, 0},
                    .lengthU = neckWidth,
                    .inward = {0, 0, -1},
                    .lengthV = chuteHeight,
                    .thickness = kSlabThickness,
                    .layer = Layers::Wall});
    // Closes the chute from below, reaching under all four walls so there is no gap along the
    // bottom edge.
    AddSlab(walls, {.name = "ChuteFloor",
                    .faceCentre = {0, bottom, neckZMid},
                    .u = {1, 0, 0},
                    .lengthU = neckWidth + 2 * kSlabThickness,
                    .inward = {0, 1, 0},
                    .lengthV = neckDepth + 2 * kSlabThickness,
                    .thickness = kSlabThickness,
                    .layer = Layers::Wall});
}

// Unlike AddSlab, this takes the centre of the volume, not of a face, and stays aligned to the
// world's axes under an unrotated parent.
GameObject* AddTrigger(GameObject* parent, const std::string& name, Vector3 centre, Vector3 size) {
    GameObject* trigger = parent->CreateChild(name);
    trigger->SetLayer(Layers::Default);  // cleared balls meet Default; heap and shot balls do not
    trigger->transform()->SetPosition(centre);
    trigger->AddComponent<engine::BoxCollider>(size)->SetTrigger(true);
    return trigger;
}

// A tube standing in the end pipe's own frame, top at its origin, with the "Bounce" bulge.
std::shared_ptr<engine::Mesh> EndPipeMesh() {
    // The path has a point at half its length, which is where the bulge below is widest; the two
    // ends do not move at all.
    auto mesh = engine::primitives::CreateTube(
        {{0, 0, 0}, {0, -L::kEndPipeLength * 0.5f, 0}, {0, -L::kEndPipeLength, 0}},
        {L::kEndPipeRadius}, {20, false, false, false});
    std::vector<Vector3> deltas;
    deltas.reserve(mesh->vertices().size());
    for (const Vector3& v : mesh->vertices()) {
        Vector3 radial(v.x, 0, v.z);
        // The tube hangs down from its origin, so y is negated to run from 0 at the top to 1 at
        // the bottom.
        float along = std::clamp(-v.y / L::kEndPipeLength, 0.0f, 1.0f);
        // Half a sine wave: nothing at the top, the full 0.28 halfway down, about 0.2 at a quarter
        // or three quarters, and back to nothing at the bottom. The pipe's ends therefore stay in
        // place while it bounces.
        float bulge = 0.28f * std::sin(along * engine::math::kPi);
        // A vertex on the tube's axis has no outward direction, so it stays put instead of
        // normalising a zero vector.
        deltas.push_back(glm::length(radial) > 1e-6f ? glm::normalize(radial) * bulge : Vector3(0));
    }
    // Deltas are matched to vertices by index, so there must be exactly one for each, in the
    // mesh's own order.
    mesh->AddBlendShapeFrame("Bounce", 100, std::move(deltas));
    return mesh;
}

// The centreline of the pipe from the chute's floor down and across to a box's end pipe.
std::vector<Vector3> FeedPipePath(float boxX) {
    const float z = L::kBoxCentreZ;
    const float start = L::kChuteBottomY;
    // Stops slightly above the end pipe's top, so the two transparent pipes do not overlap.
    const float end = L::kEndPipeTopY + 0.05f;
    std::vector<Vector3> path;
    // A box right under the chute needs no bend, and the points of the general path would fall on
    // one vertical line.
    if (std::abs(boxX) < 0.01f) {
        path = {{0, start, z}, {0, end, z}};
    } else {
        // Drops, crosses sideways with a slight fall, then drops again. For a box at x = 4 the
        // points lie at x = 0, 0, 0.6, 3.4, 4 and 4. The bends use up 1.25 units of height, so
        // `end` must be lower than that below the chute, or the last stretch would run back up.
        // Every point shares one z, as AddSplinePipe requires.
        path = {{0, start, z},
                {0, start - 0.5f, z},
                {boxX * 0.15f, start - 0.8f, z},
                {boxX * 0.85f, start - 0.95f, z},
                {boxX, start - 1.25f, z},
                {boxX, end, z}};
    }
    return path;
}

// What BuildPipeSystem needs from one finished box; the pointers refer to components in the scene
// and own nothing.
struct BoxParts {
    BoxCollector* box = nullptr;
    EndPipe* endPipe = nullptr;
    engine::Transform* output = nullptr;
};

// Builds one box with its feed pipe, end pipe, icon and optional label. `count` is the number of
// boxes in the system and sets both the box's position and its inner width, so it must be the same
// for all boxes of one system.
BoxParts BuildBox(GameObject* system, int index, int count, const Materials& materials,
                  const FunnelSceneOptions& options, engine::Canvas* labels) {
    const float x = L::BoxCentreX(index, count);
    const std::string suffix = std::to_string(index);
    BoxParts parts;

    fieldcurves::AddSplinePipe(system, "Pipe" + suffix, FeedPipePath(x), 0.42f, materials.pipe);

    GameObject* end = system->CreateChild("EndPipe" + suffix);
    end->transform()->SetPosition({x, L::kEndPipeTopY, L::kBoxCentreZ});
    // A skinned renderer rather than a plain one, because the mesh's "Bounce" blend shape has to
    // be driven while the game runs.
    auto* skin = end->AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetSharedMesh(EndPipeMesh());
    skin->SetSharedMaterial(materials.endPipe);
    parts.endPipe = end->AddComponent<EndPipe>();
    GameObject* output = end->CreateChild("Output");
    output->transform()->SetLocalPosition({0, -L::kOutputDepth, 0});
    output->transform()->SetLocalRotation(engine::math::Euler(90, 0, 0));  // forward: down
    parts.output = output->transform();

    GameObject* boxObject = system->CreateChild("Box" + suffix);
    const float midY = L::kBoxFloorY + L::kBoxInnerHeight * 0.5f;
    // The origin is the middle of the inner height. It is set before the walls are added, because
    // they are placed in world space and would be carried along by a later move.
    boxObject->transform()->SetPosition({x, midY, L::kBoxCentreZ});
    parts.box = boxObject->AddComponent<BoxCollector>();
    parts.box->pipeCollectSFX = options.pipeCollectSfx;

    // Open-topped walls on Default: the balls land quietly (the pipe sound marks each one).
    const float innerWidth = L::BoxInnerWidth(count);
    const float hw = innerWidth * 0.5f, hd = L::kBoxInnerDepth * 0.5f;
    const float h = L::kBoxInnerHeight, t = L::kBoxWall;
    const Vector3 c(x, midY, L::kBoxCentreZ);
    // Widened by a wall's thickness on every side, so the four walls stand on it without a gap at
    // the foot.
    AddSlab(boxObject, {.name = "Floor",
                        .faceCentre = {x, L::kBoxFloorY, L::kBoxCentreZ},
                        .u = {1, 0, 0},
                        .lengthU = innerWidth + 2 * t,
                        .inward = {0, 1, 0},
                        .lengthV = L::kBoxInnerDepth + 2 * t,
                        .thickness = t,
                        .layer = Layers::Default,
                        .material = materials.boxBack});
    // The glass flexes as balls pile in against it.
    fieldcurves::SwayFromFoot(AddSlab(boxObject, {.name = "Left",
                                                  .faceCentre = c + Vector3(-hw, 0, 0),
                                                  .u = {0, 1, 0},
                                                  .lengthU = h,
                                                  .inward = {1, 0, 0},
                                                  .lengthV = L::kBoxInnerDepth + 2 * t,
                                                  .thickness = t,
                                                  .layer = Layers::Default,
                                                  .material = materials.glass}),
                              {-h * 0.5f, 0, 0}, kGlassSway);
    // The foot is given in the slab's local axes. Here `u` points down, so the bottom edge is at
    // +h/2 along local x; the left wall's `u` points up, which puts its bottom at -h/2.
    fieldcurves::SwayFromFoot(AddSlab(boxObject, {.name = "Right",
                                                  .faceCentre = c + Vector3(hw, 0, 0),
                                                  .u = {0, -1, 0},
                                                  .lengthU = h,
                                                  .inward = {-1, 0, 0},
                                                  .lengthV = L::kBoxInnerDepth + 2 * t,
                                                  .thickness = t,
                                                  .layer = Layers::Default,
                                                  .material = materials.glass}),
                              {h * 0.5f, 0, 0}, kGlassSway);
    GameObject* front = AddSlab(boxObject, {.name = "Front",
                                            .faceCentre = c + Vector3(0, 0, -hd),
                                            .u = {-1, 0, 0},
                                            .lengthU = innerWidth,
                                            .inward = {0, 0, 1},
                                            .lengthV = h,
                                            .thickness = t,
                                            .layer = Layers::Default,
                                            .material = materials.glass});
    // For this wall `u` runs sideways and the cross product makes local z point up, so the foot
    // lies at -h/2 along z instead of x.
    fieldcurves::SwayFromFoot(front, {0, 0, -h * 0.5f}, kGlassSway);
    AddSlab(boxObject, {.name = "Back",
                        .faceCentre = c + Vector3(0, 0, hd),
                        .u = {1, 0, 0},
                        .lengthU = innerWidth,
                        .inward = {0, 0, -1},
                        .lengthV = h,
                        .thickness = t,
                        .layer = Layers::Default,
                        .material = materials.boxBack});

    GameObject* icon = boxObject->CreateChild("Icon");
    // On the front glass, left of the count label.
    const float iconX = x - std::min(hw - 0.8f, 1.7f);
    // Just in front of the outer face of the front glass: half the inner depth, the wall, then
    // 0.05 so that the icon and the glass do not share a plane.
    icon->transform()->SetPosition({iconX, L::kBoxTopY - 1.1f, L::kBoxCentreZ - hd - t - 0.05f});
    auto* sprite = icon->AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = 1;
    parts.box->iconRenderer = sprite;
    fieldcurves::AddIconPop(icon);
    icon->AddComponent<BallSymbol>();

    if (labels) {
        // White on a dark plate, drawn over the box's balls, level with the icon: readable over
        // a full box and over pale glass alike.
        const std::string name = "BoxLabel" + suffix + "_" + std::to_string(count);
        // One canvas holds the labels of all three systems, so the name carries the box count as
        // well as the index: the first box is BoxLabel0_1, BoxLabel0_2 or BoxLabel0_3.
        GameObject* holder =
            engine::ui::CreateElement(labels->gameObject(), name,
                                      engine::ui::Placement::Centered({kBoxLabelWidth, 76}))
                ->gameObject();
        engine::Image* plate = engine::ui::CreateImage(
            holder, "Plate", engine::ui::Placement::Stretched(), engine::Color::White(),
            UiSprites::RoundedRect(int(kBoxLabelWidth), 76, 36, kBoxLabelPlateColor));
        // The plate and the text only display, so neither may catch touches meant for what lies
        // behind them.
        plate->raycastTarget = false;
        engine::Text* label = engine::ui::CreateText(
            holder, "Count", engine::ui::Placement::Stretched(), "", 42, kBoxLabelTextColor);
        label->raycastTarget = false;
        auto* follower = holder->AddComponent<WorldLabelFollower>();
        follower->target = boxObject->transform();
        // In the room between the icon's right edge and the box's right wall, so the plate
        // never covers the icon.
        const float roomLeft = iconX + kIconHalfWidth + kLabelGap - x, roomRight = hw;
        // Measured from the box's centre. With a half width of 2.5 the icon sits 1.7 to the left,
        // so the room runs from -1.0 to 2.5: the label is centred at 0.75 and may be 3.5 wide.
        follower->offset = {(roomLeft + roomRight) * 0.5f, L::kBoxInnerHeight * 0.5f - 1.1f, -hd};
        follower->worldWidth = roomRight - roomLeft;
        follower->labelWidth = kBoxLabelWidth;
        follower->canvas = labels;
        follower->graphics = {plate, label};
        parts.box->debugText = label;
    }
    return parts;
}

// Builds `count` boxes under one parent, so a whole layout can be switched on or off through a
// single object.
PipeOutputController* BuildPipeSystem(GameObject* parent, const std::string& name, int count,
                                      const Materials& materials, const FunnelSceneOptions& options,
                                      engine::Canvas* labels) {
    GameObject* system = parent->CreateChild(name);
    auto* pipes = system->AddComponent<PipeOutputController>();
    for (int i = 0; i < count; ++i) {
        BoxParts parts = BuildBox(system, i, count, materials, options, labels);
        // The three lists must stay in step: index i means the same box in each, numbered in the
        // order BoxCentreX places them.
        pipes->collectors.emplace_back(parts.box);
        pipes->endPipes.emplace_back(parts.endPipe);
        pipes->Outputs.emplace_back(parts.output);
    }
    // Every layout starts hidden, as the three occupy the same space under the funnel. Their
    // labels go with them, since the followers see that their boxes are inactive.
    system->SetActive(false);
    return pipes;
}

// A wide tray under everything: whatever spills over a box's rim stays in sight.
void BuildCatchTray(GameObject* funnel) {
    GameObject* tray = funnel->CreateChild("CatchTray");
    // The tray's surface lies 0.3 below the underside of the box floors, so the two slabs never
    // touch.
    const float y = L::kBoxFloorY - L::kBoxWall - 0.3f;
    const float hw = 11.0f, front = -9.0f, back = 3.0f;
    const float zMid = (front + back) * 0.5f, depth = back - front;
    const float wall = 0.6f;
    AddSlab(tray, {.name = "Floor",
                   .faceCentre = {0, y, zMid},
                   .u = {1, 0, 0},
                   .lengthU = 2 * hw,
                   .inward = {0, 1, 0},
                   .lengthV = depth,
                   .thickness = wall,
                   .layer = Layers::Default});
    // The rims are 1 unit tall and centred half a unit above the surface, so they stand on it and
    // keep balls from rolling off. Like the floor they have no material and are not drawn.
    AddSlab(tray, {.name = "Left",
                   .faceCentre = {-hw, y + 0.5f, zMid},
                   .u = {0, 1, 0},
                   .lengthU = 1.0f,
                   .inward = {1, 0, 0},
                   .lengthV = depth,
                   .thickness = wall,
                   .layer = Layers::Default});
    AddSlab(tray, {.name = "Right",
                   .faceCentre = {hw, y + 0.5f, zMid},
                   .u = {0, -1, 0},
                   .lengthU = 1.0f,
                   .inward = {-1, 0, 0},
                   .lengthV = depth,
                   .thickness = wall,
                   .layer = Layers::Default});
    AddSlab(tray, {.name = "Front",
                   .faceCentre = {0, y + 0.5f, front},
                   .u = {-1, 0, 0},
                   .lengthU = 2 * hw,
                   .inward = {0, 0, 1},
                   .lengthV = 1.0f,
                   .thickness = wall,
                   .layer = Layers::Default});
    AddSlab(tray, {.name = "Back",
                   .faceCentre = {0, y + 0.5f, back},
                   .u = {1, 0, 0},
                   .lengthU = 2 * hw,
                   .inward = {0, 0, -1},
                   .lengthV = 1.0f,
                   .thickness = wall,
                   .layer = Layers::Default});
}

}  // namespace

// Creates everything under a single "Funnel" object in the scene and returns the controller on the
// chute's trigger, through which the caller can reach all three pipe systems.
FunnelCollectorController* BuildFunnelAndPipes(engine::Scene& scene,
                                               const FunnelSceneOptions& options) {
    Materials materials = MakeMaterials();
    GameObject* funnel = scene.CreateGameObject("Funnel");
    BuildFunnelWalls(funnel, materials);
    // Needed once for the whole field: the collar and the boxes' glass share this bend shape.
    fieldcurves::AddBendShape(funnel);

    // The entry detector spans the mouth.
    const float mouthFront = L::FrontZAt(L::kMouthY), mouthBack = L::BackZAt(L::kMouthY);
    // Reaches 1 unit past the mouth on every side, so a ball entering close to a wall still passes
    // through it.
    GameObject* entry =
        AddTrigger(funnel, "EntryDetector", {0, L::kMouthY, (mouthFront + mouthBack) * 0.5f},
                   {2 * L::HalfWidthAt(L::kMouthY) + 2, 0.8f, mouthBack - mouthFront + 2});
    entry->AddComponent<BallCollectorDetector>();

    // The funnel trigger fills the chute, from a little above the neck to the chute's floor.
    const float neckZMid = (L::kNeckFrontZ + L::kNeckBackZ) * 0.5f;
    // Starting 0.4 above the neck lets the trigger meet balls just before they drop into the
    // chute. Its sides stop 0.05 short of the walls.
    const float triggerTop = L::kNeckY + 0.4f;
    GameObject* trigger =
        AddTrigger(funnel, "FunnelTrigger", {0, (triggerTop + L::kChuteBottomY) * 0.5f, neckZMid},
                   {2 * L::kNeckHalfWidth - 0.1f, triggerTop - L::kChuteBottomY,
                    L::kNeckBackZ - L::kNeckFrontZ - 0.1f});
    auto* controller = trigger->AddComponent<FunnelCollectorController>();

    engine::Canvas* labels = nullptr;
    // Without this option `labels` stays null, and BuildBox then makes no plate or text and leaves
    // the box's `debugText` unset.
    if (options.countLabels) labels = engine::ui::CreateCanvas(scene, "BoxLabels", -10);

    GameObject* systems = funnel->CreateChild("PipeSystems");
    controller->onePipeController =
        BuildPipeSystem(systems, "OnePipe", 1, materials, options, labels);
    controller->twoPipesController =
        BuildPipeSystem(systems, "TwoPipes", 2, materials, options, labels);
    controller->threePipesController =
        BuildPipeSystem(systems, "ThreePipes", 3, materials, options, labels);
    BuildCatchTray(funnel);
    return controller;
}

// Shortcut for callers with a sound library: it fills in the collecting sound and leaves every
// other option at its default.
FunnelCollectorController* BuildFunnelAndPipes(engine::Scene& scene, SoundLibrary& sounds) {
    FunnelSceneOptions options;
    options.pipeCollectSfx = sounds.OneShot("pipe_collect");
    return BuildFunnelAndPipes(scene, options);
}

}  // namespace game
