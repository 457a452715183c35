#include "game/scenes/GameScenes.h"
#include "game/scenes/RewardsUi.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Paths.h"
#include "game/audio/AudioSetup.h"
#include "game/audio/SoundLibrary.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/balls/BallSpawner.h"
#include "game/balls/FunnelCollectorController.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/PublisherSdkLoader.h"
#include "game/core/ZavAnalyticsManager.h"
#include "game/core/ZavGameManager.h"
#include "game/data/DatabaseManager.h"
#include "game/flow/LevelBuilder.h"
#include "game/flow/LevelManager.h"
#include "game/levels/BallPackFile.h"
#include "game/levels/ColorManager.h"
#include "game/levels/ColorPalette.h"
#include "game/levels/LevelLoader.h"
#include "game/scenes/BallTemplates.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/FunnelScene.h"
#include "game/scenes/GameUi.h"
#include "game/scenes/PhysicsTuning.h"
#include "game/scenes/PlayField.h"
#include "game/scenes/PopupScene.h"

namespace game {
namespace {

// Shot speed in units per second. A shot flies straight until it touches something, so its aim
// line tells the truth at any speed; this is the slowest at which ploughs from under the heap
// still push their way in through the floor (at 25 three in eight find no room and are sent out,
// at 20 and below all of them).
constexpr float kShotSpeed = 30.0f;

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(kLoaderSceneIndex, "Loader", BuildLoaderScene);
    scenes.Register(kGameSceneIndex, "Game", BuildGameScene);
}

void BuildLoaderScene(engine::Scene& scene) {
    // Opens the game scene once the publisher SDK reports ready.
    scene.CreateGameObject("PublisherSdkLoader")->AddComponent<PublisherSdkLoader>();
}

void BuildGameScene(engine::Scene& scene) {
    const std::string content = engine::Paths::contentPath();
    if (engine::PhysicsWorld* world = engine::Engine::Find<engine::PhysicsWorld>())
        ConfigureGameLayers(*world);

    // The managers, in the order the game manager sets them up.
    engine::GameObject* gameRoot = scene.CreateGameObject("GameManager");
    auto* gameManager = gameRoot->AddComponent<ZavGameManager>();
    engine::GameObject* managers = scene.CreateGameObject("Managers");
    gameManager->managersRoot = managers;
    auto* levelManager = managers->CreateChild("LevelManager")->AddComponent<LevelManager>();
    auto* colorManager = managers->CreateChild("ColorManager")->AddComponent<ColorManager>();
    auto* ballManager = managers->CreateChild("BallManager")->AddComponent<BallManager>();
    SoundLibrary sounds;
    BuildAudioManager(managers, sounds);
    managers->CreateChild("DatabaseManager")->AddComponent<DatabaseManager>();
    BuildEffects(managers);
    BuildPopups(scene, managers);
    scene.CreateGameObject("Analytics")->AddComponent<ZavAnalyticsManager>();
    BuildMusicSource(scene.CreateGameObject("Music"), sounds);

    levelManager->levelDatas = LoadPlayableLevels(content);
    ContentReport report;
    LoadColorPalette(content + "/materials/materials.json", report).ApplyTo(*colorManager);
    ballManager->CurrentBallPack =
        BuildBallPack(LoadBallPack(content + "/balls/ballpack.json", report), sounds);
    report.Log();
    ballManager->maxVelocity = kShotSpeed;

    PlayFieldParts field = BuildPlayField(scene);
    field.shooter->shootSfx = sounds.OneShot("shot");
    ballManager->ballShooter = field.shooter;
    FunnelCollectorController* funnel = BuildFunnelAndPipes(scene, sounds);

    auto* builder = scene.CreateGameObject("LevelBuilder")->AddComponent<LevelBuilder>();
    builder->ballSpawner = field.spawner;
    builder->ballShooter = field.shooter;
    builder->funnelCollectorController = funnel;

    BuildGameUi(scene, sounds);
    if (GameSceneOptions::autoplay)
        scene.CreateGameObject("AutoPlayer")->AddComponent<AutoPlayer>();
}

}  // namespace game
