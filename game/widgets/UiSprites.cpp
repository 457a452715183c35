/*
 * Paints the UI pictures from formulas and keeps each finished sprite under a text key. Every
 * public function first brings its arguments into range, then asks Cached for the key, and only on
 * a miss builds a colour function and passes it to Paint. Paint wraps that function in a texture
 * which calls it row by row on first use, so it runs after the function that made it has returned.
 * The shapes use either a signed distance, for smooth edges from one sample, or an inside test
 * averaged by Coverage.
 */
#include "game/widgets/UiSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/widgets/SpritePaint.h"

namespace game {
namespace spritepaint {

using engine::Color;
using engine::Vector2;

// The map sits inside the function so that it is built on the first call, whatever the start-up
// order of other statics. It shares ownership of its sprites, and nothing here removes one, so
// they stay until the process ends. There is no lock.
std::map<std::string, std::shared_ptr<engine::Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    return cache;
}

// Four significant digits go into the key, so 0.12341 and 0.12342 both add ":0.1234" and share one
// sprite. The kind in front keeps a star of 64 apart from a heart of 64.
std::string Key(const char* kind, std::initializer_list<float> values) {
    std::string key = kind;
    char buffer[32];
    for (float v : values) {
        std::snprintf(buffer, sizeof buffer, ":%.4g", double(v));
        key += buffer;
    }
    return key;
}

// Everything that changes the rectangle's look has to be listed here. A new Style field left out
// would make two different styles return whichever picture was made first.
std::string Key(const char* kind, int w, int h, float r, const UiSprites::Style& s) {
    return Key(kind, {float(w), float(h), r, s.top.r, s.top.g, s.top.b, s.top.a, s.bottom.r,
                      s.bottom.g, s.bottom.b, s.bottom.a, s.border, s.borderColor.r,
                      s.borderColor.g, s.borderColor.b, s.borderColor.a});
}

// Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and then 128. The clamp
// comes first because a value outside 0 to 255 would wrap in the cast.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A picture from a colour per pixel centre (x right, y up, in pixels), premultiplied edges
// avoided by keeping the colour and only fading alpha. Painted when first drawn, so
// `colourAt` keeps copies of what it reads.
std::shared_ptr<engine::Sprite> Paint(int width, int height,
                                      const std::function<Color(float, float)>& colourAt,
                                      const std::string& name) {
    width = std::max(1, width);
    height = std::max(1, height);
    auto texture = engine::Texture::PaintedOnFirstUse(
        width, height, [width, height, colourAt](int row, std::uint8_t* rgba) {
            // Rows are stored top first; y counts up from the bottom.
            const float y = float(height - 1 - row) + 0.5f;
            // Samples are taken at pixel centres: with a height of 10, row 0 has y 9.5 and row 9
            // has y 0.5.
            for (int x = 0; x < width; ++x) {
                Color c = colourAt(float(x) + 0.5f, y);
                std::uint8_t* p = rgba + std::size_t(x) * 4;
                p[0] = Byte(c.r);
                p[1] = Byte(c.g);
                p[2] = Byte(c.b);
                p[3] = Byte(c.a);
            }
        });
    texture->name = name;
    auto sprite = engine::Sprite::Create(texture);
    sprite->name = name;
    return sprite;
}

// Signed distance to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    // The box is shrunk by the radius, measured against, and grown back by the final subtraction,
    // which rounds the corners. For half sizes 50 and 20 with radius 10, the point (50, 0) gives
    // qx 10 and qy -10, so 10 + 0 - 10 = 0, on the edge; the centre gives 0 - 10 - 10 = -20.
    float qx = std::fabs(px) - (halfW - radius);
    float qy = std::fabs(py) - (halfH - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Gives a at t = 0 and b at t = 1, alpha included. t is not clamped, so callers keep it within
// that range.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Coverage of a pixel by a shape given as an inside test, from 4 x 4 samples.
float Coverage(float x, float y, const std::function<bool(float, float)>& inside) {
    // The samples lie 0.125 and 0.375 to either side of the centre on each axis. Alpha therefore
    // moves in steps of 1/16: 8 hits give 0.5.
    int hits = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (inside(x - 0.5f + (float(i) + 0.5f) / 4, y - 0.5f + (float(j) + 0.5f) / 4)) ++hits;
    return float(hits) / 16.0f;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // The sign tells on which side of the line through p2 and p3 the point p1 lies.
    auto side = [](Vector2 p1, Vector2 p2, Vector2 p3) {
        return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
    };
    float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    // Mixed signs mean the point is outside. Testing for a mix, not for one given sign, accepts
    // corners in either winding, and a point exactly on an edge counts as inside.
    return !(negative && positive);
}

float SegmentDistanceSquared(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    // t is the nearest place along the segment, held to its ends. A segment of no length keeps t
    // at 0, which avoids a division by zero and measures to a.
    const float t =
        lengthSquared > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f) : 0;
    const Vector2 d = ap - ab * t;
    return d.x * d.x + d.y * d.y;
}

std::shared_ptr<engine::Sprite> Cached(
    const std::string& key, const std::function<std::shared_ptr<engine::Sprite>()>& make) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // Runs before Cached returns, so callers may capture their locals by reference in `make`. The
    // colour functions inside it run later and must capture by copy.
    auto sprite = make();
    cache.emplace(key, sprite);
    return sprite;
}

}  // namespace spritepaint

