#include "game/scenes/PlayField.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundLibrary.h"
#include "game/balls/BallShooter.h"
#include "game/balls/BallSpawner.h"
#include "game/balls/FloorGate.h"
#include "game/balls/GameLayers.h"
#include "game/balls/SlotFitter.h"
#include "game/core/FieldLayout.h"
#include "game/render/CameraScript.h"
#include "game/scenes/FieldCamera.h"

namespace game {
namespace {

using engine::Vector3;

// A box-shaped piece of the field: a collider on `layer`, drawn when given a material.
engine::GameObject* Block(engine::Scene& scene, engine::GameObject* parent, const char* name,
                          const Vector3& centre, const Vector3& size, int layer,
                          std::shared_ptr<engine::Material> material, float restitution = 0.0f,
                          float friction = 0.8f) {
    engine::GameObject* object = scene.CreateGameObject(name, parent);
    object->transform()->SetPosition(centre);
    object->SetLayer(layer);
    auto* box = object->AddComponent<engine::BoxCollider>(size);
    engine::PhysicMaterial surface;
    surface.restitution = restitution;
    surface.friction = friction;
    surface.rollingFriction = 0.1f;
    box->SetMaterial(surface);
    if (material) {
        object->AddComponent<engine::MeshFilter>(engine::primitives::CreateBox(size));
        object->AddComponent<engine::MeshRenderer>()->SetMaterial(std::move(material));
    }
    return object;
}

// The camera hangs on the board's frame, its rig (the framing moves it to fit the field), with
// the spotlight on it.
void BuildCameraAndLights(engine::Scene& scene) {
    engine::GameObject* rig = scene.CreateGameObject("BoardFrame");
    rig->transform()->SetPosition(Vector3(0, 13.0f, 0));
    engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera", rig);
    cameraObject->SetTag("MainCamera");
    // Far enough back to take in the floor of the boxes, and the top of a full slot below the
    // goal icons at the top of the screen.
    cameraObject->transform()->SetLocalPosition(Vector3(0, 0, -48.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    camera->backgroundColor = engine::Color(0.12f, 0.14f, 0.24f, 1);
    auto* script = rig->AddComponent<CameraScript>();
    script->cam = camera;
    rig->AddComponent<FieldCamera>()->cam = camera;
    // A soft light from the camera onto the heap (the cheapest quality level turns it off).
    engine::GameObject* spotObject = scene.CreateGameObject("Spotlight", cameraObject);
    spotObject->transform()->SetLocalPosition(Vector3(0, 0, 0));
    auto* spot = spotObject->AddComponent<engine::Light>();
    spot->type = engine::LightType::Spot;
    spot->intensity = 0.55f;
    spot->range = 90.0f;
    spot->spotAngle = 38.0f;
    spot->innerSpotAngle = 24.0f;
    spot->color = engine::Color(1.0f, 0.96f, 0.88f, 1);

    engine::GameObject* sun = scene.CreateGameObject("Directional Light");
    sun->transform()->SetRotation(engine::math::Euler(40, -25, 0));
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = 1.05f;
    light->shadows = engine::LightShadows::Hard;
    light->shadowStrength = 0.5f;
}

}  // namespace

PlayFieldParts BuildPlayField(engine::Scene& scene) {
    using namespace Field;
    BuildCameraAndLights(scene);
    engine::GameObject* field = scene.CreateGameObject("PlayField");

    auto frame = engine::Material::Lit(kFrameColor, 0.2f);
    auto back = engine::Material::Lit(kBackWallColor, 0.2f);
    const float slotDepth = kBackWallZ - kGlassZ;
    const float slotMidZ = (kBackWallZ + kGlassZ) * 0.5f;
    const float wallBottom = 6.0f;  // above the funnel rim: nothing can lodge beside a fitted wall
    const float wallHeight = kCeilingY + 1.0f - wallBottom;
    const float wallMidY = wallBottom + wallHeight * 0.5f;
    // Side walls bounce shots back into the field.
    engine::GameObject* leftWall =
        Block(scene, field, "LeftWall", Vector3(-kSlotHalfWidth - 0.5f, wallMidY, slotMidZ),
              Vector3(1.0f, wallHeight, slotDepth + 1.0f), Layers::Wall, frame, 0.8f, 0.05f);
    engine::GameObject* rightWall =
        Block(scene, field, "RightWall", Vector3(kSlotHalfWidth + 0.5f, wallMidY, slotMidZ),
              Vector3(1.0f, wallHeight, slotDepth + 1.0f), Layers::Wall, frame, 0.8f, 0.05f);
    Block(scene, field, "Ceiling", Vector3(0, kCeilingY + 0.5f, slotMidZ),
          Vector3(2 * kSlotHalfWidth + 2.0f, 1.0f, slotDepth + 1.0f), Layers::Wall, frame, 0.5f);
    Block(scene, field, "BackWall", Vector3(0, wallMidY, kBackWallZ + 0.25f),
          Vector3(2 * kSlotHalfWidth, wallHeight, 0.5f), Layers::Wall, back);
    Block(scene, field, "Floor", Vector3(0, kFloorTopY - 0.25f, slotMidZ),
          Vector3(2 * kSlotHalfWidth, 0.5f, slotDepth), Layers::Floor, frame);
    // The front glass holds the heap in its plane; cleared balls pass through it.
    Block(scene, field, "FrontGlass", Vector3(0, wallMidY, kGlassZ - 0.25f),
          Vector3(2 * kSlotHalfWidth, wallHeight, 0.5f), Layers::Glass, nullptr);
    // Behind everything: what the pointer ray finds when the player aims straight at a point.
    Block(scene, field, "AimBackdrop", Vector3(0, 15, 1.0f), Vector3(60, 60, 0.5f), Layers::Default,
          nullptr);

    auto* gate = field->AddComponent<FloorGate>();
    gate->floorTopY = kFloorTopY;
    gate->halfWidth = kSlotHalfWidth;
    gate->planeZ = kPlaneZ;

    PlayFieldParts parts;
    engine::GameObject* spawnerObject = scene.CreateGameObject("BallSpawner", field);
    spawnerObject->transform()->SetPositionAndRotation(SpawnerOrigin(),
                                                       engine::math::Euler(-90, 0, 0));
    parts.spawner = spawnerObject->AddComponent<BallSpawner>();
    parts.spawner->horizontalSpacing = kHorizontalSpacing;
    parts.spawner->verticalSpacing = kVerticalSpacing;
    parts.spawner->offset = kRowOffset;
    auto* fitter = field->AddComponent<SlotFitter>();
    fitter->spawner = parts.spawner;
    fitter->leftWall = leftWall->transform();
    fitter->rightWall = rightWall->transform();

    engine::GameObject* shooterObject = scene.CreateGameObject("BallShooter", field);
    shooterObject->transform()->SetPosition(ShooterPosition());
    parts.shooter = shooterObject->AddComponent<BallShooter>();
    auto* line = shooterObject->AddComponent<engine::LineRenderer>();
    line->startWidth = 0.3f;
    line->endWidth = 0.2f;
    line->startColor = engine::Color(1, 1, 1, 0.95f);
    line->endColor = engine::Color(1, 0.95f, 0.6f, 0.9f);
    line->SetPositionCount(0);
    parts.shooter->lineRenderer = line;
    auto* ring = scene.CreateGameObject("AimTargetRing", shooterObject)
                     ->AddComponent<engine::LineRenderer>();
    ring->startWidth = ring->endWidth = 0.16f;
    ring->SetPositionCount(0);
    parts.shooter->targetRing = ring;
    // A ring under the shooter so the player sees where the ball comes from.
    engine::GameObject* base = scene.CreateGameObject("ShooterBase", shooterObject);
    base->transform()->SetLocalPosition(Vector3(0, -0.75f, 0));
    base->AddComponent<engine::MeshFilter>(engine::primitives::CreateCylinder(0.8f, 0.3f, 32));
    base->AddComponent<engine::MeshRenderer>()->SetMaterial(
        engine::Material::Lit(engine::Color(0.9f, 0.9f, 0.95f), 0.6f));
    return parts;
}

}  // namespace game
