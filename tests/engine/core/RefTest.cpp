/*
 * Checks that a Ref reads null once its target is destroyed, and that Refs convert to a base type
 * and compare by target.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace engine;
using namespace engine::testing;

TEST(RefTest, StaleHandleReadsNullAfterDestruction) {
    auto engine = MakeManualEngine();
    engine->scenes().Register(0, "T", [](Scene&) {});
    engine->BuildSceneNow(0);
    GameObject* go = engine->scenes().activeScene()->CreateGameObject("Ball");
    Ref<GameObject> objectRef(go);
    // The component gets its own handle, to show that destroying the object also ends handles to
    // its components.
    Ref<Plain> componentRef(go->AddComponent<Plain>());
    Destroy(go);
    EXPECT_TRUE(objectRef) << "alive until the end of the frame";
    engine->RunFrame();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    // A new object may reuse the slot; the old handle still reads null.
    GameObject* other = engine->scenes().activeScene()->CreateGameObject("Other");
    Ref<Plain> fresh(other->AddComponent<Plain>());
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(fresh);
}

TEST(RefTest, ConvertsToBaseAndComparesByIdentity) {
    // This object stands outside any scene, so handles work here without an engine.
    GameObject holder("H");
    Plain* plain = holder.AddComponent<Plain>();
    Ref<Plain> a(plain);
    Ref<Component> base(a);
    EXPECT_EQ(base.Get(), plain);
    // Two handles made separately from the same pointer are equal, and one made from nothing tests
    // false.
    EXPECT_TRUE(a == Ref<Plain>(plain));
    EXPECT_FALSE(Ref<Plain>());
}
