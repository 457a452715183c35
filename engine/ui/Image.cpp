/*
 * Turns an image's rectangle, sprite and fill settings into textured quads. BuildQuads settles the
 * rectangle and texture range, fits them to the sprite's aspect if asked, then either crops both
 * for a straight fill and emits one quad, or passes them to BuildRadial, which emits a fan of
 * triangles. Position and texture coordinates are cut by the same fraction throughout, so a
 * partial fill reveals the picture without squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void PrepareImagesAhead(const GameObject& root) {
    for (Image* image : root.GetComponentsInChildren<Image>(true))
        if (image->sprite) Texture::PrepareAhead(image->sprite->texture);
}

void Image::SetFillAmount(float amount) {
    // NaN and infinities become 0, since clamping alone would let NaN through.
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::SetFilled(FillMethod method, int origin, float amount) {
    type = ImageType::Filled;
    fillMethod = method;
    fillOrigin = origin;
    SetFillAmount(amount);
}

void Image::BuildQuads(const UiDrawContext& context, std::vector<OverlayQuad>& out) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color finalColor = FinalColor(context);
    // A fully transparent image adds no quads at all.
    if (finalColor.a <= 0) return;
    Rect r = rt->rect();
    Vector2 min = r.min(), max = r.max();
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    std::shared_ptr<Texture> texture;
    if (sprite) {
        texture = sprite->texture;
        Vector4 uv = sprite->uvRect();
        uvMin = {uv.x, uv.y};
        uvMax = {uv.z, uv.w};
        if (preserveAspect && sprite->rect.z > 0 && sprite->rect.w > 0 && r.width > 0 &&
            r.height > 0) {
            float spriteAspect = sprite->rect.z / sprite->rect.w;
            Vector2 size = r.size();
            // Shrinks the side that is too long and keeps the centre. A 200x100 sprite in a
            // 100x100 rectangle has aspect 2, so it keeps width 100 and gets height 50.
            if (size.x / size.y > spriteAspect)
                size.x = size.y * spriteAspect;
            else
                size.y = size.x / spriteAspect;
            Vector2 centre = r.center();
            min = centre - size * 0.5f;
            max = centre + size * 0.5f;
        }
    }

    if (type == ImageType::Filled) {
        if (fillAmount_ <= 0) return;
        // A full circle is the whole rectangle, so it skips the fan and falls through to the
        // single quad below.
        if (fillMethod == FillMethod::Radial360 && fillAmount_ < 1) {
            BuildRadial(context, min, max, uvMin, uvMax, finalColor, texture, out);
            return;
        }
        if (fillMethod != FillMethod::Radial360) {
            int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
            bool fromFarEdge = fillOrigin == 1;
            float length = max[axis] - min[axis];
            float uvLength = uvMax[axis] - uvMin[axis];
            // With 0.25 of a rectangle from 0 to 100, the near edge leaves 0 to 25 and the far
            // edge 75 to 100. An origin other than 1 counts as the near edge.
            if (fromFarEdge) {
                min[axis] = max[axis] - length * fillAmount_;
                uvMin[axis] = uvMax[axis] - uvLength * fillAmount_;
            } else {
                max[axis] = min[axis] + length * fillAmount_;
                uvMax[axis] = uvMin[axis] + uvLength * fillAmount_;
            }
        }
    }

    OverlayQuad quad;
    MapCorners(context, min, max, quad);
    // Same corner order as MapCorners: bottom left, bottom right, top right, top left.
    quad.uv[0] = {uvMin.x, uvMin.y};
    quad.uv[1] = {uvMax.x, uvMin.y};
    quad.uv[2] = {uvMax.x, uvMax.y};
    quad.uv[3] = {uvMin.x, uvMax.y};
    quad.color = finalColor;
    quad.texture = std::move(texture);
    out.push_back(std::move(quad));
}

// The sweep works on the rectangle mapped to a square, so a half fill always covers one half
// and an eighth always ends at a corner, whatever the image's aspect.
void Image::BuildRadial(const UiDrawContext& context, Vector2 min, Vector2 max, Vector2 uvMin,
                        Vector2 uvMax, Color tint, const std::shared_ptr<Texture>& texture,
                        std::vector<OverlayQuad>& out) const {
    const float startAngles[4] = {-math::kPi / 2, 0, math::kPi / 2,
                                  math::kPi};  // bottom, right, top, left
    float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    float direction = fillClockwise ? -1.0f : 1.0f;
    float sweep = fillAmount_ * 2 * math::kPi;

    auto boundary = [](float angle) {  // where a ray from the centre leaves the unit square
        Vector2 d{std::cos(angle), std::sin(angle)};
        // Stretches the direction until its larger part is 1: 30 degrees gives about (1, 0.577).
        // The larger part is at least 0.7, so this never divides by zero.
        float t = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
        return d * t;
    };
    std::vector<Vector2> points;  // along the edge, in the square [-1, 1]^2
    points.push_back(boundary(start));
    // Corners sit at odd multiples of 45 degrees; take every one the sweep passes, in order.
    std::vector<std::pair<float, Vector2>> corners;
    for (int k = 0; k < 4; ++k) {
        float cornerAngle = math::kPi / 4 + k * math::kPi / 2;
        // Angle from the start to this corner in the fill direction, from 0 to a full turn. The
        // added four turns keep the fmod argument positive. Clockwise from the bottom, the bottom
        // left corner comes out at 45 degrees and the top left at 135.
        float travelled =
            std::fmod((cornerAngle - start) * direction + 8 * math::kPi, 2 * math::kPi);
        // A corner right at the end of the sweep is left out because the final boundary point
        // already lands there; keeping both would add an empty triangle.
        if (travelled > 1e-5f && travelled < sweep - 1e-5f)
            corners.push_back({travelled, Vector2(std::cos(cornerAngle) > 0 ? 1.f : -1.f,
                                                  std::sin(cornerAngle) > 0 ? 1.f : -1.f)});
    }
    // The loop visits corners by fixed angle, but the fan needs them in the order the sweep meets
    // them.
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& c : corners)
        points.push_back(c.second);
    // Half a turn clockwise from the bottom gives (0, -1), (-1, -1), (-1, 1), (0, 1): three
    // triangles that cover the left half.
    points.push_back(boundary(start + direction * sweep));

    Vector2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    Vector2 uvCentre = (uvMin + uvMax) * 0.5f, uvHalf = (uvMax - uvMin) * 0.5f;
    auto toScreen = [&](Vector2 s) {
        Vector4 p = context.localToScreen * Vector4(centre + s * half, 0, 1);
        return Vector2(p.x, p.y);
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // A triangle of the fan, as a quad whose last two corners coincide.
        OverlayQuad quad;
        Vector2 s[4] = {{0, 0}, points[i], points[i + 1], points[i + 1]};
        for (int k = 0; k < 4; ++k) {
            quad.corners[k] = toScreen(s[k]);
            // The same square point picks both the screen position and the texture coordinate,
            // which keeps the picture in place as the fill changes.
            quad.uv[k] = uvCentre + s[k] * uvHalf;
        }
        quad.color = tint;
        quad.texture = texture;
        out.push_back(std::move(quad));
    }
}

}  // namespace engine
