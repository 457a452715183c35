/*
 * Keeps a lookup from effect to particle system and emits bursts from those shared systems.
 * SetupManager fills the lookup from the child objects, and the static calls reach it through
 * Instance, so nothing is emitted before a manager is set up. Colours are written to the shared
 * system and stay there, so they must be set before the burst that should wear them.
 */
#include "game/effects/EffectManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace game {

void EffectManager::SetupManager() {
    SingletonManager<EffectManager>::SetupManager();
    // A manager that did not become the Instance leaves its lookup alone.
    if (Instance.Get() != this) return;
    _particleSystems.clear();
    // The key advances only for children with a particle system. If the second of three children
    // has none, the first is Splash and the third is Pick; reordering the children changes which
    // effect plays.
    int key = 0;
    for (const auto& child : gameObject()->children())
        if (auto* system = child->GetComponent<engine::ParticleSystem>())
            _particleSystems[PartyEffect(key++)] = engine::Ref<engine::ParticleSystem>(system);
}

// Null means no manager or no system for the effect, so callers must test the result.
engine::ParticleSystem* EffectManager::SystemFor(PartyEffect effect) {
    EffectManager* manager = Instance.Get();
    if (!manager) {
        engine::Debug::LogWarning("EffectManager is missing!");
        return nullptr;
    }
    auto it = manager->_particleSystems.find(effect);
    return it == manager->_particleSystems.end() ? nullptr : it->second.Get();
}

void EffectManager::PlayPartyAtPos(PartyEffect effect, engine::Vector3 position, int emitCount,
                                   engine::Quaternion rotation) {
    engine::ParticleSystem* system = SystemFor(effect);
    if (!system) return;
    system->transform()->SetPositionAndRotation(position, rotation);
    system->Emit(emitCount);
}

void EffectManager::SetColours(PartyEffect effect, engine::Color from, engine::Color to) {
    EffectManager* manager = Instance.Get();
    if (!manager) return;
    // Searches directly instead of through SystemFor, so a missing manager gives no warning here.
    auto it = manager->_particleSystems.find(effect);
    if (it == manager->_particleSystems.end()) return;
    if (engine::ParticleSystem* system = it->second.Get()) {
        system->startColor = from;
        system->startColorMax = to;
    }
}

void EffectManager::PlayPartyAtMesh(PartyEffect effect, engine::Transform* trn, int emitCount,
                                    std::shared_ptr<engine::Mesh> mesh) {
    engine::ParticleSystem* system = SystemFor(effect);
    if (!system || !trn) return;
    system->shape.enabled = true;
    system->shape.shapeType = engine::ParticleShape::Mesh;
    system->shape.mesh = std::move(mesh);
    system->transform()->SetPositionAndRotation(trn->position(), trn->rotation());
    system->Emit(emitCount);
}

}  // namespace game
