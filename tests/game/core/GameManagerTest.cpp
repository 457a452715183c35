/*
 * Runs the game manager through start-up, menu, play, win, loss and restart, and checks how
 * managers register as singletons. BuildGame creates the scene and sets up the managers under the
 * managers root, leaving the state at None until the first frame brings the main menu. Most tests
 * therefore build the game, run one frame and only then call the manager. Events tell them in
 * which order states and level results arrive.
 */
#include "SpineFixture.h"
#include "engine/core/Debug.h"

using namespace game;
using namespace game::testing;
using engine::GameObject;

namespace {

// Counts calls of SetupManager, not successful registrations: the count rises after the base call
// even if the base rejected this instance.
struct ProbeManager : engine::ComponentOf<ProbeManager, SingletonManager<ProbeManager>> {
    static inline int setups = 0;
    void SetupManager() override {
        SingletonManager<ProbeManager>::SetupManager();
        ++setups;
    }
};

struct GameManagerTest : SpineFixture {
    void SetUp() override {
        SpineFixture::SetUp();
        // The counter is static and keeps its value from test to test in the same process.
        ProbeManager::setups = 0;
        // Subscribed before a test calls BuildGame, so the first change of state is recorded too.
        ZavGameManager::OnGameStateChanged.Subscribe([this](GameState s) { states.push_back(s); });
    }
    std::vector<GameState> states;
};

}  // namespace

