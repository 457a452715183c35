#pragma once
#include "engine/core/Component.h"

namespace game {

// The only component of the loader scene: starts the publisher SDK and opens the game scene
// once the SDK reports ready (never before).
class PublisherSdkLoader : public engine::ComponentOf<PublisherSdkLoader> {
public:
    static constexpr int kGameSceneIndex = 1;

    void Awake() override;
    void OnPublisherSdkReady();

private:
    bool gameSceneRequested_ = false;
};

}  // namespace game
