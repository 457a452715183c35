#pragma once
// Exact overlap tests between the shapes of queries, triggers and colliders.
#include <btBulletDynamicsCommon.h>

namespace engine {
class Collider;
}

namespace engine::physics {

// A shape placed in the world, as the overlap tests read it.
struct ShapeView {
    enum class Kind { Sphere, Box, Other };
    Kind kind = Kind::Other;
    btTransform pose = btTransform::getIdentity();  // world pose of the shape's centre
    btScalar radius = 0;                            // spheres
    btVector3 halfExtents{0, 0, 0};                 // boxes
    const btCollisionShape* shape = nullptr;        // for the general test

    static ShapeView Sphere(const btVector3& centre, btScalar radius);
    static ShapeView AxisBox(const btVector3& centre, const btVector3& halfExtents);
    // The collider's shape where the physics world has it now.
    static ShapeView Of(const Collider& collider);
};

// True when the two shapes overlap or touch. Spheres and boxes are tested exactly; any other
// pair (meshes) goes through Bullet's contact test in `world`.
bool ShapesOverlap(const ShapeView& a, const ShapeView& b, btCollisionWorld& world);

// World bounds of a shape view.
void ShapeBounds(const ShapeView& view, btVector3& min, btVector3& max);

}  // namespace engine::physics