TEST_F(GameManagerTest, SetupCompletesBeforeMainMenuAtTheEndOfTheFirstFrame) {
    // Starts at a value the check below refuses, so the test also fails if the event is not raised
    // at all.
    GameState stateDuringComplete = GameState::MainMenu;
    ZavGameManager::OnSetupManagerComplete.Subscribe(
        [&] { stateDuringComplete = ZavGameManager::Instance->state; });
    BuildGame();
    EXPECT_EQ(stateDuringComplete, GameState::None);
    EXPECT_EQ(manager->state, GameState::None);
    engine->RunFrame();
    EXPECT_EQ(manager->state, GameState::MainMenu);
    EXPECT_EQ(states, std::vector<GameState>{GameState::MainMenu});
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(GameManagerTest, DuplicateManagerIsRejectedAndManagersOutsideTheRootNeverRegister) {
    engine::LogCapture log;
    GameObject* second = nullptr;
    // The callback adds its objects before the managers are set up. ProbeA comes first and takes
    // the slot, ProbeB is rejected, and the probe outside the root is not set up, which leaves the
    // count at 2.
    BuildGame([&](engine::Scene& scene, GameObject* managers) {
        managers->CreateChild("ProbeA")->AddComponent<ProbeManager>();
        second = managers->CreateChild("ProbeB");
        second->AddComponent<ProbeManager>();
        managers->CreateChild("Empty");
        scene.CreateGameObject("Elsewhere")->AddComponent<ProbeManager>();
    });
    // The rejected object is destroyed by the end of the next frame. The Ref can be asked about
    // that afterwards, while the raw pointer would dangle.
    engine::Ref<GameObject> secondRef(second);
    EXPECT_EQ(ProbeManager::setups, 2) << "an override goes on after the base rejected it";
    ASSERT_TRUE(ProbeManager::Instance);
    EXPECT_EQ(ProbeManager::Instance->gameObject()->name(), "ProbeA");
    EXPECT_TRUE(log.Contains("Failed setup of: ProbeB (ProbeManager)"));
    EXPECT_EQ(manager->ManagerBases.size(), 2u);
    engine->RunFrame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(ProbeManager::Instance->gameObject()->name(), "ProbeA");
}

// A second game manager over the same managers root is rejected; it used to set up every
// manager again, and each of them, finding itself registered, destroyed itself.
TEST_F(GameManagerTest, ADuplicateGameManagerLeavesTheRegisteredManagersAlone) {
    GameObject* probe = nullptr;
    GameObject* duplicate = nullptr;
    BuildGame([&](engine::Scene& scene, GameObject* managers) {
        probe = managers->CreateChild("Probe");
        probe->AddComponent<ProbeManager>();
        duplicate = scene.CreateGameObject("SecondGameManager");
        duplicate->AddComponent<ZavGameManager>()->managersRoot = managers;
    });
    engine::Ref<GameObject> probeRef(probe), duplicateRef(duplicate);
    engine->RunFrames(2);
    EXPECT_FALSE(duplicateRef);
    ASSERT_TRUE(probeRef) << "the registered manager survives the duplicate";
    // A count of 1 shows that the duplicate did not go through the managers root again, though it
    // was given the same one.
    EXPECT_EQ(ProbeManager::setups, 1);
    ASSERT_TRUE(ProbeManager::Instance);
    EXPECT_EQ(ProbeManager::Instance->gameObject(), probe);
    EXPECT_EQ(ZavGameManager::Instance.Get(), manager);
    EXPECT_EQ(manager->state, GameState::MainMenu);
}

TEST_F(GameManagerTest, QuitHookClearsOnlyItsOwnSlot) {
    BuildGame([](engine::Scene&, GameObject* managers) {
        managers->CreateChild("Probe")->AddComponent<ProbeManager>();
    });
    // This instance was not registered, so its quit hook must leave the slot alone; the registered
    // one then empties it.
    ProbeManager stray;
    stray.OnApplicationQuit();
    EXPECT_TRUE(ProbeManager::Instance);
    ProbeManager::Instance->OnApplicationQuit();
    EXPECT_FALSE(ProbeManager::Instance);
}

TEST_F(GameManagerTest, StateTableAndSettingsSwap) {
    BuildGame();
    engine->RunFrame();
    // Drops the change to MainMenu recorded during the first frame.
    states.clear();
    manager->SetState(GameState::MainMenu);
    EXPECT_TRUE(states.empty()) << "same state raises nothing";
    // Still None: setting the same state again must not copy MainMenu into lastState, or closing
    // the settings would have nowhere to go back to.
    EXPECT_EQ(manager->lastState, GameState::None);
    manager->StartLevel();
    EXPECT_EQ(manager->state, GameState::Playing);
    EXPECT_TRUE(manager->isPlaying());
    // CloseSettings goes to lastState, and that change in turn stores the state just left. Two
    // calls therefore swap there and back: Playing to MainMenu, then MainMenu to Playing.
    manager->CloseSettings();
    EXPECT_EQ(manager->state, GameState::MainMenu);
    manager->CloseSettings();
    EXPECT_EQ(manager->state, GameState::Playing);
    manager->GoToMainMenu();
    EXPECT_EQ(manager->state, GameState::MainMenu);
}

TEST_F(GameManagerTest, WinRaisesLevelEndBeforeTheStateAndAdvancesTheLevel) {
    BuildGame();
    engine->RunFrame();
    manager->StartLevel();
    std::vector<std::string> order;
    ZavGameManager::OnLevelEnd.Subscribe([&](bool won) {
        order.push_back(std::string(won ? "won" : "lost") + " in " + ToString(manager->state));
    });
    manager->LevelCompleted();
    // Listeners to a win still see Playing, because the event comes before the change of state.
    // After a loss it is the other way round, and they see LevelFailed.
    EXPECT_EQ(order, std::vector<std::string>{"won in Playing"});
    EXPECT_EQ(manager->state, GameState::LevelWon);
    // The win itself raises the level from 1 to 2, so LoadNextLevel must not add another.
    EXPECT_EQ(ZavPlayerData::level(), 2);
    manager->LoadNextLevel();
    EXPECT_EQ(ZavPlayerData::level(), 2) << "continuing after a win plays the next number";
}

TEST_F(GameManagerTest, LossWaitsOnePointFourSecondsThenRaisesLevelEnd) {
    BuildGame();
    engine->RunFrame();
    manager->StartLevel();
    std::vector<std::string> order;
    ZavGameManager::OnLevelEnd.Subscribe([&](bool won) {
        order.push_back(std::string(won ? "won" : "lost") + " in " + ToString(manager->state));
    });
    manager->LevelFailed();
    EXPECT_EQ(manager->state, GameState::LevelWillFail);
    // The two waits close in on the 1.4 s delay from both sides: 1.35 s is too early, and 1.45 s
    // in all is past it.
    engine->RunForSeconds(1.35);
    EXPECT_EQ(manager->state, GameState::LevelWillFail);
    engine->RunForSeconds(0.1);
    EXPECT_EQ(manager->state, GameState::LevelFailed);
    EXPECT_EQ(order, std::vector<std::string>{"lost in LevelFailed"});
    manager->RestartLevel();
    EXPECT_EQ(ZavPlayerData::level(), 1) << "continuing after a loss replays the level";
}

TEST_F(GameManagerTest, PendingFailIsDroppedByRestartNextLevelAndMainMenu) {
    BuildGame();
    engine->RunFrame();
    // Each way out is tried while a fail step is pending: 0.5 s after the loss and so 0.9 s before
    // it would strike. The 2 s wait that follows goes well past that moment.
    std::vector<std::function<void(ZavGameManager&)>> leaves = {
        [](ZavGameManager& m) { m.RestartLevel(); }, [](ZavGameManager& m) { m.LoadNextLevel(); },
        [](ZavGameManager& m) { m.GoToMainMenu(); }};
    for (const auto& leave : leaves) {
        manager->StartLevel();
        manager->LevelFailed();
        engine->RunForSeconds(0.5);
        leave(*manager);
        // Read instead of written out, so the check does not depend on which state each way out
        // leads to.
        GameState after = manager->state;
        engine->RunForSeconds(2.0);
        EXPECT_EQ(manager->state, after) << "the old fail step must not fail the new level";
    }
}

TEST_F(GameManagerTest, RestartClearsBallsTwiceAndResetsLevel) {
    BuildGame();
    engine->RunFrame();
    // Subscribed after the first frame, so events raised at start-up do not count.
    int clears = 0, resets = 0, starts = 0;
    ZavGameManager::OnClearLevelBalls.Subscribe([&] { ++clears; });
    ZavGameManager::OnResetLevel.Subscribe([&] { ++resets; });
    ZavGameManager::OnLevelStart.Subscribe([&] { ++starts; });
    manager->RestartLevel();
    EXPECT_EQ(clears, 2);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(starts, 1);
}
