#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

// The pieces of the field drawn from splines and curve tracks.
namespace fieldcurves {

// A pipe of `radius` along `centreline` (world points in one plane of constant z): a bevelled
// slab around the smoothed outline of the pipe, drawn with `material`.
engine::GameObject* AddSplinePipe(engine::GameObject* parent, const std::string& name,
                                  const std::vector<engine::Vector3>& centreline, float radius,
                                  const std::shared_ptr<engine::Material>& material);

// The funnel's collar: one thin upright ribbon along the rim's left, front and right edges
// (rounded at the front corners), standing on the rim at `rimY` and `height` tall, outward of
// the rim. It carries the front edge's collider and sways back when a ball splashes into it.
struct CollarShape {
    float rimY = 0, height = 0, thickness = 0;
    float halfWidth = 0, frontZ = 0, backZ = 0;
};
engine::GameObject* AddBendingCollar(engine::GameObject* parent, const CollarShape& shape,
                                     int layer, const std::shared_ptr<engine::Material>& material);

// Makes a thin upright piece sway from its foot when a ball bumps into it: its origin moves to
// `footLocal` (its collider and mesh stay where they are), and it draws with the bending shader.
void SwayFromFoot(engine::GameObject* piece, const engine::Vector3& footLocal, float maxBend);

// Makes a box's goal icon pop in whenever its pipe system is switched on for a level.
void AddIconPop(engine::GameObject* icon);

// The shape every bending material shares (its power), sent each frame.
void AddBendShape(engine::GameObject* parent);

}  // namespace fieldcurves
}  // namespace game
