/*
 * Owns a scene's root objects and finds objects by slash-separated path. New roots go through
 * AddRoot, which sets the scene on the whole subtree and may wake it, while DetachRoot hands
 * ownership back to the caller. SceneManager only records builders and the requested build index
 * here.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Scene::~Scene() {
    roots_.clear();
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
    if (parent) return parent->CreateChild(std::move(name));
    return AddRoot(std::make_unique<GameObject>(std::move(name)));
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    // Must be read before SetSceneRecursive assigns the scene: an object that already had one,
    // such as a child moved to the root, is not woken again.
    bool wasInScene = raw->scene() != nullptr;
    raw->parent_ = nullptr;
    roots_.push_back(std::move(object));
    raw->SetSceneRecursive(this);
    if (!wasInScene) {
        if (Engine* engine = Engine::CurrentOrNull())
            if (!engine->deferringWake()) engine->WakeTree(raw);
    }
    return raw;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [object](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // Root names may repeat, so a miss under one root moves on to the next. For "A/B/C", roots
        // named "A" are asked for "B/C".
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    builders_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
    pendingLoad_ = buildIndex;
}

}  // namespace engine
