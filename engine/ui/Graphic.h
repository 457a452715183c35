#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Overlay.h"

namespace engine {

class RectTransform;

// What a graphic needs to turn itself into screen quads.
struct UiDrawContext {
    Matrix4 localToScreen{1.0f};  // the graphic's transform (screen pixels under a canvas)
    float alpha = 1;              // from the canvas groups above it
    float canvasScale = 1;        // canvas units to pixels, for crisp text
};

// Anything the UI draws (image, text): a colour, a tint from its selectable, a rectangle, and
// whether it catches the pointer.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // A multiplier the owning button or field applies (pressed, disabled), apart from `color`.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    void SetAlpha(float alpha) { color.a = alpha; }

    // Appends this graphic's quads for the frame.
    virtual void BuildQuads(const UiDrawContext& context, std::vector<OverlayQuad>& out) = 0;
    // Whether a screen point hits the graphic (its rectangle, by default).
    virtual bool HitTest(Vector2 screenPoint) const;

protected:
    Color FinalColor(const UiDrawContext& context) const;
    // The corners of a local rectangle, mapped to the screen (BL, BR, TR, TL).
    static void MapCorners(const UiDrawContext& context, Vector2 min, Vector2 max,
                           OverlayQuad& quad);

private:
    Color tint_ = Color::White();
};

}  // namespace engine
