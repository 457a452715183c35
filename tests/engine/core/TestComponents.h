/*
 * Test helpers shared across suites: one component writes the hooks it receives, in call order,
 * into a journal the test owns, another carries a bare value, and a factory builds an engine on a
 * ManualClock with a chosen frame time.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::testing {

// Records every lifecycle hook it receives into a shared journal.
class Recorder : public ComponentOf<Recorder> {
public:
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string tag = "r")
        : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    // Entries read "tag.hook", so the default tag gives "r.Awake"; without a journal the hook is
    // dropped.
    void Note(const char* hook) {
        if (journal_) journal_->push_back(tag_ + "." + hook);
    }
    // Not owned: it has to outlive the component, whose OnDestroy still writes to it.
    std::vector<std::string>* journal_;
    std::string tag_;
};

class Plain : public ComponentOf<Plain> {
public:
    int value = 0;
};

inline std::unique_ptr<Engine> MakeManualEngine(double frame = 1.0 / 60.0) {
    return std::make_unique<Engine>(std::make_unique<ManualClock>(frame));
}

}  // namespace engine::testing
