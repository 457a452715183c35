#pragma once
#include "engine/core/Scene.h"

namespace game {

// A development scene for trying the touch widgets: the floating stick rolls the blue ball,
// a sideways drag in the upper strip rolls the orange one. Opened with --widgets-demo.
constexpr int kWidgetsDemoSceneIndex = 2;

void RegisterWidgetsDemoScene(engine::SceneManager& scenes);
void BuildWidgetsDemoScene(engine::Scene& scene);

}  // namespace game
