/*
 * Paints small flags into an RGBA buffer. DrawFlag starts from a white Canvas, picks the branch
 * for the country and lays shapes over each other, so a later shape covers an earlier one and the
 * order of calls matters. Positions are shares of the flag's width and height, from (0, 0) at the
 * top left to (1, 1) at the bottom right, and a pixel belongs to a shape when its centre does.
 * There is no blending, so edges are hard.
 */
#include "Flags.h"

#include <algorithm>
#include <cmath>

namespace leaderboardgen {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kWhite{255, 255, 255}, kRed{206, 17, 38}, kBlue{0, 56, 168}, kNavy{0, 36, 125},
    kGreen{0, 140, 69}, kYellow{255, 206, 0}, kBlack{20, 20, 20}, kOrange{255, 136, 62},
    kSky{116, 172, 223}, kSaffron{255, 153, 51}, kDarkGreen{0, 102, 51}, kGold{212, 175, 55};

class Canvas {
public:
    // Every byte starts at 255, which makes the canvas opaque white; flags with white parts can
    // leave those unpainted.
    Canvas() : pixels_(std::size_t(kFlagWidth) * kFlagHeight * 4, 255) {}

    // The right and bottom edges are left out, so areas that share an edge neither overlap nor
    // leave a gap. With x1 = 0.5, column 23 (centre 0.49) is painted and column 24 (centre 0.51)
    // is not.
    void Fill(float x0, float y0, float x1, float y1, Rgb c) {
        for (int y = 0; y < kFlagHeight; ++y)
            for (int x = 0; x < kFlagWidth; ++x) {
                float u = (x + 0.5f) / kFlagWidth, v = (y + 0.5f) / kFlagHeight;
                if (u >= x0 && u < x1 && v >= y0 && v < y1) Set(x, y, c);
            }
    }
    void All(Rgb c) { Fill(0, 0, 1, 1, c); }
    // Bands are equally wide: three of them take 16 columns each. The comma keeps the step to the
    // next band inside the loop body.
    void Vertical(std::initializer_list<Rgb> bands) {
        float w = 1.0f / float(bands.size()), x = 0;
        for (Rgb c : bands)
            Fill(x, 0, x + w, 1, c), x += w;
    }
    void Horizontal(std::initializer_list<Rgb> bands) {
        float h = 1.0f / float(bands.size()), y = 0;
        for (Rgb c : bands)
            Fill(0, y, 1, y + h, c), y += h;
    }
    // A disc at (cx, cy) in flag units; the radius is a share of the flag's height.
    void Disc(float cx, float cy, float radius, Rgb c) {
        Shape([&](float u, float v) { return Dist(u, v, cx, cy) <= radius; }, c);
    }
    // The Nordic cross: an upright bar left of centre and a full-width bar.
    void NordicCross(Rgb c, float thickness) {
        // The thickness is a share of the height, and 0.66 is about 32/48, which turns it into a
        // share of the width. A thickness of 0.2 gives 6.3 pixels upright and 6.4 across.
        Fill(0.30f, 0, 0.30f + thickness * 0.66f, 1, c);
        Fill(0, 0.5f - thickness / 2, 1, 0.5f + thickness / 2, c);
    }
    void Star(float cx, float cy, float radius, Rgb c) {
        Shape([&](float u, float v) { return InStar(u, v, cx, cy, radius); }, c);
    }
    // Paints the pixels for which `inside` returns true; it is given the pixel's centre in flag
    // units.
    template <typename Inside>
    void Shape(Inside inside, Rgb c) {
        for (int y = 0; y < kFlagHeight; ++y)
            for (int x = 0; x < kFlagWidth; ++x)
                if (inside((x + 0.5f) / kFlagWidth, (y + 0.5f) / kFlagHeight)) Set(x, y, c);
    }
    // Moves the buffer out, so this must be the last call on a canvas: Set would then write to
    // pixels that are gone.
    std::vector<std::uint8_t> Take() { return std::move(pixels_); }

private:
    // Distances measured in flag heights, so circles stay round on a 3:2 flag.
    static float Dist(float u, float v, float cx, float cy) {
        // A step in u covers 1.5 times as many pixels as the same step in v, so 0.2 in u counts as
        // 0.3 heights.
        float dx = (u - cx) * kFlagWidth / kFlagHeight, dy = v - cy;
        return std::sqrt(dx * dx + dy * dy);
    }
    static bool InStar(float u, float v, float cx, float cy, float radius) {
        // v grows downwards, so dy is turned round to make up positive and let the star point
        // upwards.
        float dx = (u - cx) * kFlagWidth / kFlagHeight, dy = cy - v;
        float r = std::sqrt(dx * dx + dy * dy);
        if (r > radius) return false;
        // Measured from straight up, where one point lies. The star is the same on both sides of
        // that line, so fabs below may drop the sign.
        float angle = std::atan2(dy, dx) - 3.14159265f / 2;
        float sector = 2 * 3.14159265f / 5;
        float a = std::fmod(std::fabs(angle), sector) / sector;  // 0 at a point, 0.5 between
        // The edge falls evenly with the angle from the full radius at a point to 0.38 of it
        // midway between two points; at a = 0.25 it is 0.69 of the radius.
        float edge = radius * (1 - 0.62f * std::min(a, 1 - a) * 2);
        return r <= edge;
    }
    void Set(int x, int y, Rgb c) {
        // Rows follow each other from the top with four bytes per pixel: x = 1, y = 1 starts at
        // (48 + 1) * 4 = 196. There is no range check, so callers must stay within the flag.
        std::size_t i = (std::size_t(y) * kFlagWidth + std::size_t(x)) * 4;
        pixels_[i] = c.r, pixels_[i + 1] = c.g, pixels_[i + 2] = c.b, pixels_[i + 3] = 255;
    }
    std::vector<std::uint8_t> pixels_;
};

// Fills the area from the top left corner to (x1, y1), so the same drawing serves as a whole flag
// or as a corner of one.
void UnionJack(Canvas& f, float x1, float y1) {
    f.Fill(0, 0, x1, y1, kNavy);
    auto diagonal = [&](float width, Rgb c) {
        f.Shape(
            [&](float u, float v) {
                // Without this cut the diagonals would run on past the area into the rest of the
                // flag.
                if (u >= x1 || v >= y1) return false;
                float a = u / x1, b = v / y1;
                // The first test is the diagonal falling to the right, the second the rising one.
                // The width counts to each side of the line.
                return std::fabs(a - b) < width || std::fabs(a + b - 1) < width;
            },
            c);
    };
    // Each white shape is wider than the red one laid on it, which leaves a white border. The
    // upright cross comes last to cover the diagonals.
    diagonal(0.12f, kWhite);
    diagonal(0.05f, kRed);
    f.Fill(x1 * 0.42f, 0, x1 * 0.58f, y1, kWhite);
    f.Fill(0, y1 * 0.38f, x1, y1 * 0.62f, kWhite);
    f.Fill(x1 * 0.46f, 0, x1 * 0.54f, y1, kRed);
    f.Fill(0, y1 * 0.44f, x1, y1 * 0.56f, kRed);
}

}  // namespace

