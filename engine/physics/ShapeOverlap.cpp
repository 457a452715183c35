/*
 * Decides whether two placed shapes touch, and computes the world bounds of one. ShapesOverlap
 * picks a test by the kinds of the pair: spheres and boxes get closed-form tests that read just
 * the two views, while a pair with any other kind is handed to Bullet through the world argument.
 * Touching counts as overlapping on each of these paths. No state is kept between calls.
 */
#include "engine/physics/ShapeOverlap.h"

#include <cmath>

namespace engine::physics {

// The pose keeps its identity rotation and the shape pointer stays null; the sphere tests read the
// origin and the radius alone.
ShapeView ShapeView::Sphere(const btVector3& centre, btScalar radius) {
    ShapeView v;
    v.kind = Kind::Sphere;
    v.pose.setOrigin(centre);
    v.radius = radius;
    return v;
}

// The rotation stays identity, so the box is aligned to the world axes. A turned box needs its
// basis set in the pose, which BoxBox, SphereBox and ShapeBounds all honour.
ShapeView ShapeView::AxisBox(const btVector3& centre, const btVector3& halfExtents) {
    ShapeView v;
    v.kind = Kind::Box;
    v.pose.setOrigin(centre);
    v.halfExtents = halfExtents;
    return v;
}

namespace {

bool SphereSphere(const ShapeView& a, const ShapeView& b) {
    btScalar reach = a.radius + b.radius;
    // Comparing squares avoids a square root. Radii 1 and 2 with centres 3 apart give 9 <= 9, so
    // exact contact counts.
    return (a.pose.getOrigin() - b.pose.getOrigin()).length2() <= reach * reach;
}

bool SphereBox(const ShapeView& sphere, const ShapeView& box) {
    // In the box's own frame the box is centred and axis-aligned. The pose is expected to be
    // rigid, so distances measured here equal world distances.
    btVector3 local = box.pose.invXform(sphere.pose.getOrigin());
    // Clamping gives the point of the box nearest to the sphere's centre. With half extents of 1,
    // a centre at (3, 0, 0) clamps to (1, 0, 0): squared distance 4, touched by a radius of 2. A
    // centre inside the box clamps to itself, so the distance is 0.
    btVector3 clamped(btClamped(local.x(), -box.halfExtents.x(), box.halfExtents.x()),
                      btClamped(local.y(), -box.halfExtents.y(), box.halfExtents.y()),
                      btClamped(local.z(), -box.halfExtents.z(), box.halfExtents.z()));
    return (local - clamped).length2() <= sphere.radius * sphere.radius;
}

// Separating-axis test of two oriented boxes (the 15 axes: 3 + 3 faces, 9 edge pairs).
bool BoxBox(const ShapeView& a, const ShapeView& b) {
    const btMatrix3x3& ra = a.pose.getBasis();
    const btMatrix3x3& rb = b.pose.getBasis();
    // Rotation of b in a's frame, and b's centre in a's frame.
    btMatrix3x3 r = ra.transposeTimes(rb);
    btVector3 t = ra.transpose() * (b.pose.getOrigin() - a.pose.getOrigin());
    // When an edge of each box is nearly parallel, their cross product is close to zero and
    // rounding alone could make the axis look separating. The small addition widens the projected
    // extents, so doubtful cases lean towards overlap.
    const btScalar eps = btScalar(1e-6);
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            absR[i][j] = std::fabs(r[i][j]) + eps;
    const btVector3& ea = a.halfExtents;
    const btVector3& eb = b.halfExtents;
    // Face axes of a. Row i of absR projects b's half extents onto a's axis i. Two unrotated boxes
    // with half extents of 1 and centres 3 apart on x give 3 > about 2, which proves a gap; one
    // such axis settles the answer.
    for (int i = 0; i < 3; ++i) {
        btScalar rA = ea[i];
        btScalar rB = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > rA + rB) return false;
    }
    // Face axes of b. Column j of r is b's axis j seen from a, so d is the centre offset measured
    // along that axis.
    for (int j = 0; j < 3; ++j) {
        btScalar rA = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        btScalar rB = eb[j];
        btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(d) > rA + rB) return false;
    }
    // Cross products of a's edge i and b's edge j. The axis is perpendicular to both edges, so the
    // extents along i and j drop out and the other two of each box remain. For i = 0, j = 0 the
    // axis is (0, -r[2][0], r[1][0]). It is not normalised, which is harmless because d, rA and rB
    // all carry the same length factor.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            btScalar rA = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            btScalar rB = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(d) > rA + rB) return false;
        }
    }
    return true;
}

