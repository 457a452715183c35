/*
 * Copies the bend settings into global shader values on each send. The origin is this object's
 * position, and the centre falls back to it when no other object is given.
 */
#include "game/curves/CurveController.h"

#include "engine/core/Transform.h"
#include "engine/render/Shader.h"

namespace game {

void CurveController::Send() {
    bendAmount = {x, y, z};
    engine::Shader::SetGlobalVector(kBendAmount, engine::Vector4(bendAmount, 0));
    engine::Shader::SetGlobalVector(kBendOrigin, engine::Vector4(transform()->position(), 0));
    const engine::Transform* c = center.Get();
    engine::Shader::SetGlobalVector(kCenter, engine::Vector4((c ? c : transform())->position(), 0));
    engine::Shader::SetGlobalFloat(kBendFalloff, falloff);
    engine::Shader::SetGlobalFloat(kPower, power);
}

}  // namespace game
