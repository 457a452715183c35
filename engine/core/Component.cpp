/*
 * Implements the parts of a component that depend on its object or on the running engine: enable
 * and disable hooks, display names and timed sequences. Sequences live in the engine, keyed by
 * component and name, and Invoke is built on them. Without a current engine these calls do
 * nothing.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// The engine knows sequences by this pointer, so they must be stopped before it dangles.
Component::~Component() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->sequences().StopAll(this);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->scene() && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or off an active scene object, only the flag changes and no hook runs.
    if (!awoken_ || !gameObject_ || !gameObject_->activeInHierarchy() || !gameObject_->scene())
        return;
    if (enabled && !enableCalled_) {
        // Set before the hook, so that a SetEnabled(false) made inside OnEnable still gets its
        // matching OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Drop namespaces and template arguments' namespaces for the short engine-style name.
    auto lt = name.find('<');
    // The search ends at the first '<' so that a "::" inside the arguments is not taken for the
    // type's own: "game::Pool<game::Ball>" becomes "Pool<game::Ball>", not "Ball>".
    std::string head = name.substr(0, lt);
    auto colon = head.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::string Component::DisplayText() const {
    return (gameObject_ ? gameObject_->name() : std::string("<none>")) + " (" + TypeName() + ")";
}

void Component::StartSequence(std::string name, Sequence sequence) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    // A disabled component or an inactive object cannot run sequences.
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Sequence " + name + " not started: " + DisplayText() + " is inactive");
        return;
    }
    engine->sequences().Start(this, std::move(name), std::move(sequence));
}

void Component::StopSequence(const std::string& name) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->sequences().Stop(this, name);
}

void Component::StopAllSequences() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->sequences().StopAll(this);
}

bool Component::IsSequenceRunning(const std::string& name) const {
    Engine* engine = Engine::CurrentOrNull();
    return engine && engine->sequences().IsRunning(this, name);
}

namespace {
// Both parameters are taken by value, so they live in the coroutine and outlast the Invoke call.
Sequence InvokeAfter(float delaySeconds, std::function<void()> method) {
    co_await WaitForSeconds(delaySeconds);
    method();
}
// Keeps the two kinds of name apart: Invoke("Spawn") runs as "Invoke:Spawn" and leaves a sequence
// named "Spawn" alone.
const std::string kInvokePrefix = "Invoke:";
}  // namespace

// Goes through StartSequence, so on an inactive component it logs a warning and `method` is not
// called.
void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> method) {
    StartSequence(kInvokePrefix + name, InvokeAfter(delaySeconds, std::move(method)));
}

void Component::CancelInvoke(const std::string& name) {
    StopSequence(kInvokePrefix + name);
}

bool Component::IsInvoking(const std::string& name) const {
    return IsSequenceRunning(kInvokePrefix + name);
}

}  // namespace engine
