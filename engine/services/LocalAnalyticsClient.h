#pragma once
#include <string>

#include "engine/services/AnalyticsClient.h"
#include "engine/services/CallRecorder.h"

namespace engine::services {

// The analytics client without a server: every call becomes one JSON line in its record.
class LocalAnalyticsClient : public AnalyticsClient {
public:
    // The record's usual name in the data folder.
    static constexpr const char* kRecordFileName = "analytics_calls.jsonl";

    explicit LocalAnalyticsClient(std::string recordPath = {});

    void Initialize() override;
    void NewDesignEvent(const std::string& eventName, float value) override;

    bool initialized() const { return initialized_; }
    const CallRecorder& recorder() const { return recorder_; }

private:
    CallRecorder recorder_;
    bool initialized_ = false;
};

}  // namespace engine::services
