#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// The part of the screen free of notches and rounded corners, in screen pixels. Desktop
// windows have none, so it is the whole screen unless overridden: a fixed rectangle, or a
// simulated notch (top and bottom insets) to see a tall phone's layout on any machine.
class SafeArea {
public:
    static Rect Get();
    static void SetOverride(std::optional<Rect> area) { override_ = area; }
    static void SimulateNotch(float top, float bottom = 0);
    static bool overridden() { return override_.has_value() || notchTop_ > 0 || notchBottom_ > 0; }
    static void Reset();

private:
    static inline std::optional<Rect> override_;
    static inline float notchTop_ = 0;
    static inline float notchBottom_ = 0;
};

// Keeps its RectTransform's anchors on the safe area of the screen (a panel under a canvas
// that covers the screen), so content inside it stays clear of the notch.
class SafeAreaFitter : public ComponentOf<SafeAreaFitter> {
public:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

}  // namespace engine
