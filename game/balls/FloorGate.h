#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The heap rests on the floor, and shots come up through it from the shooter below. A ball that
// joins the heap from underneath (a plow) would be pushed back down by the floor it is under,
// so while a heap ball is below the floor's top it moves on layer InvisibleBall, which the
// floor does not stop; once it has risen to resting height it is a LevelBall again. A packed
// heap may leave it no room to rise: after `maxSecondsBelow` it leaves the field the way a
// ball that turned back does (cleared, down into the funnel), so no ball ever jumps to a place
// it did not travel to.
class FloorGate : public engine::ComponentOf<FloorGate> {
public:
    float floorTopY = 8.5f;
    float halfWidth = 8.0f;
    float planeZ = -1.0f;
    float depthBelow = 1.5f;  // how far under the floor a ball is still let through
    float maxSecondsBelow = 0.5f;

    void FixedUpdate() override;

private:
    void SendOut(engine::GameObject* object);
    std::vector<std::pair<engine::Ref<engine::GameObject>, float>> below_;  // since when
};

}  // namespace game
