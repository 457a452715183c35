#pragma once
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace game {

class BallSpawner;
class BallShooter;

// The slot's frame (walls, ceiling, floor) and its back wall: what HUD texts may stand over.
inline constexpr engine::Color kFrameColor{0.30f, 0.34f, 0.52f, 1};
inline constexpr engine::Color kBackWallColor{0.20f, 0.23f, 0.36f, 1};

struct PlayFieldParts {
    BallSpawner* spawner = nullptr;
    BallShooter* shooter = nullptr;
};

// The heap's slot (side walls, ceiling, floor, back wall, front glass), the backdrop for direct
// aiming, the camera rig and the lights, the spawner and the shooter with its aim line.
PlayFieldParts BuildPlayField(engine::Scene& scene);

}  // namespace game
