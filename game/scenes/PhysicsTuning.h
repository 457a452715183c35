#pragma once
#include "engine/physics/PhysicsWorld.h"

namespace game {

// The world settings the heap is tuned for (see bench/engine/physics for what makes it rest).
engine::PhysicsSettings GamePhysicsSettings();
// Names the game's layers and sets which layers collide: cleared balls (Ball) pass through the
// heap, the floor and the front glass; the shot ball (Player) passes up through the floor.
void ConfigureGameLayers(engine::PhysicsWorld& world);

}  // namespace game
