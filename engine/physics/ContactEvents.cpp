// Finding new contacts and trigger entries after a step, and dispatching them.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

using physics::ShapeView;
using physics::ToBt;
using physics::ToGlm;

namespace {

// Marks a contact manifold whose pair already touched at the end of an earlier step (Bullet
// leaves this field of the manifold to its users and zeroes it for every new manifold).
constexpr int kTouchingTag = 0x746f7563;

// Accepts null, so the result of a Ref can be passed straight in. Hooks can disable or destroy
// either side, which is why this is asked again between calls.
bool Usable(const Collider* c) {
    return c && c->inWorld() && c->isActiveAndEnabled() && !c->gameObject()->isBeingDestroyed();
}

// Calls `hook` on every enabled component of the collider's object while it stays usable.
template <typename Hook>
void SendToObject(Collider* self, Hook&& hook) {
    // Works from a copy of the component list, because a hook may add or remove components while
    // the loop runs. Each reference is looked up just before its call and skipped if it is gone.
    std::vector<Ref<Component>> components;
    for (const auto& c : self->gameObject()->components())
        components.emplace_back(c.get());
    for (auto& ref : components) {
        if (!Usable(self)) return;
        Component* c = ref.Get();
        if (c && c->isActiveAndEnabled()) hook(c);
    }
}

}  // namespace

// Queues one event for each pair that began to touch in this step. The tag in the manifold is the
// memory between steps: it is set at the first contact and cleared when the contacts are gone.
void PhysicsWorld::CollectContacts() {
    auto colliderOf = [](const btCollisionObject* object, int childIndex) -> Collider* {
        if (object->getUserIndex() == physics::kBodyTag)
            return static_cast<Rigidbody*>(object->getUserPointer())->ColliderForChild(childIndex);
        if (object->getUserIndex() == physics::kColliderTag)
            return static_cast<Collider*>(object->getUserPointer());
        return nullptr;
    };
    auto velocityBefore = [](const btCollisionObject* object) {
        if (object->getUserIndex() != physics::kBodyTag) return Vector3(0);
        return static_cast<const Rigidbody*>(object->getUserPointer())->preStepVelocity_.held();
    };
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        int points = manifold->getNumContacts();
        if (points == 0) {
            // Bullet can keep a manifold while the two bounding boxes still overlap, even with no
            // contact left. Clearing the tag lets the pair report again when it next touches.
            manifold->m_companionIdA = 0;
            continue;
        }
        if (manifold->m_companionIdA == kTouchingTag) continue;
        manifold->m_companionIdA = kTouchingTag;
        int deepest = 0;
        // Distance is negative where the shapes penetrate, so the smallest is the deepest: of
        // 0.01, -0.03 and -0.01 the second point is chosen.
        for (int p = 1; p < points; ++p)
            if (manifold->getContactPoint(p).getDistance() <
                manifold->getContactPoint(deepest).getDistance())
                deepest = p;
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        // The contact's index picks the collider within a compound body; a standalone collider
        // ignores it.
        Collider* ca = colliderOf(a, point.m_index0);
        Collider* cb = colliderOf(b, point.m_index1);
        if (!ca || !cb) continue;
        Event e;
        e.a = ca;
        e.b = cb;
        e.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        e.normal = ToGlm(point.m_normalWorldOnB);  // from b toward a
        // Uses the velocities held from before the step, since the solver has already changed the
        // current ones. A ball falling at (0, -5, 0) onto a static floor gives (0, -5, 0) when the
        // ball is a.
        e.relativeVelocity = velocityBefore(a) - velocityBefore(b);
        events_.push_back(std::move(e));
    }
}

// Tests each trigger's shape directly against its neighbours and compares the ids found with those
// of the last pass. An id that is new makes an event; one that has gone is simply forgotten, so
// entering again reports again.
void PhysicsWorld::CollectTriggers() {
    std::vector<std::pair<std::uint32_t, Collider*>> inside;
    for (Collider* trigger : triggers_) {
        if (!trigger->object_) continue;
        ShapeView view = ShapeView::Of(*trigger);
        btVector3 min, max;
        physics::ShapeBounds(view, min, max);
        GatherCandidates(ToGlm(min), ToGlm(max));
        GameObject* self = trigger->gameObject();
        int layer = self->layer();
        // True also for a trigger carried by a body on its object, which can then meet static
        // colliders.
        bool selfMoves = trigger->attachedRigidbody() != nullptr;
        inside.clear();
        auto consider = [&](Collider* c) {
            if (!c->shape_ || c->gameObject() == self) return;
            if (!selfMoves && !c->body_) return;  // two static things never meet
            if (!GetLayerCollision(layer, c->gameObject()->layer())) return;
            if (!physics::ShapesOverlap(view, ShapeView::Of(*c), bullet_->world)) return;
            inside.emplace_back(c->id_, c);
        };
        for (const void* client : scratchObjects_) {
            auto* object = static_cast<const btCollisionObject*>(client);
            if (object->getUserIndex() == physics::kBodyTag) {
                // A body is one broadphase object, so its colliders are tested one by one.
                for (Collider* c : static_cast<Rigidbody*>(object->getUserPointer())->colliders_)
                    consider(c);
            } else if (object->getUserIndex() == physics::kColliderTag) {
                auto* c = static_cast<Collider*>(object->getUserPointer());
                if (!c->isTrigger_) consider(c);
            }
        }
        // Sorting by id gives a repeatable event order and keeps inside_ sorted for the binary
        // search of the next pass. With {2, 5} stored and {2, 7} found, only 7 makes an event and
        // {2, 7} is stored.
        std::sort(inside.begin(), inside.end());
        std::vector<std::uint32_t> ids;
        ids.reserve(inside.size());
        for (auto& [id, c] : inside) {
            ids.push_back(id);
            if (!std::binary_search(trigger->inside_.begin(), trigger->inside_.end(), id)) {
                Event e;
                e.trigger = true;
                e.a = trigger;
                e.b = c;
                events_.push_back(std::move(e));
            }
        }
        trigger->inside_ = std::move(ids);
    }
}

// Takes the whole queue before calling any hook, so events queued meanwhile go into a fresh list
// and do not disturb this loop. Each side is checked again before its turn, because an earlier
// hook may have disabled or destroyed it.
void PhysicsWorld::DispatchEvents() {
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!Usable(a) || !Usable(b)) continue;
        if (e.trigger) {
            SendToObject(a, [b](Component* c) { c->OnTriggerEnter(b); });
            if (Usable(a) && Usable(b))
                SendToObject(b, [a](Component* c) { c->OnTriggerEnter(a); });
            continue;
        }
        Collision forA{b, a, e.point, e.normal, e.relativeVelocity};
        SendToObject(a, [&forA](Component* c) { c->OnCollisionEnter(forA); });
        if (!Usable(a) || !Usable(b)) continue;
        // The same contact seen from b: the normal and the relative velocity change sign, so (0,
        // -5, 0) becomes (0, 5, 0).
        Collision forB{a, b, e.point, -e.normal, -e.relativeVelocity};
        SendToObject(b, [&forB](Component* c) { c->OnCollisionEnter(forB); });
    }
}

}  // namespace engine
