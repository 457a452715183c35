#pragma once
#include "engine/core/Scene.h"

namespace game {

class BallSpawner;
class BallShooter;

struct PlayFieldParts {
    BallSpawner* spawner = nullptr;
    BallShooter* shooter = nullptr;
};

// The heap's slot (side walls, ceiling, floor, back wall, front glass), the backdrop for direct
// aiming, the camera rig and the lights, the spawner and the shooter with its aim line.
PlayFieldParts BuildPlayField(engine::Scene& scene);

}  // namespace game
