#pragma once
#include "engine/core/Component.h"

namespace game {

// Keeps a stretched element laid out as if its parent were at least `minimumWidth` wide, and
// scales it down to fit a narrower one: a bar designed for a 9:16 screen keeps its pieces apart
// on a narrow phone instead of sliding them over each other. Scales about the element's pivot.
class NarrowFit : public engine::ComponentOf<NarrowFit> {
public:
    float minimumWidth = 1000;  // canvas units

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
    float scale() const { return scale_; }

private:
    float fittedFor_ = -1;  // the parent width last fitted to
    float scale_ = 1;
};

}  // namespace game