using namespace spritepaint;

std::shared_ptr<engine::Sprite> UiSprites::RoundedRect(int width, int height, float radius,
                                                       const Style& style) {
    // Clamping before the key is built lets requests with the same result share a sprite: on a 100
    // x 40 box, a radius of 999 becomes 20 and matches a request for 20.
    width = std::max(1, width);
    height = std::max(1, height);
    radius = std::clamp(radius, 0.0f, 0.5f * float(std::min(width, height)));
    return Cached(Key("rect", width, height, radius, style), [&] {
        const float halfW = 0.5f * float(width), halfH = 0.5f * float(height);
        return Paint(
            width, height,
            [=](float x, float y) {
                // Moves the origin from the bottom left corner to the middle, where
                // RoundedBoxDistance expects it.
                float d = RoundedBoxDistance(x - halfW, y - halfH, halfW, halfH, radius);
                Color fill = Mix(style.bottom, style.top, y / float(height));
                if (style.border > 0) {
                    // Inside the outline band the border colour shows, blended over a pixel.
                    float band = std::clamp(d + style.border + 0.5f, 0.0f, 1.0f);
                    // With a border of 3 the band is 0 at d = -3.5, a half at -3 and 1 from -2.5
                    // outwards. Alpha is mixed as well, so a see-through border colour thins the
                    // edge instead of lying over the fill.
                    fill = Mix(fill, style.borderColor, band);
                }
                // The outline fades over one pixel: full at d = -0.5, half at 0, nothing at 0.5.
                // Multiplying keeps the style's own transparency.
                fill.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
                return fill;
            },
            "ui-rounded-rect");
    });
}

std::shared_ptr<engine::Sprite> UiSprites::HomeIcon(int size) {
    size = std::max(8, size);
    return Cached(Key("home", {float(size)}), [&] {
        const float s = float(size);
        // Roof, walls with a door cut out; proportions of a simple house pictogram.
        const Vector2 roofLeft{0.08f * s, 0.52f * s}, roofRight{0.92f * s, 0.52f * s},
            roofTop{0.5f * s, 0.9f * s};
        auto inside = [=](float x, float y) {
            if (InsideTriangle({x, y}, roofLeft, roofRight, roofTop)) return true;
            // The walls rise to 0.53, just past the roof's base at 0.52, so no gap shows between
            // them. The door starts below the walls' foot at 0.1, which leaves it open at the
            // bottom.
            bool walls = x > 0.2f * s && x < 0.8f * s && y > 0.1f * s && y <= 0.53f * s;
            bool door = x > 0.41f * s && x < 0.59f * s && y > 0.09f * s && y < 0.36f * s;
            return walls && !door;
        };
        return Paint(
            size, size, [=](float x, float y) { return Color(1, 1, 1, Coverage(x, y, inside)); },
            "ui-home-icon");
    });
}

