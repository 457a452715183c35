/*
 * Turns a box size and world scale into a Bullet box shape, using one half-extent calculation for
 * both the shape and worldHalfExtents().
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"

namespace engine {

namespace {
constexpr float kMinimumHalfExtent = 1e-4f;

Vector3 HalfExtents(const Vector3& size, const Vector3& scale) {
    // Mirrored scales count as positive and flat sides get a minimum: size (2, 0, 4) at scale 1
    // gives (1, 0.0001, 2).
    Vector3 h = glm::abs(size * scale) * 0.5f;
    return glm::max(h, Vector3(kMinimumHalfExtent));
}
}  // namespace

void BoxCollider::SetSize(const Vector3& size) {
    size_ = glm::abs(size);
    ShapeSettingsChanged();
}

Vector3 BoxCollider::worldHalfExtents() const {
    return HalfExtents(size_, transform() ? transform()->lossyScale() : Vector3(1));
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    Vector3 h = HalfExtents(size_, scale);
    auto box = std::make_unique<btBoxShape>(physics::ToBt(h));
    // Bullet keeps the margin inside the box; thin walls need a margin thinner than they are.
    float thinnest = std::min({h.x, h.y, h.z});
    // A thinnest half extent of 0.02 caps the margin at 0.01.
    if (box->getMargin() > thinnest * 0.5f) box->setMargin(thinnest * 0.5f);
    return box;
}

}  // namespace engine
