#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// The root objects of one loaded scene.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Takes ownership of a root object (from Instantiate, or kept across a load).
    GameObject* AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // "Root/Child/Grandchild"; inactive objects are found too.
    GameObject* Find(std::string_view path) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_)
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }

private:
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Builds scenes by build index; a load happens at the end of the frame that asks for it.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    void Register(int buildIndex, std::string name, Builder builder);
    bool HasScene(int buildIndex) const { return builders_.count(buildIndex) > 0; }
    void LoadScene(int buildIndex);
    bool loadPending() const { return pendingLoad_ >= 0; }

    Scene* activeScene() const { return active_.get(); }
    // Objects marked to survive a load live here.
    Scene* persistentScene() const { return persistent_.get(); }

private:
    friend class Engine;
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::map<int, Entry> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    int pendingLoad_ = -1;
};

}  // namespace engine