std::shared_ptr<engine::Sprite> UiSprites::Glow(int size) {
    size = std::max(4, size);
    return Cached(Key("glow", {float(size)}), [&] {
        const float half = 0.5f * float(size);
        return Paint(
            size, size,
            [=](float x, float y) {
                // The distance is 1 where the circle meets the sides and more in the corners,
                // which the clamp turns clear. Squaring softens the fall: halfway out, alpha is
                // 0.25 and not 0.5.
                float r = std::hypot(x - half, y - half) / half;
                float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                return Color(1, 1, 1, a * a);
            },
            "ui-glow");
    });
}

std::shared_ptr<engine::Sprite> UiSprites::Star(int size) {
    size = std::max(8, size);
    return Cached(Key("star", {float(size)}), [&] {
        const float s = float(size), half = 0.5f * s;
        std::array<Vector2, 10> points{};
        // Points go round in steps of 36 degrees from straight up, tips at even places and notches
        // at odd ones. The centre is raised to 0.52 of the size because the top tip reaches 0.48
        // above it but the lower tips only about 0.39 below.
        for (int i = 0; i < 10; ++i) {
            float angle = engine::math::kPi * 0.5f + float(i) * engine::math::kPi / 5.0f;
            float r = (i % 2 == 0 ? 0.48f : 0.2f) * s;
            points[std::size_t(i)] = {half + r * std::cos(angle),
                                      half * 1.04f + r * std::sin(angle)};
        }
        const Vector2 centre{half, half * 1.04f};
        const float outside = 0.48f * s + 1.0f;  // past the tips by more than a pixel
        // The star is a fan of ten triangles from the centre, one for each stretch of outline; the
        // remainder joins the last point to the first.
        auto inside = [=](float x, float y) {
            for (int i = 0; i < 10; ++i)
                if (InsideTriangle({x, y}, centre, points[std::size_t(i)],
                                   points[std::size_t((i + 1) % 10)]))
                    return true;
            return false;
        };
        return Paint(
            size, size,
            [=](float x, float y) {
                const float dx = x - centre.x, dy = y - centre.y;
                if (dx * dx + dy * dy > outside * outside) return Color(1, 1, 1, 0);
                // A pixel well away from the outline is covered as its centre is: all its
                // samples fall on the same side of it.
                float nearest = 1e9f;
                for (int i = 0; i < 10; ++i)
                    nearest = std::min(nearest,
                                       SegmentDistanceSquared({x, y}, points[std::size_t(i)],
                                                              points[std::size_t((i + 1) % 10)]));
                // Samples lie at most about 0.53 from the pixel centre, so beyond 0.75 none can
                // cross the outline, and one test replaces sixteen. Both sides are squared, as
                // `nearest` is.
                if (nearest > 0.75f * 0.75f) return Color(1, 1, 1, inside(x, y) ? 1.0f : 0.0f);
                return Color(1, 1, 1, Coverage(x, y, inside));
            },
            "ui-star");
    });
}

std::shared_ptr<engine::Sprite> UiSprites::Heart(int size) {
    size = std::max(8, size);
    return Cached(Key("heart", {float(size)}), [&] {
        const float s = float(size);
        // The heart curve (u^2 + v^2 - 1)^3 <= u^2 v^3, which spans u in +-1.14 and v from -1 to
        // 1.25, fitted to the picture with a little margin.
        auto inside = [=](float x, float y) {
            // The picture spans u from -1.25 to 1.25 and v from -1.125 to 1.375, so the curve
            // keeps about 0.04 of the size free at the sides and 0.05 above and below.
            const float u = (x / s - 0.5f) * 2.5f, v = (y / s - 0.45f) * 2.5f;
            const float a = u * u + v * v - 1;
            return a * a * a - u * u * v * v * v <= 0;
        };
        return Paint(
            size, size, [=](float x, float y) { return Color(1, 1, 1, Coverage(x, y, inside)); },
            "ui-heart");
    });
}

}  // namespace game
