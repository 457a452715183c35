#include "game/scenes/PhysicsTuning.h"

#include "game/balls/GameLayers.h"

namespace game {

engine::PhysicsSettings GamePhysicsSettings() {
    // The world's defaults are the measured heap tuning (solver iterations, sleep thresholds).
    engine::PhysicsSettings settings;
    settings.gravity = {0, -9.81f, 0};
    return settings;
}

void ConfigureGameLayers(engine::PhysicsWorld& world) {
    struct Named {
        int layer;
        const char* name;
    } names[] = {{Layers::Default, "Default"},
                 {Layers::Water, "Water"},
                 {Layers::Floor, "Floor"},
                 {Layers::Player, "Player"},
                 {Layers::Obstacle, "Obstacle"},
                 {Layers::Ball, "Ball"},
                 {Layers::InvisibleBall, "InvisibleBall"},
                 {Layers::LevelBall, "LevelBall"},
                 {Layers::Wall, "Wall"},
                 {Layers::Glass, "Glass"}};
    for (const auto& n : names)
        world.SetLayerName(n.layer, n.name);

    // Start from nothing colliding, then allow exactly the pairs the field needs.
    for (int a = 0; a < engine::kLayerCount; ++a)
        for (int b = a; b < engine::kLayerCount; ++b)
            world.SetLayerCollision(a, b, false);
    auto allow = [&world](int a, int b) { world.SetLayerCollision(a, b, true); };
    allow(Layers::LevelBall, Layers::LevelBall);
    allow(Layers::LevelBall, Layers::Floor);
    allow(Layers::LevelBall, Layers::Wall);
    allow(Layers::LevelBall, Layers::Glass);
    allow(Layers::LevelBall, Layers::Obstacle);
    allow(Layers::Player, Layers::LevelBall);
    allow(Layers::Player, Layers::Wall);
    allow(Layers::Player, Layers::Obstacle);
    // A heap ball coming up through the floor (see FloorGate) meets everything but the floor.
    allow(Layers::InvisibleBall, Layers::LevelBall);
    allow(Layers::InvisibleBall, Layers::InvisibleBall);
    allow(Layers::InvisibleBall, Layers::Wall);
    allow(Layers::InvisibleBall, Layers::Glass);
    allow(Layers::InvisibleBall, Layers::Player);
    allow(Layers::Ball, Layers::Ball);
    allow(Layers::Ball, Layers::Wall);
    allow(Layers::Ball, Layers::Obstacle);
    allow(Layers::Ball, Layers::Default);
}

}  // namespace game
