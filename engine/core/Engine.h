#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace engine {

// The frame loop. One engine is current at a time (tests make a fresh one per case).
//
// Frame order: clocks, services BeginFrame, Start of new components, fixed steps
// (FixedUpdate, services FixedStep: physics and its callbacks) as often as the accumulated
// scaled time asks, Update, services Update, timed sequences, LateUpdate, services
// LateUpdate, Render, end-of-frame sequences, deferred destruction, scene load, services
// EndFrame.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    SceneManager& scenes() { return scenes_; }
    SequenceScheduler& sequences() { return sequences_; }
    Clock& clock() { return *clock_; }

    template <typename T>
    T* AddService(std::unique_ptr<T> service) {
        T* raw = service.get();
        serviceIndex_[std::type_index(typeid(T))] = raw;
        services_.push_back(std::move(service));
        return raw;
    }
    // The running engine's service of type T, or null (no engine running, or none of that type).
    // This is how every part of the game reaches a service.
    template <typename T>
    static T* Find() {
        Engine* engine = CurrentOrNull();
        return engine ? engine->GetService<T>() : nullptr;
    }
    // The running engine's service of type T, or else the stand-in T gives with its
    // `static T& Fallback()`, for services the game must always be able to call.
    template <typename T>
    static T& FindOrFallback() {
        if (T* service = Find<T>()) return *service;
        return T::Fallback();
    }

    template <typename T>
    T* GetService() const {
        auto it = serviceIndex_.find(std::type_index(typeid(T)));
        if (it != serviceIndex_.end()) return static_cast<T*>(it->second);
        for (const auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until `seconds` of scaled game time have passed (manual clock runs).
    void RunForSeconds(double seconds);
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    void SetPaused(bool paused);

    // Object lifecycle, used by GameObject/Component and the free functions below.
    void Destroy(Object* object);
    void WakeTree(GameObject* root);
    void Wake(Component* component);
    bool deferringWake() const { return deferWake_ > 0; }
    void FlushDestroyed();
    void BuildSceneNow(int buildIndex);

    // While alive, objects added to scenes wait to be woken until the scope ends.
    class DeferWakeScope {
    public:
        explicit DeferWakeScope(Engine& engine);
        ~DeferWakeScope();

    private:
        Engine& engine_;
        std::vector<Ref<GameObject>> pending_;
        friend class Engine;
    };

private:
    template <typename F>
    void ForEachLive(unsigned skipBit, F&& call);
    std::vector<Ref<Component>>& PhaseList(unsigned skipBit);
    void RunStarts();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void NotifyDestroy(GameObject* object);

    std::unique_ptr<Clock> clock_;
    SceneManager scenes_;
    SequenceScheduler sequences_;
    std::vector<std::unique_ptr<EngineService>> services_;
    std::unordered_map<std::type_index, EngineService*> serviceIndex_;
    std::vector<Ref<Component>> components_;
    // The components each frame phase calls, in the order they woke (a subset of components_).
    std::vector<Ref<Component>> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DeferWakeScope*> deferScopes_;
    int deferWake_ = 0;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    Engine* previous_ = nullptr;
};

// Marks an object (or component) for destruction at the end of the frame; twice is harmless.
void Destroy(Object* object);
template <typename T>
void Destroy(const Ref<T>& ref) {
    Destroy(static_cast<Object*>(ref.Get()));
}
// Deep-copies `original` into the active scene (or under `parent`) and wakes the copy.
GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// Moves a root object to the scene kept across loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
