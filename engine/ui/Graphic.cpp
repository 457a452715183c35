/*
 * Gives graphics their shared basics: a hit test against the rectangle, a colour multiplied by
 * tint and group alpha, and local corners mapped to the screen.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::HitTest(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

Color Graphic::FinalColor(const UiDrawContext& context) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
            color.a * tint_.a * context.alpha};
}

void Graphic::MapCorners(const UiDrawContext& context, Vector2 min, Vector2 max,
                         OverlayQuad& quad) {
    const Vector2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    for (int i = 0; i < 4; ++i) {
        // A w of 1 lets the matrix's translation apply; the result is used without dividing by w.
        Vector4 p = context.localToScreen * Vector4(local[i], 0, 1);
        quad.corners[i] = {p.x, p.y};
    }
}

}  // namespace engine
