/*
 * Keeps a tree of objects in which each parent owns its children and components, while parent and
 * scene are plain back pointers. Attaching, re-parenting and activating first update that state
 * and then hand the new object or component to the current engine to be woken, unless there is
 * none or it is deferring wakes. Switching off is handled here directly, walking down the tree.
 * Cloning builds a complete copy outside any scene, then makes a second pass to redirect
 * references.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
    // The remembered lookups hold raw pointers to the components just destroyed, so they must go
    // too.
    ComponentsChanged();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before any wake, so the component can already reach its object when it runs.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    if (parent_)
        for (auto& c : parent_->components_)
            c->OnChildrenChanged();
    if (scene_) {
        if (Engine* engine = Engine::CurrentOrNull()) {
            if (!engine->deferringWake()) engine->Wake(raw);
        }
    }
    return raw;
}

GameObject* GameObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child, bool worldPositionStays) {
    // The world pose is read while the old parent is still in place; once parent_ changes, the
    // same local values describe another pose.
    Vector3 worldPos = child->transform()->position();
    Quaternion worldRot = child->transform()->rotation();
    GameObject* raw = child.get();
    raw->parent_ = this;
    raw->transform_.Touch();
    children_.push_back(std::move(child));
    if (worldPositionStays) raw->transform()->SetPositionAndRotation(worldPos, worldRot);
    for (auto& c : components_)
        c->OnChildrenChanged();
    // Must be read before the scene is overwritten. DetachChild leaves scene_ set, so a child
    // moved from one parent to another is not woken a second time.
    bool wasInScene = raw->scene_ != nullptr;
    raw->SetSceneRecursive(scene_);
    if (scene_ && !wasInScene) {
        if (Engine* engine = Engine::CurrentOrNull()) {
            if (!engine->deferringWake()) engine->WakeTree(raw);
        }
    }
    return raw;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    // Only direct children are searched; for anything else the result is null and nothing changes.
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    out->transform_.Touch();
    for (auto& c : components_)
        c->OnChildrenChanged();
    return out;
}

std::size_t GameObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

// Takes the first child with each name and never backtracks: with two children "A", of which only
// the second has a "B", "A/B" gives null. An empty path gives this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : node->children_) {
            if (c->name() == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent, or outside a scene, only the flag changes, as the effective state
    // stays the same.
    if (parentActive && scene_) PropagateActive(active);
}

void GameObject::PropagateActive(bool becameActive) {
    Engine* engine = Engine::CurrentOrNull();
    if (becameActive) {
        if (engine && !engine->deferringWake()) engine->WakeTree(this);
        return;
    }
    for (auto& c : components_) {
        if (engine) engine->sequences().StopAll(c.get());
        if (c->enableCalled_) {
            // Cleared before the call, so a nested deactivation from OnDisable cannot call it
            // twice.
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    for (auto& child : children_)
        if (child->activeSelf_) child->PropagateActive(false);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->SetSceneRecursive(scene);
}

std::unique_ptr<GameObject> GameObject::CloneTree() const {
    ObjectRemap remap;
    std::unique_ptr<GameObject> copy = CloneInto(remap);
    // Remapping waits until the whole tree is copied, since a component may refer to an object
    // that is cloned after it.
    copy->RemapTree(remap);
    return copy;
}

std::unique_ptr<GameObject> GameObject::CloneInto(ObjectRemap& remap) const {
    auto copy = std::make_unique<GameObject>(name());
    remap.Add(this, copy.get());
    remap.Add(&transform_, &copy->transform_);
    copy->tag_ = tag_;
    copy->layer_ = layer_;
    copy->activeSelf_ = activeSelf_;
    copy->transform_.SetLocalPosition(transform_.localPosition());
    copy->transform_.SetLocalRotation(transform_.localRotation());
    copy->transform_.SetLocalScale(transform_.localScale());
    for (const auto& c : components_) {
        std::unique_ptr<Component> clone = c->Clone();
        remap.Add(c.get(), clone.get());
        clone->gameObject_ = copy.get();
        copy->components_.push_back(std::move(clone));
    }
    // Components were added here without AttachComponent, so nothing is woken and the lookups are
    // reset by hand.
    copy->ComponentsChanged();
    for (const auto& child : children_) {
        auto childCopy = child->CloneInto(remap);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

void GameObject::RemapTree(const ObjectRemap& remap) {
    for (auto& c : components_)
        c->RemapReferences(remap);
    for (auto& child : children_)
        child->RemapTree(remap);
}

}  // namespace engine
