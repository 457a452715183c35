#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

// A node of a scene: owns its transform, its components and its child objects.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    // Adds a component; on an object in a scene it wakes (Awake, OnEnable) at once,
    // unless the scene is being built (then after the builder returns).
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    // The first component of type T. Answers are remembered per type until the object's
    // components change: a dynamic_cast over every component, every frame, is what the UI and
    // ball passes would otherwise spend their time on.
    template <typename T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& known : lookups_)
            if (known.type == type) return static_cast<T*>(known.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        lookups_.push_back({type, found});
        return found;
    }
    // Calls `visit(T*)` for each component of type T, in order, without building a list.
    template <typename T, typename Visit>
    void ForEachComponent(Visit&& visit) const {
        if (!GetComponent<T>()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) visit(t);
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T* t) { out.push_back(t); });
        return out;
    }
    // Depth first, this object first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && scene_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Children.
    GameObject* CreateChild(std::string name);
    GameObject* AddChild(std::unique_ptr<GameObject> child, bool worldPositionStays = false);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t siblingIndex() const;
    // "Child/Grandchild" below this object.
    GameObject* FindChild(std::string_view path) const;

    // Active state.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    Scene* scene() const { return scene_; }
    bool isBeingDestroyed() const { return destroying_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    // Deep copy of this tree (not in any scene); components are cloned, not woken, and their
    // references into this tree point at the copies.
    std::unique_ptr<GameObject> CloneTree() const;

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && scene_ && !activeInHierarchy()) return;
        ForEachComponent<T>([&out](T* t) { out.push_back(t); });
        for (const auto& child : children_)
            child->CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<GameObject> CloneInto(class ObjectRemap& remap) const;
    void RemapTree(const class ObjectRemap& remap);
    void PropagateActive(bool becameActive);

    void ComponentsChanged() { lookups_.clear(); }

    struct Lookup {
        const std::type_info* type;
        void* found;  // a T*, or null: the object has no T
    };
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool dontDestroyOnLoad_ = false;
};

}  // namespace engine
