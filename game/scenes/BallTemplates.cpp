/*
 * Turns the authored ball settings into ready-made ball objects and gathers them, with their
 * icons, in one pack. BuildBallPack makes a single sphere mesh, passes it to MakeTemplate for each
 * template it has room for, then loads the icon textures by ball type. MakeTemplate creates its
 * object directly rather than through a scene, so the pack's shared pointers are what keep the
 * templates.
 */
#include "game/scenes/BallTemplates.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/audio/SoundLibrary.h"
#include "game/balls/Ball.h"
#include "game/balls/BallPack.h"
#include "game/balls/BallSymbol.h"
#include "game/balls/GameLayers.h"

namespace game {
namespace {

std::shared_ptr<engine::GameObject> MakeTemplate(const BallTemplate& settings,
                                                 const std::shared_ptr<engine::Mesh>& mesh,
                                                 SoundLibrary& sounds) {
    auto object = std::make_shared<engine::GameObject>(
        std::string(BallTypeName(settings.ballType)) + " Ball");
    // A layer name that gives no layer number falls back to LevelBall, so a template gets a layer
    // either way.
    object->SetLayer(GameLayerNumber(settings.layer).value_or(Layers::LevelBall));
    auto* ball = object->AddComponent<Ball>();
    ball->ballType = settings.ballType;
    ball->LayerMask = settings.LayerMaskBits();
    ball->useBuiltInPhysics = settings.useBuiltInPhysics;
    // An empty sound name skips the lookup and leaves the ball's clip as the component set it up;
    // the two sounds below follow the same rule.
    if (!settings.clearSfx.empty()) ball->clearSfx = sounds.OneShot(settings.clearSfx);
    if (!settings.wallBounceSfx.empty())
        ball->wallBounceSfx = sounds.OneShot(settings.wallBounceSfx);
    if (!settings.squezeInSfx.empty()) ball->squezeInSfx = sounds.OneShot(settings.squezeInSfx);
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetMass(settings.mass);
    body->SetDrag(settings.drag);
    body->SetAngularDrag(settings.angularDrag);
    body->SetUseGravity(settings.useGravity);
    // The collider's radius comes from the settings, but the drawn sphere has a fixed radius of
    // 0.5, so changing one does not resize the other.
    auto* sphere = object->AddComponent<engine::SphereCollider>(settings.radius);
    engine::PhysicMaterial surface;
    surface.friction = 0.8f;  // with the rolling friction, what lets a heap come to rest
    surface.rollingFriction = 0.1f;
    surface.restitution = 0.1f;
    sphere->SetMaterial(surface);
    object->AddComponent<engine::MeshFilter>(mesh);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->shadowCastingMode = engine::ShadowCastingMode::On;
    object->AddComponent<BallSymbol>();
    return object;
}

}  // namespace

std::shared_ptr<BallPack> BuildBallPack(const BallPackData& data, SoundLibrary& sounds) {
    auto pack = std::make_shared<BallPack>();
    pack->data = data;
    auto mesh = engine::primitives::CreateSphereWithLods(24, 16, 0.5f);
    mesh->lowDetail = engine::primitives::CreateSphere(12, 8, 0.5f);
    std::vector<BallTemplate> templates = data.BallTemplates();
    // Stops at the shorter of the two lists: surplus templates are ignored, and slots without a
    // template keep their initial value.
    for (std::size_t i = 0; i < templates.size() && i < pack->templateObjects.size(); ++i)
        pack->templateObjects[i] = MakeTemplate(templates[i], mesh, sounds);
    for (BallType type : kAllBallTypes) {
        const std::string& icon = data.GetSpriteByType(type);
        if (icon.empty()) continue;
        // Icons are indexed by the numeric value of the ball type, so a type without an icon
        // leaves its own slot untouched and does not shift the others.
        pack->icons[static_cast<std::size_t>(type)] = engine::Texture::LoadFromFile(icon);
    }
    return pack;
}

}  // namespace game
