/*
 * Draws the gear, switch, hand and colour symbols from geometry instead of image files. Each
 * public maker clamps its size, builds a cache key from the clamped values and hands Cached a
 * function that paints the sprite on a miss. Shapes are inside tests or signed distances, turned
 * into soft edges by Coverage or a clamp. The hand and the symbols also pass through Outlined,
 * which adds the dark rim.
 */
#include "game/widgets/GameIcons.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Math.h"
#include "game/widgets/SpritePaint.h"

namespace game {

using namespace spritepaint;
using engine::Color;
using engine::Vector2;

namespace {

using engine::math::kPi;
const Color kOutline{0.07f, 0.08f, 0.16f, 1};

// Signed distance from p to a thick line with round ends: negative inside, zero on the edge. h is
// the nearest point's place along a to b, held to 0..1 so that the ends stay round. The two ends
// must differ, since the squared length of ba is the divisor.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// A white shape with a dark outline `outline` pixels wide around it.
std::shared_ptr<engine::Sprite> Outlined(int size, float outline,
                                         std::function<bool(float, float)> inside,
                                         const char* name) {
    // Painted when first drawn: every closure keeps copies of what it reads.
    auto grown = [inside, outline](float x, float y) {
        if (inside(x, y)) return true;
        // Looks `outline` pixels away in twelve directions, 30 degrees apart; a hit in one of them
        // puts this point in the rim.
        for (int i = 0; i < 12; ++i) {
            const float a = float(i) * kPi / 6;
            if (inside(x + outline * std::cos(a), y + outline * std::sin(a))) return true;
        }
        return false;
    };
    return Paint(
        size, size,
        [grown, inside](float x, float y) {
            const float ring = Coverage(x, y, grown);
            // Leaving here also keeps ring from being zero in the division below.
            if (ring <= 0) return Color(1, 1, 1, 0);
            const float fill = Coverage(x, y, inside);
            // The white share is taken of the covered part alone, as alpha already carries the
            // coverage. With ring 0.5 and fill 0.25 the pixel is half white, half outline colour,
            // at alpha 0.5.
            Color c = Mix(kOutline, Color(1, 1, 1, 1), fill / ring);
            c.a = ring;
            return c;
        },
        name);
}

}  // namespace

std::shared_ptr<engine::Sprite> GameIcons::Gear(int size) {
    size = std::max(8, size);
    // The key uses the clamped size, so requests for 3 and 8 share one picture.
    return Cached(Key("gear", {float(size)}), [&] {
        const float half = 0.5f * float(size);
        auto inside = [half](float x, float y) {
            const float dx = x - half, dy = y - half;
            // Distance from the centre as a share of the half size, so the limits below hold at
            // any size.
            const float r = std::hypot(dx, dy) / half;
            if (r < 0.28f) return false;  // the hole
            if (r < 0.68f) return true;
            // Eight teeth: a tooth where the angle is near a multiple of 45 degrees.
            const float a = std::atan2(dy, dx) / (kPi / 4);
            // Angles are in steps of 45 degrees, so 0.22 is about 10 degrees to each side of a
            // tooth's middle. At 50 degrees a is 1.11 and the offset 0.11, a tooth; at 60 degrees
            // the offset is 0.33, a gap.
            const float offTooth = std::fabs(a - std::round(a));
            return r < 0.95f && offTooth < 0.22f;
        };
        return Paint(
            size, size,
            [inside](float x, float y) { return Color(1, 1, 1, Coverage(x, y, inside)); },
            "ui-gear");
    });
}

std::shared_ptr<engine::Sprite> GameIcons::Switch(int width, int height, bool on) {
    width = std::max(8, width);
    height = std::max(8, height);
    return Cached(Key("switch", {float(width), float(height), on ? 1.0f : 0.0f}), [&] {
        const float halfW = 0.5f * float(width), halfH = 0.5f * float(height);
        const Color track = on ? Color(0.24f, 0.78f, 0.42f, 1) : Color(0.36f, 0.39f, 0.5f, 1);
        // For a switch 80 by 40 the knob's radius is 15.6, which leaves 4.4 pixels of track around
        // it, and its centre is at x 60 when on and 20 when off.
        const float knobR = halfH * 0.78f;
        const Vector2 knob{on ? float(width) - halfH : halfH, halfH};
        return Paint(
            width, height,
            [=](float x, float y) {
                const float d = RoundedBoxDistance(x - halfW, y - halfH, halfW, halfH, halfH);
                Color c = track;
                const float k = glm::length(Vector2(x, y) - knob) - knobR;
                // The edge fades over one pixel: k of -0.5 is fully white, 0 is half, 0.5 is bare
                // track.
                c = Mix(c, Color(1, 1, 1, 1), std::clamp(0.5f - k, 0.0f, 1.0f));
                c.a = std::clamp(0.5f - d, 0.0f, 1.0f);
                return c;
            },
            "ui-switch");
    });
}

std::shared_ptr<engine::Sprite> GameIcons::Hand(int size, bool pressing) {
    size = std::max(16, size);
    return Cached(Key("hand", {float(size), pressing ? 1.0f : 0.0f}), [&] {
        const float s = float(size);
        // The fingertip sits at the top middle: that point is what the hand points at.
        const float tipY = pressing ? 0.86f : 0.94f;
        auto inside = [s, tipY](float x, float y) {
            const Vector2 p{x / s, y / s};
            // The upper centre is 0.06 below tipY and the radius is 0.075, so the finger ends
            // 0.015 above tipY: at 0.955 raised and 0.875 pressing.
            const float finger = Capsule(p, {0.5f, tipY - 0.06f}, {0.5f, 0.45f}, 0.075f);
            const float palm = RoundedBoxDistance(p.x - 0.58f, p.y - 0.3f, 0.2f, 0.2f, 0.09f);
            const float knuckles = std::min({Capsule(p, {0.64f, 0.5f}, {0.64f, 0.4f}, 0.065f),
                                             Capsule(p, {0.76f, 0.46f}, {0.76f, 0.36f}, 0.06f)});
            const float thumb = Capsule(p, {0.3f, 0.36f}, {0.42f, 0.22f}, 0.065f);
            // The smallest distance is negative when the point is in at least one part, which
            // joins the parts into one shape.
            return std::min({finger, palm, knuckles, thumb}) < 0;
        };
        auto withTouch = [inside, s, pressing](float x, float y) {
            if (inside(x, y)) return true;
            if (!pressing) return false;
            const float r = glm::length(Vector2(x / s - 0.5f, y / s - 0.93f));
            return r > 0.11f && r < 0.14f;  // the ring where the finger touches
        };
        // The touch ring is part of the shape passed on, so it gets the dark rim too.
        return Outlined(size, s * 0.025f, withTouch, pressing ? "ui-hand-pressing" : "ui-hand");
    });
}

bool GameIcons::InsideSymbol(int index, float x, float y) {
    const Vector2 p{x - 0.5f, y - 0.5f};
    switch (index) {
        case 0: {  // star: a fan of ten triangles round the centre
            for (int i = 0; i < 10; ++i) {
                // Even corners are the points and odd ones the notches, 36 degrees apart starting
                // straight up. Corner 0 lands at (0, 0.43), after the shift down by 0.03.
                auto corner = [](int k) {
                    const float a = kPi / 2 + float(k) * kPi / 5;
                    const float r = k % 2 == 0 ? 0.46f : 0.2f;
                    return Vector2(r * std::cos(a), r * std::sin(a) - 0.03f);
                };
                // The modulo joins corner 9 back to corner 0 and closes the star.
                if (InsideTriangle(p, {0, -0.03f}, corner(i), corner((i + 1) % 10))) return true;
            }
            return false;
        }
        case 1: {  // ring
            const float r = glm::length(p);
            return r < 0.4f && r > 0.22f;
        }
        case 2:  // square
            return std::fabs(p.x) < 0.32f && std::fabs(p.y) < 0.32f;
        case 3:  // triangle
            return InsideTriangle(p, {-0.4f, -0.3f}, {0.4f, -0.3f}, {0, 0.4f});
        case 4:  // diamond
            // The sum of both distances bounds a diamond: (0.2, 0.2) gives 0.4 and is inside,
            // (0.3, 0.2) gives 0.5 and is outside.
            return std::fabs(p.x) + std::fabs(p.y) < 0.42f;
        default:
            return false;
    }
}

std::shared_ptr<engine::Sprite> GameIcons::ColorSymbol(int index, int size) {
    // The accepted range must match the cases in InsideSymbol; an index let through without a case
    // would paint an empty picture.
    if (index < 0 || index >= kSymbolCount) return nullptr;
    size = std::max(8, size);
    return Cached(Key("symbol", {float(index), float(size)}), [&] {
        const float s = float(size);
        // The rim is 6% of the size. The star's top is at 0.93 of the height, so with the rim it
        // reaches 0.99 and still fits.
        return Outlined(
            size, s * 0.06f,
            [index, s](float x, float y) { return InsideSymbol(index, x / s, y / s); },
            "ui-symbol");
    });
}

}  // namespace game
