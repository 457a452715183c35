/*
 * Drives the game frame by frame and owns the life cycle of components, from waking through
 * starting and updating to destruction. Waking puts a component in the lists that later phases
 * walk; these lists hold Refs, so an entry whose object has died reads as null and is dropped
 * later. Destruction and scene loads are requested at any time but carried out near the end of a
 * frame, after rendering. User callbacks can add or remove objects at almost any point, which is
 * why loops run over copies or by index and look pointers up again after a call. Engines nest: a
 * new one becomes current and its destructor restores the one before, so they must be destroyed in
 * reverse order.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
// Absorbs rounding in the accumulator: with a step of 0.02, a sum of 0.01999995 still counts as a
// full step.
constexpr double kStepEpsilon = 1e-7;
// A slow frame may not make the next one slower: at most this many fixed steps a frame, and the
// game time past them is dropped (the game slows down instead of catching up).
constexpr int kMaxFixedStepsPerFrame = 5;
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<RealClock>()) {
    previous_ = gCurrent;
    gCurrent = this;
    Time::Reset();
}

// This engine stays current until the last line, so destructors that look up the current engine
// still find this one.
Engine::~Engine() {
    Quit();
    // Scenes first (components may still reach services while they go), then services.
    scenes_.active_.reset();
    scenes_.persistent_.reset();
    sequences_.Clear();
    services_.clear();
    gCurrent = previous_;
}

// Needs a living engine, as the pointer is dereferenced unchecked; code that may run without one
// uses CurrentOrNull.
Engine& Engine::Current() {
    return *gCurrent;
}
Engine* Engine::CurrentOrNull() {
    return gCurrent;
}

// Walks by index because a callback can wake components, and the push_back that follows may
// reallocate the list. The component is looked up again after the call since it may have died in
// it. Disabled or unstarted components are passed over but keep their place.
template <typename F>
void Engine::ForEachLive(unsigned skipBit, F&& call) {
    std::vector<Ref<Component>>& list = PhaseList(skipBit);
    // Components added during the pass wait for the next one.
    std::size_t count = list.size();
    bool stale = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i].Get();
        if (!c || (c->skipPhases_ & skipBit)) {
            stale = true;
            continue;
        }
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        call(c);
        c = list[i].Get();
        stale = stale || !c || (c->skipPhases_ & skipBit);
    }
    // The dead, and those that turned out not to have this phase, leave the list in order.
    if (stale)
        std::erase_if(list, [skipBit](const Ref<Component>& r) {
            const Component* c = r.Get();
            return !c || (c->skipPhases_ & skipBit);
        });
}

std::vector<Ref<Component>>& Engine::PhaseList(unsigned skipBit) {
    return skipBit == Component::kSkipFixedUpdate ? fixedUpdaters_
           : skipBit == Component::kSkipUpdate    ? updaters_
                                                  : lateUpdaters_;
}

// Start can create more components, so batches are taken until just inactive or dead entries
// remain. Without that test, one disabled component would be requeued forever and the loop would
// never end.
void Engine::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c || c->started_) continue;
            if (!c->isActiveAndEnabled()) {
                pendingStart_.push_back(ref);  // starts when it is first enabled
                continue;
            }
            // Set before the call, so a nested RunStarts cannot start it twice.
            c->started_ = true;
            c->Start();
        }
        // Components that could not start yet stay pending; stop once nothing else was added.
        if (std::all_of(pendingStart_.begin(), pendingStart_.end(), [](const Ref<Component>& r) {
                Component* c = r.Get();
                return !c || !c->isActiveAndEnabled();
            }))
            break;
    }
}

void Engine::RunFrame() {
    double frameSeconds = clock_->NextFrameSeconds();
    Time::frameCount_ += 1;
    Time::unscaledDeltaTime_ = static_cast<float>(frameSeconds);
    Time::unscaledTime_ += frameSeconds;
    double capped = std::min<double>(frameSeconds, Time::maximumDeltaTime_);
    double scaled = capped * Time::timeScale_;
    const double fixedDt = Time::fixedDeltaTime_;
    // Limits the time added so that the accumulator never holds more than five steps. With a step
    // of 0.02 and 0.015 left over, the budget is about 0.085: a longer frame is cut to that, the
    // sum becomes 0.1, and five steps use it up. Game time advances by the cut value too, so it
    // stays level with the fixed steps.
    const double stepBudget = kMaxFixedStepsPerFrame * fixedDt + kStepEpsilon - fixedAccumulator_;
    scaled = std::clamp(scaled, 0.0, std::max(stepBudget, 0.0));
    Time::deltaTime_ = static_cast<float>(scaled);
    Time::time_ += scaled;

    for (auto& s : services_)
        s->BeginFrame();
    RunStarts();

    fixedAccumulator_ += scaled;
    int steps = 0;
    while (fixedAccumulator_ + kStepEpsilon >= fixedDt && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDt;
        ++steps;
        Time::inFixedStep_ = true;
        Time::fixedTime_ += fixedDt;
        ForEachLive(Component::kSkipFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        for (auto& s : services_)
            s->FixedStep(static_cast<float>(fixedDt));
        Time::inFixedStep_ = false;
        // Components created in this step are started before the next step calls their
        // FixedUpdate.
        RunStarts();
    }

    RunStarts();
    ForEachLive(Component::kSkipUpdate, [](Component* c) { c->Update(); });
    for (auto& s : services_)
        s->Update();
    sequences_.ResumeFramePhase();
    ForEachLive(Component::kSkipLateUpdate, [](Component* c) { c->LateUpdate(); });
    for (auto& s : services_)
        s->LateUpdate();
    for (auto& s : services_)
        s->Render();
    sequences_.ResumeEndOfFramePhase();
    // Runs after rendering, so an object destroyed earlier in the frame can still be updated and
    // drawn in it.
    FlushDestroyed();

    if (scenes_.pendingLoad_ >= 0) {
        int index = scenes_.pendingLoad_;
        // Cleared before building, so a load requested by the new scene's own code is kept for the
        // next frame.
        scenes_.pendingLoad_ = -1;
        BuildSceneNow(index);
    }
    for (auto& s : services_)
        s->EndFrame();

    // Forget dead components now and then so the lists do not grow without bound.
    if ((Time::frameCount_ & 63) == 0) {
        std::erase_if(components_, [](const Ref<Component>& r) { return !r; });
    }
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        RunFrame();
}

// Whole frames are run, so the end may be overshot by part of a frame. The guard ends the loop
// after ten million frames when game time stands still, as with a time scale of 0.
void Engine::RunForSeconds(double seconds) {
    double end = Time::timeAsDouble() + seconds;
    int guard = 0;
    while (Time::timeAsDouble() + 1e-9 < end && !quitRequested_ && guard++ < 10000000)
        RunFrame();
}

void Engine::SetPaused(bool paused) {
    auto all = components_;
    for (auto& ref : all)
        if (Component* c = ref.Get()) c->OnApplicationPause(paused);
}

// Runs once however often it is called; the destructor calls it again in case nobody did.
void Engine::Quit() {
    if (quitDone_) return;
    quitDone_ = true;
    auto all = components_;
    for (auto& ref : all)
        if (Component* c = ref.Get()) c->OnApplicationQuit();
    for (auto& s : services_)
        s->OnQuit();
}

// Can be called repeatedly: Awake runs once, while OnEnable runs whenever the component is enabled
// and has no OnEnable outstanding. An object outside a scene or inactive is left untouched, to be
// woken by a later call.
void Engine::Wake(Component* c) {
    GameObject* go = c->gameObject();
    if (!go || !go->scene() || !go->activeInHierarchy()) return;
    Ref<Component> ref(c);
    if (!c->awoken_) {
        // Set before Awake, so that a nested wake of the same component does not run it again.
        c->awoken_ = true;
        components_.push_back(ref);
        for (unsigned phase :
             {Component::kSkipFixedUpdate, Component::kSkipUpdate, Component::kSkipLateUpdate})
            if (!(c->skipPhases_ & phase)) PhaseList(phase).push_back(ref);
        pendingStart_.push_back(ref);
        c->Awake();
        if (!ref) return;
    }
    // Activity is tested again because Awake may have switched the object or the component off.
    if (c->enabled_ && !c->enableCalled_ && go->activeInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

// Wakes a parent's components before its children, and stops if one of them destroys the root.
void Engine::WakeTree(GameObject* root) {
    if (!root->activeInHierarchy()) return;
    Ref<GameObject> rootRef(root);
    // Copy the list: a component's Awake may add components or children.
    std::vector<Ref<Component>> comps;
    for (auto& c : root->components_)
        comps.emplace_back(c.get());
    for (auto& ref : comps) {
        if (Component* c = ref.Get()) Wake(c);
        if (!rootRef) return;
    }
    std::vector<Ref<GameObject>> children;
    for (auto& child : root->children_)
        children.emplace_back(child.get());
    for (auto& ref : children)
        if (GameObject* child = ref.Get())
            if (child->activeSelf_) WakeTree(child);
}

Engine::DeferWakeScope::DeferWakeScope(Engine& engine) : engine_(engine) {
    ++engine_.deferWake_;
}

// Scopes nest by count, and the outermost one does the waking. Roots are gathered first because
// Awake may add or remove some; components already awake are not awoken again.
Engine::DeferWakeScope::~DeferWakeScope() {
    --engine_.deferWake_;
    if (engine_.deferWake_ > 0) return;
    // Wake everything in the scenes that has not woken yet, in scene order.
    std::vector<Ref<GameObject>> roots;
    for (Scene* scene : {engine_.scenes_.persistent_.get(), engine_.scenes_.active_.get()})
        if (scene)
            for (auto& r : scene->roots())
                roots.emplace_back(r.get());
    for (auto& ref : roots)
        if (GameObject* root = ref.Get()) engine_.WakeTree(root);
}

void Destroy(Object* object) {
    if (!object) return;
    if (Engine* engine = Engine::CurrentOrNull()) engine->Destroy(object);
}

// Nothing is freed here. A game object's whole subtree is marked at once, and the mark makes a
// second request return early. A component queued twice is harmless as well, since its second Ref
// is null by the time it is reached.
void Engine::Destroy(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroying_) return;
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->destroying_ = true;
            for (auto& child : o->children_)
                stack.push_back(child.get());
        }
    }
    destroyQueue_.emplace_back(object);
}

// Works from the deepest children up, while the whole tree still exists, so callbacks can reach
// their parents. Sequences stop first; OnDisable is sent just to components whose OnEnable ran,
// and OnDestroy to those that awoke.
void Engine::NotifyDestroy(GameObject* object) {
    for (auto& child : object->children_)
        NotifyDestroy(child.get());
    for (auto& c : object->components_) {
        sequences_.StopAll(c.get());
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
    }
}

void Engine::DestroyNow(GameObject* object) {
    NotifyDestroy(object);
    // Holds the detached tree until the function returns, which then frees it with its children.
    std::unique_ptr<GameObject> owned;
    if (object->parent_) {
        owned = object->parent_->DetachChild(object);
    } else if (object->scene_) {
        owned = object->scene_->DetachRoot(object);
    }
    // An object outside every scene (a template) is owned elsewhere: its owner frees it.
}

void Engine::DestroyComponentNow(Component* component) {
    sequences_.StopAll(component);
    if (component->enableCalled_) {
        component->enableCalled_ = false;
        component->OnDisable();
    }
    if (component->awoken_) component->OnDestroy();
    GameObject* owner = component->gameObject_;
    if (!owner) return;
    auto& list = owner->components_;
    std::erase_if(list, [component](const auto& c) { return c.get() == component; });
    owner->ComponentsChanged();
}

// Callbacks may queue further objects, so it repeats until the queue is empty.
void Engine::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch) {
            Object* object = ref.Get();
            if (!object) continue;  // already gone with its parent
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(c);
            }
        }
    }
}

// An unregistered index leaves the present scene in place. Otherwise the old scene's objects get
// their callbacks and are freed before the new scene exists.
void Engine::BuildSceneNow(int buildIndex) {
    auto it = scenes_.builders_.find(buildIndex);
    if (it == scenes_.builders_.end()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " is not registered");
        return;
    }
    if (scenes_.active_) {
        for (auto& root : scenes_.active_->roots())
            Destroy(root.get());
        FlushDestroyed();
        scenes_.active_.reset();
    }
    scenes_.active_ = std::make_unique<Scene>(it->second.name, buildIndex);
    // Holds back waking until the builder has returned, so an Awake can find objects the builder
    // added after its own.
    DeferWakeScope scope(*this);
    it->second.builder(*scenes_.active_);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    Engine& engine = Engine::Current();
    std::unique_ptr<GameObject> copy = original.CloneTree();
    // The pose is set before the copy joins the scene, so its Awake sees where it is.
    if (parent) {
        copy->transform()->SetLocalPosition(parent->InverseTransformPoint(position));
        // Solves parent * local = wanted. With the parent turned 90 degrees and 120 wanted about
        // the same axis, the local turn is 30.
        copy->transform()->SetLocalRotation(glm::inverse(parent->rotation()) * rotation);
    } else {
        copy->transform()->SetLocalPosition(position);
        copy->transform()->SetLocalRotation(rotation);
    }
    GameObject* raw = copy.get();
    if (parent) {
        parent->gameObject()->AddChild(std::move(copy));
    } else if (Scene* scene = engine.scenes().activeScene()) {
        scene->AddRoot(std::move(copy));
    } else {
        engine.scenes().persistentScene()->AddRoot(std::move(copy));
    }
    return raw;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return Instantiate(original, original.transform()->localPosition(),
                       original.transform()->localRotation(), parent);
}

// Climbs to the root, so passing a child moves its whole tree. Objects outside the active scene,
// including those already moved, are left alone.
void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent())
        object = object->parent();
    Scene* active = Engine::Current().scenes().activeScene();
    if (!active || object->scene() != active) return;
    auto owned = active->DetachRoot(object);
    if (!owned) return;
    object->dontDestroyOnLoad_ = true;
    Engine::Current().scenes().persistentScene()->AddRoot(std::move(owned));
}

}  // namespace engine
