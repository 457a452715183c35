#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/core/ZavGameManager.h"

namespace game {

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(kLoaderSceneIndex, "Loader", BuildLoaderScene);
    scenes.Register(kGameSceneIndex, "Game", BuildGameScene);
}

void BuildLoaderScene(engine::Scene&) {
    // Nothing to wait for yet: open the game scene at the end of the first frame.
    engine::Engine::Current().scenes().LoadScene(kGameSceneIndex);
}

void BuildGameScene(engine::Scene& scene) {
    engine::GameObject* gameRoot = scene.CreateGameObject("GameManager");
    auto* gameManager = gameRoot->AddComponent<ZavGameManager>();
    engine::GameObject* managers = scene.CreateGameObject("Managers");
    gameManager->managersRoot = managers;
}

}  // namespace game
