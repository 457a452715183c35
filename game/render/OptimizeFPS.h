#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// Rendering quality levels, cheaper as the number grows.
enum class Quality : std::int32_t { High = 0, Medium = 1, Low = 2 };
const char* QualityName(Quality quality);

// What the admin settings screen says about quality: whether the screen is there at all, and
// whether a tester has fixed the level (and to which).
struct AdminQualityRow {
    bool screenExists = false;
    bool changed = false;
    int index = 0;
};

// Picks one of three quality levels for this device and applies it to the scene: renderer
// level, the camera's spotlight, the shader detail cap and the sun's shadows. It starts from the
// level saved at the last run, measures a smoothed frame rate while a level is played and, at
// the 300th measured frame, steps one level cheaper below 55 fps or one richer above 59, and
// saves that for the next run: a device settles over a few runs.
class OptimizeFPS : public engine::ComponentOf<OptimizeFPS> {
public:
    static inline engine::Ref<OptimizeFPS> Instance;

    static constexpr float lowThreshold = 55.0f;
    static constexpr float highThreshold = 59.0f;
    static constexpr int kDecisionFrame = 300;
    static constexpr int kLabelEveryFrames = 20;
    static constexpr const char* kSpotlightPath = "BoardFrame/Main Camera/Spotlight";
    static constexpr const char* kSunPath = "Directional Light";

    float fps = 60;
    // Reads the admin screen's quality row; unset means the screen does not exist.
    std::function<AdminQualityRow()> adminQuality;

    Quality quality() const { return quality_; }
    int counter() const { return counter_; }
    engine::Text* debugText() const { return debugText_.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    void UpdateForQuality(Quality q);
    void UpdateForQuality(int q) { UpdateForQuality(Quality(q)); }
    void UpdateQualityBasedOnCurrentFPS();
    void StartShowFPS();
    void ToggleShowFPS();

    // One measured frame of `frameSeconds` (what Update feeds it): smoothing, the decision at
    // the 300th frame and the label every 20th. Frames of 0 s are not counted.
    void MeasureFrame(float frameSeconds);

    // Our OpenGL 3.3 / OpenGL ES 3 renderer can carry the richer levels; the null renderer
    // cannot.
    static bool CapableGraphicsInterface();

private:
    AdminQualityRow AdminRow() const;

    Quality quality_ = Quality::High;
    int counter_ = 0;
    engine::Ref<engine::Text> debugText_;
};

}  // namespace game
