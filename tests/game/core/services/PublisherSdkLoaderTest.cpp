/*
 * Checks that the loader scene starts the publisher SDK and moves on to the game scene once the
 * SDK reports ready. Boot chooses how many frames that takes and whether a game scene exists at
 * all; the tests then run frames and look at the active scene and the number of loads.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/LocalPublisherSdk.h"
#include "game/core/PublisherSdkLoader.h"

using namespace game;

namespace {

// The loader scene (0) with only the loader in it, and a game scene (1) that counts its loads.
struct PublisherSdkLoaderTest : ::testing::Test {
    // Both scenes are registered before scene 0 is built. Building it creates the loader, which
    // starts the SDK at once, so the service must already be there.
    void Boot(int readyAfterFrames, bool withGameScene = true) {
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
        sdk = engine->AddService(
            std::make_unique<engine::services::LocalPublisherSdk>("", readyAfterFrames));
        engine->scenes().Register(0, "Loader", [](engine::Scene& scene) {
            scene.CreateGameObject("PublisherSdkLoader")->AddComponent<PublisherSdkLoader>();
        });
        if (withGameScene)
            engine->scenes().Register(1, "Game", [this](engine::Scene&) { ++gameSceneLoads; });
        engine->BuildSceneNow(0);
    }
    int activeScene() const { return engine->scenes().activeScene()->buildIndex(); }

    std::unique_ptr<engine::Engine> engine;
    engine::services::LocalPublisherSdk* sdk = nullptr;
    int gameSceneLoads = 0;
};

}  // namespace

TEST_F(PublisherSdkLoaderTest, OpensTheGameSceneOnlyAfterTheSdkIsReady) {
    Boot(20);
    EXPECT_TRUE(sdk->initialized()) << "the loader starts the SDK as soon as it is created";
    // Runs frames 1 to 19; the twentieth, in which the SDK becomes ready, is run separately below.
    for (int frame = 1; frame < 20; ++frame) {
        engine->RunFrame();
        ASSERT_EQ(activeScene(), 0) << "frame " << frame;
        ASSERT_FALSE(sdk->isReady());
    }
    engine->RunFrame();  // ready at the start of this frame; the load happens at its end
    EXPECT_TRUE(sdk->isReady());
    EXPECT_EQ(activeScene(), 1);
    // Further frames show that the scene is loaded once and not again on each frame while the SDK
    // stays ready.
    engine->RunFrames(10);
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(PublisherSdkLoaderTest, ReadyOnTheNextFrameStillWaitsForThatFrame) {
    Boot(1);
    EXPECT_EQ(activeScene(), 0);
    engine->RunFrame();
    EXPECT_EQ(activeScene(), 1);
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(PublisherSdkLoaderTest, ALoaderGoneBeforeTheReadyCallOpensNothing) {
    Boot(5);
    engine::Destroy(engine->scenes().activeScene()->Find("PublisherSdkLoader"));
    // Ten frames go well past the fifth, when the SDK becomes ready, so the ready call does happen
    // with the loader gone.
    engine->RunFrames(10);
    EXPECT_TRUE(sdk->isReady());
    EXPECT_EQ(activeScene(), 0);
    EXPECT_EQ(gameSceneLoads, 0);
}

TEST_F(PublisherSdkLoaderTest, AMissingGameSceneIsReportedInsteadOfLoaded) {
    engine::LogCapture log;
    Boot(1, false);
    // The SDK is ready on the first frame; the two extra ones show that the error is not repeated.
    engine->RunFrames(3);
    EXPECT_EQ(activeScene(), 0);
    EXPECT_EQ(log.Count("The game scene (build index 1) is not in the build"), 1);
}
