#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/PerObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Maps the objects of an original tree to their copies while Instantiate copies it.
class ObjectRemap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    // Points `ref` at the copy of what it points at, when that lies in the copied tree.
    template <typename T>
    void Remap(Ref<T>& ref) const {
        T* target = ref.Get();
        if (!target) return;
        auto it = map_.find(static_cast<const Object*>(target));
        if (it != map_.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// A behaviour on a GameObject. The frame loop calls the virtual hooks (see Engine.h for the order).
class Component : public Object {
public:
    Component() = default;
    // A copy (Instantiate) takes the settings; its place in a tree and its lifecycle start afresh.
    Component(const Component& other) = default;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object in a scene.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // The engine prints a component as "ObjectName (TypeName)".
    std::string DisplayText() const override;
    std::string TypeName() const;

    // Deep copy for Instantiate; implemented by ComponentOf<T>.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After Instantiate copied a tree: point references into the original tree at the copies
    // (a component that keeps Refs to its own template's parts overrides this).
    virtual void RemapReferences(const ObjectRemap& /*remap*/) {}

    // Timed sequences owned by this component; stopped when it is disabled or destroyed.
    void StartSequence(std::string name, Sequence sequence);
    void StopSequence(const std::string& name);
    void StopAllSequences();
    bool IsSequenceRunning(const std::string& name) const;
    // Calls `method` after `delaySeconds` of scaled time, under `name`.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> method);
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Subscribes to `event` for as long as this component lives (a copy does not inherit it).
    template <typename... Args, typename Handler>
    void Listen(Event<Args...>& event, Handler handler) {
        subscriptions_.Listen(event, std::move(handler));
    }
    // Calls `method` of this component on every raise of `event`, for as long as it lives.
    template <typename... Args, typename T, typename... Params>
    void Listen(Event<Args...>& event, void (T::*method)(Params...)) {
        T* self = static_cast<T*>(this);
        subscriptions_.Listen(event, [self, method](Args... args) { (self->*method)(args...); });
    }
    // Drops every subscription Listen made (a component that listens anew on each set-up).
    void StopListening() { subscriptions_.Clear(); }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base versions mark themselves as not overridden, so the frame loop stops calling them.
    virtual void FixedUpdate() { skipPhases_ |= kSkipFixedUpdate; }
    virtual void Update() { skipPhases_ |= kSkipUpdate; }
    virtual void LateUpdate() { skipPhases_ |= kSkipLateUpdate; }
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // A child was added to this object, taken from it, or given a new component.
    virtual void OnChildrenChanged() {}
    // Physics callbacks, dispatched after each step.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}

private:
    friend class GameObject;
    friend class Engine;
    PerObject<GameObject*> gameObject_;
    bool enabled_ = true;
    PerObject<bool> awoken_;
    PerObject<bool> started_;
    PerObject<bool> enableCalled_;  // OnEnable ran without a matching OnDisable
    static constexpr unsigned kSkipFixedUpdate = 1, kSkipUpdate = 2, kSkipLateUpdate = 4;
    unsigned skipPhases_ = 0;
    Subscriptions subscriptions_;
};

// Gives a component type its Clone through its copy constructor.
template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
}  // namespace engine
