#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

// Frames the level for the screen it is played on: the heap, the funnel and the boxes fill the
// screen below the HUD's top bar, as wide as the screen allows. It moves the camera rig up or
// down and the camera nearer or further whenever a heap is spawned or the screen changes size.
class FieldCamera : public engine::ComponentOf<FieldCamera> {
public:
    engine::Ref<engine::Camera> cam;
    // A narrow view from further back: the funnel's rim, nearest the camera, is drawn hardly
    // larger than the heap behind it, so the heap can take most of the width.
    float fieldOfView = 30.0f;
    float halfWidth = 8.9f;          // the boxes, walls included
    float bottomY = -10.9f;          // under the boxes' floor
    float minTopY = 17.0f;           // framed even over a low heap, so the field keeps its shape
    float aboveHeap = 1.6f;          // room over the heap's top ball
    float topReserveUnits = 420.0f;  // canvas units under the safe top kept for the HUD
    float bottomMargin = 0.015f;     // of the screen height

    void OnEnable() override;
    void LateUpdate() override;
    void Frame();
    // The heap's top, as framed last.
    float heapTopY() const { return heapTop_; }

private:
    void HeapSpawned();
    float heapTop_ = 17.0f;
    int framedWidth_ = 0, framedHeight_ = 0;
    float framedInset_ = -1;
};

}  // namespace game