// Collects Bullet's contact points into one flag, which stays set once a point has qualified.
struct AnyTouch : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can report points for shapes that are still slightly apart, with a positive
        // distance, so a reported point alone is no proof of contact.
        if (point.getDistance() <= btScalar(1e-4)) touching = true;
        return 0;
    }
};

// Bullet's own pair test for shapes the exact tests do not cover.
bool GeneralTest(const ShapeView& a, const ShapeView& b, btCollisionWorld& world) {
    // Both primitives are built for both views, whichever kind they are, so that shapeOf can
    // return a pointer to a local that lives until the contact test is over.
    btSphereShape sphereA(a.radius), sphereB(b.radius);
    btBoxShape boxA(a.halfExtents), boxB(b.halfExtents);
    auto shapeOf = [](const ShapeView& v, btSphereShape& s, btBoxShape& bx) -> btCollisionShape* {
        switch (v.kind) {
            case ShapeView::Kind::Sphere:
                return &s;
            case ShapeView::Kind::Box:
                return &bx;
            default:
                // setCollisionShape takes a non-const pointer, hence the cast.
                return const_cast<btCollisionShape*>(v.shape);
        }
    };
    btCollisionShape* shapeA = shapeOf(a, sphereA, boxA);
    btCollisionShape* shapeB = shapeOf(b, sphereB, boxB);
    // A view of another kind without a shape overlaps nothing.
    if (!shapeA || !shapeB) return false;
    // Temporary objects that are not added to the world; they just carry shape and pose into the
    // pair test.
    btCollisionObject objectA, objectB;
    objectA.setCollisionShape(shapeA);
    objectA.setWorldTransform(a.pose);
    objectB.setCollisionShape(shapeB);
    objectB.setWorldTransform(b.pose);
    AnyTouch touch;
    world.contactPairTest(&objectA, &objectB, touch);
    return touch.touching;
}

}  // namespace

bool ShapesOverlap(const ShapeView& a, const ShapeView& b, btCollisionWorld& world) {
    using K = ShapeView::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b);
    if (a.kind == K::Sphere && b.kind == K::Box) return SphereBox(a, b);
    // Swapped, because SphereBox expects the sphere first.
    if (a.kind == K::Box && b.kind == K::Sphere) return SphereBox(b, a);
    if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
    return GeneralTest(a, b, world);
}

void ShapeBounds(const ShapeView& view, btVector3& min, btVector3& max) {
    switch (view.kind) {
        case ShapeView::Kind::Sphere: {
            btVector3 r(view.radius, view.radius, view.radius);
            min = view.pose.getOrigin() - r;
            max = view.pose.getOrigin() + r;
            return;
        }
        case ShapeView::Kind::Box: {
            const btMatrix3x3& basis = view.pose.getBasis();
            // The reach along a world axis is the sum of the half extents weighted by the absolute
            // entries of that basis row. Half extents (2, 1, 1) turned 90 degrees about z become
            // (1, 2, 1).
            btVector3 extent(basis[0].absolute().dot(view.halfExtents),
                             basis[1].absolute().dot(view.halfExtents),
                             basis[2].absolute().dot(view.halfExtents));
            min = view.pose.getOrigin() - extent;
            max = view.pose.getOrigin() + extent;
            return;
        }
        // Without a shape the bounds shrink to the single point at the pose's origin.
        default:
            if (view.shape) {
                view.shape->getAabb(view.pose, min, max);
            } else {
                min = max = view.pose.getOrigin();
            }
    }
}

}  // namespace engine::physics
