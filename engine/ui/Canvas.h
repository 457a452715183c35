#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

// The root of a screen-space UI: its rectangle covers the whole screen, laid out at a reference
// resolution and scaled to the window, so one layout serves every phone. Blends between fitting
// the width (match 0) and the height (match 1) in log space, so a screen twice as tall and half
// as wide keeps the same scale at 0.5. World positions under a canvas are screen pixels.
// Canvases draw by `sortingOrder` (higher on top), then in the order they were enabled.
class Canvas : public ComponentOf<Canvas> {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // The scale from canvas units to screen pixels (also the canvas transform's local scale).
    float scaleFactor() const { return scaleFactor_; }
    // Sizes and scales the root rectangle for the current screen.
    void UpdateScale();
    // Only an outermost canvas lays out a screen; a nested one is just a rectangle.
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Screen pixels to the canvas's own units, relative to its centre, and back.
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled root canvases of the running engine, in drawing order (bottom first).
    static std::vector<Canvas*> ActiveCanvases();

private:
    float scaleFactor_ = 1;
    std::uint64_t enableOrder_ = 0;
};

// A canvas's rectangle in scaled units for a given screen, as the canvas computes it.
float CanvasScaleFor(Vector2 screen, Vector2 reference, float match);

}  // namespace engine
