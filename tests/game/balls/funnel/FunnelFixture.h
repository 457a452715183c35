#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Paths.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioSetup.h"
#include "game/audio/SoundLibrary.h"
#include "game/balls/Ball.h"
#include "game/balls/BallCollectorDetector.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallPack.h"
#include "game/balls/BallShooter.h"
#include "game/balls/BoxCollector.h"
#include "game/balls/EndPipe.h"
#include "game/balls/FunnelCollectorController.h"
#include "game/balls/PipeOutputController.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/levels/BallPackFile.h"
#include "game/levels/ColorManager.h"
#include "game/levels/ColorPalette.h"
#include "game/levels/ContentReport.h"
#include "game/scenes/BallTemplates.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/FunnelScene.h"
#include "game/scenes/PhysicsTuning.h"
#include "game/scenes/PlayField.h"

namespace game::testing {

using Box = LevelData::CollectBoxData;

// A small game scene at 60 frames per second on the game's own services (real physics with
// the game's layers, tweens, headless audio): the game manager, the colour, ball and audio
// managers with the shipped ball pack, and the funnel with its three pipe systems.
struct FunnelFixture : ::testing::Test {
    static constexpr int kSceneIndex = 40;

    void SetUp() override { Build(); }
    void TearDown() override {
        engine.reset();
        engine::StaticEvents::ClearAll();
    }

    void Build(EngineSetup setup = {}, std::function<void(engine::Scene&)> extra = {}) {
        engine::StaticEvents::ClearAll();
        ZavPlayerData::ResetForNewRun();
        engine =
            std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
        setup.recordServices = false;
        ASSERT_TRUE(AddGameServices(*engine, setup));
        engine->scenes().Register(kSceneIndex, "FunnelTest", [this, extra](engine::Scene& built) {
            BuildScene(built);
            if (extra) extra(built);
        });
        engine->BuildSceneNow(kSceneIndex);
        scene = engine->scenes().activeScene();
        engine->RunFrame();  // the game manager's set-up pass finishes
    }

    void BuildScene(engine::Scene& s) {
        const std::string content = engine::Paths::contentPath();
        ConfigureGameLayers(*engine::Engine::Find<engine::PhysicsWorld>());
        engine::GameObject* root = s.CreateGameObject("GameManager");
        game = root->AddComponent<ZavGameManager>();
        engine::GameObject* managers = s.CreateGameObject("Managers");
        game->managersRoot = managers;
        auto* colors = managers->CreateChild("ColorManager")->AddComponent<ColorManager>();
        balls = managers->CreateChild("BallManager")->AddComponent<BallManager>();
        BuildAudioManager(managers, sounds);
        ContentReport report;
        LoadColorPalette(content + "/materials/materials.json", report).ApplyTo(*colors);
        pack = BuildBallPack(LoadBallPack(content + "/balls/ballpack.json", report), sounds);
        balls->CurrentBallPack = pack;
        if (withPlayField) balls->ballShooter = BuildPlayField(s).shooter;
        funnel = BuildFunnelAndPipes(s, sounds);
    }
    // Also the play field above the funnel: the heap's slot, its walls, the shooter.
    bool withPlayField = false;

    // Sets up the funnel for a level with these boxes.
    PipeOutputController* SetupLevel(std::vector<Box> boxes) {
        FunnelCollectorController::Parameters p;
        p.boxCollectDatas = std::move(boxes);
        funnel->Setup(p);
        engine->RunFrame();  // a pipe system switched on for the first time starts
        return funnel->activePipeOutputController.Get();
    }

    // A ball of the pack's template, as in the heap, then cleared by a chain: it flashes,
    // shrinks, is kicked toward the viewer and booked on the box it is predicted to reach.
    Ball* ClearedBall(BallType type, engine::Vector3 position) {
        Ball* b = HeapBall(type, position);
        b->ChainTriggered();
        return b;
    }
    Ball* HeapBall(BallType type, engine::Vector3 position) {
        const auto& templ = pack->templateObjects[static_cast<std::size_t>(type)];
        engine::GameObject* object =
            engine::Instantiate(*templ, position, engine::math::Identity());
        Ball* b = object->GetComponent<Ball>();
        b->Setup();
        return b;
    }

    // A full heap held still in its slot: 15 columns, 20 close-packed rows from just above the
    // heap floor, one ball of `types` per slot (as many slots as types).
    std::vector<engine::Ref<Ball>> StillHeap(const std::vector<BallType>& types) {
        std::vector<engine::Ref<Ball>> heap;
        for (std::size_t i = 0; i < types.size(); ++i) {
            int row = int(i) / 15, col = int(i) % 15;
            engine::Vector3 slot(float(col - 7) + float(row % 2) * 0.5f - 0.25f,
                                 9.0f + float(row) * 0.87f, -1.0f);
            Ball* b = HeapBall(types[i], slot);
            b->rb()->SetUseGravity(false);
            heap.emplace_back(b);
        }
        return heap;
    }
    // Clears a held ball as a chain does: it falls from here on.
    static void Clear(Ball* b) {
        b->rb()->SetUseGravity(true);
        b->ChainTriggered();
    }

    BoxCollector* BoxOf(PipeOutputController* pipes, int index) {
        return pipes->collectors[std::size_t(index)].Get();
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
    SoundLibrary sounds;
    std::shared_ptr<BallPack> pack;
    ZavGameManager* game = nullptr;
    BallManager* balls = nullptr;
    FunnelCollectorController* funnel = nullptr;
};

}  // namespace game::testing
