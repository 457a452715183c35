#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SingletonManager.h"

namespace engine {
class Mesh;
class Transform;
}  // namespace engine

namespace game {

enum class PartyEffect : std::int32_t { Splash = 0, Pick = 1, Poof = 2, Metal = 3 };

// Owns one particle system per named effect (its children, in order) and emits bursts of them.
class EffectManager : public engine::ComponentOf<EffectManager, SingletonManager<EffectManager>> {
public:
    std::map<PartyEffect, engine::Ref<engine::ParticleSystem>> _particleSystems;

    void SetupManager() override;

    static void PlayPartyAtPos(PartyEffect effect, engine::Vector3 position, int emitCount,
                               engine::Quaternion rotation = engine::math::Identity());
    static void PlayPartyAtMesh(PartyEffect effect, engine::Transform* trn, int emitCount,
                                std::shared_ptr<engine::Mesh> mesh);

    // The colours the next particles of `effect` mix between.
    static void SetColours(PartyEffect effect, engine::Color from, engine::Color to);

private:
    static engine::ParticleSystem* SystemFor(PartyEffect effect);
};

}  // namespace game