// MakePlayers picks from this list by random index, so adding or moving a name changes the players
// that a seed gives. A new name also needs a branch in DrawFlag and an entry in NamesByCountry,
// whose lookup throws for an unknown key.
const std::vector<std::string>& FlagCountries() {
    static const std::vector<std::string> countries = {
        "UnitedStates", "UnitedKingdom", "China",   "Taiwan",    "France",    "Germany",
        "Italy",        "Japan",         "Korea",   "Brazil",    "Portugal",  "Russia",
        "Spain",        "Mexico",        "Sweden",  "Canada",    "Australia", "India",
        "Netherlands",  "Poland",        "Turkey",  "Argentina", "Norway",    "Finland",
        "Denmark",      "Ireland",       "Ukraine", "Austria",   "Belgium",   "Nigeria",
        "Egypt"};
    return countries;
}

std::vector<std::uint8_t> DrawFlag(const std::string& country) {
    Canvas f;
    if (country == "UnitedStates") {
        // Paints stripes 0, 2, ... 12 of 13; the white ones are the bare canvas between them.
        for (int i = 0; i < 7; ++i)
            f.Fill(0, i * 2 / 13.0f, 1, (i * 2 + 1) / 13.0f, kRed);
        f.Fill(0, 0, 0.4f, 7 / 13.0f, kNavy);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col)
                f.Disc(0.05f + col * 0.075f, 0.07f + row * 0.12f, 0.025f, kWhite);
    } else if (country == "UnitedKingdom") {
        UnionJack(f, 1, 1);
    } else if (country == "China") {
        f.All(kRed);
        f.Star(0.17f, 0.27f, 0.17f, kYellow);
        // The x position switches between 0.33 and 0.38 while y goes down from 0.1 to 0.4.
        for (int i = 0; i < 4; ++i)
            f.Star(0.33f + (i % 2) * 0.05f, 0.1f + i * 0.1f, 0.05f, kYellow);
    } else if (country == "Taiwan") {
        f.All(kRed);
        f.Fill(0, 0, 0.5f, 0.5f, kNavy);
        f.Disc(0.25f, 0.25f, 0.13f, kWhite);
    } else if (country == "France") {
        f.Vertical({kBlue, kWhite, kRed});
    } else if (country == "Germany") {
        f.Horizontal({kBlack, kRed, kYellow});
    } else if (country == "Italy") {
        f.Vertical({kGreen, kWhite, kRed});
    } else if (country == "Japan") {
        f.All(kWhite);
        f.Disc(0.5f, 0.5f, 0.3f, kRed);
    } else if (country == "Korea") {
        f.All(kWhite);
        // Two half discs meet at v = 0.5. The factor 1.5 is the flag's width over its height, as
        // in Dist.
        f.Shape([](float u,
                   float v) { return v < 0.5f && std::hypot((u - 0.5f) * 1.5f, v - 0.5f) < 0.25f; },
                kRed);
        f.Shape(
            [](float u, float v) {
                return v >= 0.5f && std::hypot((u - 0.5f) * 1.5f, v - 0.5f) < 0.25f;
            },
            kBlue);
        f.Fill(0.08f, 0.12f, 0.2f, 0.3f, kBlack);
        f.Fill(0.8f, 0.12f, 0.92f, 0.3f, kBlack);
        f.Fill(0.08f, 0.7f, 0.2f, 0.88f, kBlack);
        f.Fill(0.8f, 0.7f, 0.92f, 0.88f, kBlack);
    } else if (country == "Brazil") {
        f.All(kGreen);
        f.Shape(
            [](float u, float v) {
                // A diamond: the shares of the reach used sideways and up or down may add up to 1,
                // so its tips lie 0.42 and 0.4 from the centre.
                return std::fabs(u - 0.5f) / 0.42f + std::fabs(v - 0.5f) / 0.4f <= 1;
            },
            kYellow);
        f.Disc(0.5f, 0.5f, 0.22f, kNavy);
    } else if (country == "Portugal") {
        f.All(kRed);
        f.Fill(0, 0, 0.4f, 1, kDarkGreen);
        f.Disc(0.4f, 0.5f, 0.2f, kYellow);
    } else if (country == "Russia") {
        f.Horizontal({kWhite, kBlue, kRed});
    } else if (country == "Spain") {
        f.All(kRed);
        f.Fill(0, 0.25f, 1, 0.75f, kYellow);
    } else if (country == "Mexico") {
        f.Vertical({kDarkGreen, kWhite, kRed});
        f.Disc(0.5f, 0.5f, 0.12f, Rgb{140, 90, 40});
    } else if (country == "Sweden") {
        f.All(Rgb{0, 106, 167});
        f.NordicCross(kYellow, 0.2f);
    } else if (country == "Canada") {
        // The two white quarters join into a middle band of half the width.
        f.Vertical({kRed, kWhite, kWhite, kRed});
        f.Star(0.5f, 0.52f, 0.26f, kRed);
    } else if (country == "Australia") {
        f.All(kNavy);
        UnionJack(f, 0.5f, 0.5f);
        f.Star(0.25f, 0.76f, 0.13f, kWhite);
        f.Star(0.75f, 0.25f, 0.07f, kWhite);
        f.Star(0.85f, 0.5f, 0.07f, kWhite);
        f.Star(0.7f, 0.75f, 0.07f, kWhite);
    } else if (country == "India") {
        f.Horizontal({kSaffron, kWhite, kDarkGreen});
        // The smaller white disc leaves a ring of the blue one.
        f.Disc(0.5f, 0.5f, 0.13f, kNavy);
        f.Disc(0.5f, 0.5f, 0.09f, kWhite);
    } else if (country == "Netherlands") {
        f.Horizontal({kRed, kWhite, kBlue});
    } else if (country == "Poland") {
        f.Horizontal({kWhite, kRed});
    } else if (country == "Turkey") {
        f.All(kRed);
        // The red disc, smaller and moved right, cuts a crescent out of the white one: 0.125
        // heights remain on the left and nothing on the right.
        f.Disc(0.4f, 0.5f, 0.25f, kWhite);
        f.Disc(0.45f, 0.5f, 0.2f, kRed);
        f.Star(0.62f, 0.5f, 0.1f, kWhite);
    } else if (country == "Argentina") {
        f.Horizontal({kSky, kWhite, kSky});
        f.Disc(0.5f, 0.5f, 0.1f, kGold);
    } else if (country == "Norway") {
        f.All(kRed);
        f.NordicCross(kWhite, 0.26f);
        f.NordicCross(kNavy, 0.12f);
    } else if (country == "Finland") {
        f.All(kWhite);
        f.NordicCross(Rgb{0, 53, 128}, 0.22f);
    } else if (country == "Denmark") {
        f.All(kRed);
        f.NordicCross(kWhite, 0.18f);
    } else if (country == "Ireland") {
        f.Vertical({kGreen, kWhite, kOrange});
    } else if (country == "Ukraine") {
        f.Horizontal({Rgb{0, 87, 183}, kYellow});
    } else if (country == "Austria") {
        f.Horizontal({kRed, kWhite, kRed});
    } else if (country == "Belgium") {
        f.Vertical({kBlack, kYellow, kRed});
    } else if (country == "Nigeria") {
        f.Vertical({kGreen, kWhite, kGreen});
    } else if (country == "Egypt") {
        f.Horizontal({kRed, kWhite, kBlack});
        f.Disc(0.5f, 0.5f, 0.1f, kGold);
    } else {
        // WriteFlags takes the empty result as a failure.
        return {};
    }
    return f.Take();
}

}  // namespace leaderboardgen
