#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"

namespace game {

// Sits on the main camera's rig: publishes the camera to the rest of the game (`instance`),
// can place the camera behind and above its parent (`Init`), and knocks it away from its rest
// position for a short bounce back (`Shake`).
class CameraScript : public engine::ComponentOf<CameraScript> {
public:
    // The live camera component; the last one created wins.
    static inline engine::Ref<CameraScript> instance;

    engine::Ref<engine::Camera> cam;
    float camDist = 0.0f;

    void Awake() override { instance = this; }

    // Puts the camera 4 up and camDist (32) back from its parent's origin and makes that the
    // rest position.
    void Init();
    // `dir` is in the camera parent's space; its length sets the size of the jitter. The
    // bounce back runs over the next half second; a strength of 0 turns shaking off.
    void Shake(const engine::Vector3& dir);

    const engine::Vector3& restPosition() const { return camPos; }
    const engine::Vector3& currentPosition() const { return currentcamPos; }
    bool isShaking() const { return IsSequenceRunning("Shake_CR"); }

private:
    engine::Sequence Shake_CR(engine::Vector3 dir);
    bool PlaceCamera(const engine::Vector3& localPosition);

    engine::Vector3 camPos{0, 15, -20};
    engine::Vector3 currentcamPos{0, 0, 0};
};

}  // namespace game
