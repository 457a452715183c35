#include "game/core/PublisherSdkLoader.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/PublisherSdk.h"

namespace game {

void PublisherSdkLoader::Awake() {
    auto& sdk = engine::Engine::FindOrFallback<engine::services::PublisherSdk>();
    // The SDK may answer after this loader is gone (a scene change, a quit): ask the handle.
    sdk.AddReadyListener([self = engine::Ref<PublisherSdkLoader>(this)] {
        if (PublisherSdkLoader* loader = self.Get()) loader->OnPublisherSdkReady();
    });
    sdk.Initialize({});
}

void PublisherSdkLoader::OnPublisherSdkReady() {
    if (gameSceneRequested_) return;
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    if (!scenes.HasScene(kGameSceneIndex)) {
        engine::Debug::LogError(
            "The game scene (build index 1) is not in the build; the loader "
            "cannot open it");
        return;
    }
    gameSceneRequested_ = true;
    scenes.LoadScene(kGameSceneIndex);
}

}  // namespace game
