#pragma once
#include <chrono>
#include <memory>

namespace engine {

// The engine's clocks, as game code reads them. Set by the frame loop only.
class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static int frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    friend class Engine;
    friend class TimeTestAccess;
    static void Reset();
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline int targetFrameRate_ = -1;
};

// Where frame time comes from: the wall clock, or a manual clock for headless runs.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call returns the first frame's length).
    virtual double NextFrameSeconds() = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    double NextFrameSeconds() override;

private:
    std::chrono::steady_clock::time_point last_;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
    double NextFrameSeconds() override;
    void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
    // The next frame only lasts this long (a hitch, a stall); later frames return to normal.
    void SetNextFrameSeconds(double seconds) { oneOff_ = seconds; }
    double frameSeconds() const { return frameSeconds_; }

private:
    double frameSeconds_;
    double oneOff_ = -1;
};

}  // namespace engine
