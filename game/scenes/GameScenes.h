#pragma once
#include "engine/core/Scene.h"

namespace game {

constexpr int kLoaderSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

// Registers the loader scene (index 0) and the game scene (index 1).
void RegisterGameScenes(engine::SceneManager& scenes);

void BuildLoaderScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);

}  // namespace game
