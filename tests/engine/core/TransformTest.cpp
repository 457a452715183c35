/*
 * Checks that a Transform's cached world matrix stays correct when anything above it changes. A
 * grandchild is taken through a list of changes to itself, its ancestors and the parent links;
 * after each one its matrix is compared with one that Composed multiplies out from the local
 * values alone. The steps share one hierarchy and build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The world matrix composed from scratch, parent by parent.
Matrix4 Composed(const Transform* t) {
    // Scale applies first, then rotation, then translation, and the parent's matrix goes on the
    // left.
    Matrix4 local = glm::translate(Matrix4(1), t->localPosition()) *
                    glm::mat4_cast(t->localRotation()) * glm::scale(Matrix4(1), t->localScale());
    return t->parent() ? Composed(t->parent()) * local : local;
}

}  // namespace

// The world matrix is kept between calls: after every kind of change to the object, a parent,
// a grandparent or the chain itself, it equals the matrix composed afresh.
TEST(TransformTest, TheKeptWorldMatrixFollowsEveryChangeUpTheChain) {
    auto a = std::make_unique<GameObject>("A");
    auto b = std::make_unique<GameObject>("B");
    GameObject* child = a->CreateChild("Child");
    GameObject* grandchild = child->CreateChild("Grandchild");
    // An offset from the parent makes turns and scales higher up move the grandchild too.
    grandchild->transform()->SetLocalPosition({1, 2, 3});
    b->transform()->SetLocalPosition({-5, 0, 0});

    struct Step {
        const char* what;
        void (*change)(GameObject* a, GameObject* b, GameObject* child, GameObject* grandchild);
    } steps[] = {
        {"nothing", [](GameObject*, GameObject*, GameObject*, GameObject*) {}},
        {"grandparent moved",
         [](GameObject* root, GameObject*, GameObject*, GameObject*) {
             root->transform()->SetLocalPosition({10, 0, 0});
         }},
        {"parent turned",
         [](GameObject*, GameObject*, GameObject* c, GameObject*) {
             c->transform()->SetLocalEulerAngles({0, 90, 0});
         }},
        {"grandparent scaled",
         [](GameObject* root, GameObject*, GameObject*, GameObject*) {
             root->transform()->SetLocalScale({2, 2, 2});
         }},
        {"object itself moved",
         [](GameObject*, GameObject*, GameObject*, GameObject* g) {
             g->transform()->SetLocalPosition({0, -1, 4});
         }},
        {"parent moved under another root, keeping its local pose",
         [](GameObject*, GameObject* otherRoot, GameObject* c, GameObject*) {
             // With false the local values stay, so the world matrix has to change with the new
             // parent.
             c->transform()->SetParent(otherRoot->transform(), false);
         }},
        {"new root moved",
         [](GameObject*, GameObject* otherRoot, GameObject*, GameObject*) {
             otherRoot->transform()->SetLocalRotation(math::Euler(30, 0, 0));
         }},
        {"parent detached to no parent",
         [](GameObject*, GameObject* otherRoot, GameObject* c, GameObject*) {
             otherRoot->DetachChild(c).release();  // the loop below takes ownership of it
         }},
    };
    std::unique_ptr<GameObject> detached;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Without this read the next one might compute the matrix anew anyway, and a change that
        // failed to mark it outdated would go unnoticed.
        grandchild->transform()->localToWorldMatrix();  // keep one before the change
        step.change(a.get(), b.get(), child, grandchild);
        // Only the last step leaves the child without a parent. From then on no GameObject owns
        // it, so it is adopted here, once, and freed at the end of the test.
        if (!child->parent() && !detached) detached.reset(child);
        const Matrix4 kept = grandchild->transform()->localToWorldMatrix();
        const Matrix4 fresh = Composed(grandchild->transform());
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_FLOAT_EQ(kept[c][r], fresh[c][r]) << "column " << c << " row " << r;
    }
}
