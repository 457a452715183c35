#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/core/PublisherSdkLoader.h"
#include "game/core/ZavAnalyticsManager.h"
#include "game/core/ZavGameManager.h"

namespace game {

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(kLoaderSceneIndex, "Loader", BuildLoaderScene);
    scenes.Register(kGameSceneIndex, "Game", BuildGameScene);
}

void BuildLoaderScene(engine::Scene& scene) {
    // Opens the game scene once the publisher SDK reports ready.
    scene.CreateGameObject("PublisherSdkLoader")->AddComponent<PublisherSdkLoader>();
}

void BuildGameScene(engine::Scene& scene) {
    engine::GameObject* gameRoot = scene.CreateGameObject("GameManager");
    auto* gameManager = gameRoot->AddComponent<ZavGameManager>();
    engine::GameObject* managers = scene.CreateGameObject("Managers");
    gameManager->managersRoot = managers;
    scene.CreateGameObject("Analytics")->AddComponent<ZavAnalyticsManager>();
}

}  // namespace game
