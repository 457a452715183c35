#pragma once
#include <string>
#include <vector>

#include "engine/services/CallRecorder.h"
#include "engine/services/PublisherSdk.h"

namespace engine::services {

// The publisher SDK without a publisher: records every call as a JSON line and reports ready
// `readyAfterFrames` frames after it is initialised, as the real one does once it is usable.
class LocalPublisherSdk : public PublisherSdk {
public:
    // The record's usual name in the data folder.
    static constexpr const char* kRecordFileName = "publisher_sdk_calls.jsonl";

    explicit LocalPublisherSdk(std::string recordPath = {}, int readyAfterFrames = 1);

    void AddReadyListener(Callback listener) override;
    void Initialize(const Parameters& parameters) override;
    bool isReady() const override { return ready_; }
    void LevelStarted(LevelType type, std::int64_t level, Callback onComplete,
                      const std::string& customText) override;
    void LevelCompleted(LevelType type, std::int64_t level, Callback onComplete,
                        const std::string& customText) override;
    void LevelFailed(LevelType type, std::int64_t level, Callback onComplete,
                     const std::string& customText) override;

    bool initialized() const { return initialized_; }
    const CallRecorder& recorder() const { return recorder_; }

    // Delivers what has come due, before the frame's components run.
    void BeginFrame() override;

private:
    struct Pending {
        int dueFrame;
        Callback call;
    };
    void LevelCall(const char* call, LevelType type, std::int64_t level, Callback onComplete,
                   const std::string& customText);
    void Schedule(int afterFrames, Callback call);
    void BecomeReady();

    CallRecorder recorder_;
    int readyAfterFrames_;
    bool initialized_ = false;
    bool ready_ = false;
    std::vector<Callback> readyListeners_;
    std::vector<Pending> pending_;
};

}  // namespace engine::services
