#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;

// Runs every started sequence: waits on scaled time, real time, frames and end of frame.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    // Takes over a sequence that is waiting; one that already finished is just dropped.
    void Start(Component* owner, std::string name, Sequence sequence);
    void Stop(const Component* owner, const std::string& name);
    void StopAll(const Component* owner);
    bool IsRunning(const Component* owner, const std::string& name) const;
    std::size_t RunningCount() const;

    // Frame phases: after Update, and after rendering.
    void ResumeFramePhase();
    void ResumeEndOfFramePhase();
    void Clear();

private:
    struct Entry {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        Sequence::Handle handle;
        int registeredFrame;
        double deadline;
        bool stopped = false;
        bool running = false;
    };
    void Arm(Entry& entry);
    bool Ready(const Entry& entry, bool endOfFrame) const;
    void Advance(Entry& entry);
    void Resume(bool endOfFrame);
    void Compact();

    void Kill(Entry& entry);
    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;
};

}  // namespace engine
