/*
 * Puts the camera at a rest position and plays a bouncing return to it after a knock. camPos is
 * the rest position and currentcamPos the latest point of the bounce, both local to the camera's
 * parent. Shake replaces a running Shake_CR with a new one, which moves the camera through
 * PlaceCamera once a frame.
 */
#include "game/render/CameraScript.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ZavGameGlobals.h"
#include "game/geometry/ZavLerp.h"
#include "game/geometry/ZavRandom.h"

namespace game {

using engine::Vector3;

bool CameraScript::PlaceCamera(const Vector3& localPosition) {
    engine::Camera* camera = cam.Get();
    if (!camera) {
        engine::Debug::LogWarning(DisplayText() + ": no camera to move");
        return false;
    }
    camera->transform()->SetLocalPosition(localPosition);
    return true;
}

void CameraScript::Init() {
    camDist = 32.0f;
    const Vector3 up(0, 1, 0), back(0, 0, -1);
    // With camDist at 32 this is (0, 4, -32).
    const Vector3 placed = up * 4.0f + back * camDist;
    PlaceCamera(placed);
    camPos = placed;
    currentcamPos = placed;
}

void CameraScript::Shake(const Vector3& dir) {
    if (ZavGameGlobals::cameraShake == 0.0f) return;
    // The camera rests wherever the framing has put it now; a shake under way keeps its rest.
    if (engine::Camera* camera = cam.Get(); camera && !isShaking())
        camPos = currentcamPos = camera->transform()->localPosition();
    StopSequence("Shake_CR");
    StartSequence("Shake_CR", Shake_CR(dir));
}

engine::Sequence CameraScript::Shake_CR(Vector3 dir) {
    const float strength = ZavGameGlobals::cameraShake;
    const float length = glm::length(dir);
    float normalizedTime = 0.0f;
    const float duration = 0.5f;
    // Starts from the current point, so a knock during a bounce adds to what is left of it. From
    // (0, 4, -32), a dir of (0, 0, -2) at strength 0.5 starts at (0, 4, -33).
    Vector3 startPos = currentcamPos + dir * strength;
    // Each draw is -1 or 0: the jitter only ever leans left, down or backward.
    const float r1 = float(ZavRandom::Range(-1, 1, false));
    // With that same knock, of length 2, the jitter is 0 or -0.05 on each axis.
    startPos += Vector3(1, 0, 0) * r1 * length * 0.05f * strength;
    const float r2 = float(ZavRandom::Range(-1, 1, false));
    startPos += Vector3(0, 1, 0) * r2 * length * 0.05f * strength;
    const float r3 = float(ZavRandom::Range(-1, 1, false));
    startPos += Vector3(0, 0, 1) * r3 * length * 0.05f * strength;
    const Vector3 endPos = camPos;
    while (normalizedTime < 1.0f) {
        // Time advances before the camera is placed, so the first placement is already one frame
        // into the bounce, and the cap makes the last one fall exactly at 1.
        normalizedTime = std::min(normalizedTime + engine::Time::deltaTime() / duration, 1.0f);
        currentcamPos = ZavLerp::EaseOutBounce(startPos, endPos, normalizedTime, 1.0f);
        if (!PlaceCamera(currentcamPos)) co_return;  // the camera is gone: nothing to shake
        co_await engine::EndOfFrame();
    }
    PlaceCamera(endPos);
}

}  // namespace game
