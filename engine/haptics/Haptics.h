#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"

namespace engine {

// One buzz of the device: strength 0..1 for a number of seconds.
struct HapticPulse {
    float strength = 1;
    float seconds = 0.05f;
};

// Where pulses go: a rumble motor, the browser's vibration call, or nowhere.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual std::string name() const = 0;
    // False when the device could not play it (it is still counted as asked for).
    virtual bool Play(const HapticPulse& pulse) = 0;
};

// Keeps every pulse it is asked for and plays nothing: machines without a motor, and tests.
class RecordingHapticsBackend : public HapticsBackend {
public:
    std::string name() const override { return "Recording"; }
    bool Play(const HapticPulse& pulse) override {
        played.push_back(pulse);
        return true;
    }
    std::vector<HapticPulse> played;
};

// The device's vibration motor behind one call. Pulses asked for while disabled are dropped.
class Haptics : public EngineService {
public:
    explicit Haptics(std::unique_ptr<HapticsBackend> backend);
    // The rumble motor of the first haptic device or game controller SDL finds (in the browser,
    // the page's vibration call), else a recording backend.
    static std::unique_ptr<Haptics> CreateForDevice();
    static std::unique_ptr<Haptics> CreateRecording();

    void Play(const HapticPulse& pulse);
    HapticsBackend& backend() { return *backend_; }
    // The recording backend when that is the one in use, else null.
    RecordingHapticsBackend* recording();
    int pulsesPlayed() const { return pulsesPlayed_; }

private:
    std::unique_ptr<HapticsBackend> backend_;
    int pulsesPlayed_ = 0;
};

}  // namespace engine
