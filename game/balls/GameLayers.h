#pragma once
#include "engine/physics/PhysicsTypes.h"

namespace game {

// The game's physics layers; the numbers are fixed (masks are written as plain numbers).
namespace Layers {
constexpr int Default = 0;
constexpr int Water = 4;
constexpr int Floor = 6;
constexpr int Player = 7;  // the ball in the shooter, and in flight
constexpr int Obstacle = 8;
constexpr int Ball = 9;  // cleared balls
constexpr int InvisibleBall = 10;
constexpr int LevelBall = 11;  // heap balls
constexpr int Wall = 12;
constexpr int Glass =
    13;  // the front glass of the heap slot: holds the heap, lets cleared balls out
}  // namespace Layers

namespace Masks {
constexpr engine::LayerMask Default = 1;       // the direct-aim backdrop
constexpr engine::LayerMask LevelBall = 2048;  // the next-ball band query
constexpr engine::LayerMask AimLine = 6400;    // Obstacle, LevelBall, Wall
}  // namespace Masks

}  // namespace game
