#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// Feeds the bending shaders' shared values every frame, after every object moved: the bend
// amount per axis, where the bend starts (this object), its falloff, its power and a centre.
// A material that sets a value of its own keeps it.
class CurveController : public engine::ComponentOf<CurveController> {
public:
    float x = 0, y = 0, z = 0;  // bend amount per axis
    float falloff = 0;
    engine::Vector3 bendAmount{0};          // the last amount sent
    engine::Ref<engine::Transform> center;  // unset: this object
    float power = 1;

    static constexpr const char* kBendAmount = "_BendAmount";
    static constexpr const char* kBendOrigin = "_BendOrigin";
    static constexpr const char* kBendFalloff = "_BendFalloff";
    static constexpr const char* kPower = "_Power";
    static constexpr const char* kCenter = "_Center";

    // Sends the current values.
    void Send();
    void LateUpdate() override { Send(); }
};

}  // namespace game
