// Can every player tell the five ball colours apart? Each pair of the shipped palette is
// compared under simulated colour-vision deficiencies; a pair too close in colour must differ
// in its symbol.
//
// Measure: CIE76 colour difference (Euclidean distance in CIELAB, D65 white) between the two
// colours as the deficient eye sees them; threshold 20, about what one tells apart at a glance
// on a small ball (2.3 is a just-noticeable difference). Simulation: the Machado, Oliveira and
// Fernandes (2009) matrices at full severity, applied to linear sRGB; greyscale is the
// Rec. 709 luminance. Symbols count as different when their shapes, drawn at 64 x 64, disagree
// on at least a quarter of the pixels either covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/levels/ColorPalette.h"
#include "game/levels/ContentReport.h"
#include "game/widgets/GameIcons.h"

using namespace game;

namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

constexpr double kClearDifference = 20.0;
constexpr double kShapesDiffer = 0.25;

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Rgb Apply(const Matrix& m, const Rgb& v) {
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[std::size_t(i)] = std::clamp(
            m[std::size_t(i)][0] * v[0] + m[std::size_t(i)][1] * v[1] + m[std::size_t(i)][2] * v[2],
            0.0, 1.0);
    return out;
}

Rgb Lab(const Rgb& linear) {
    const double x = (0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2]) / 0.95047;
    const double y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
    const double z = (0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Difference(const Rgb& a, const Rgb& b) {
    const Rgb la = Lab(a), lb = Lab(b);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

struct Vision {
    const char* name;
    Matrix matrix;
};

const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
    {"greyscale", {{{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}}},
};

double ShapeDisagreement(int a, int b) {
    int either = 0, differ = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = (float(x) + 0.5f) / 64, v = (float(y) + 0.5f) / 64;
            const bool inA = GameIcons::InsideSymbol(a, u, v),
                       inB = GameIcons::InsideSymbol(b, u, v);
            if (inA || inB) ++either;
            if (inA != inB) ++differ;
        }
    return either ? double(differ) / either : 0;
}

}  // namespace

TEST(ColorSymbolsPaletteTest, EveryPairOfBallColoursIsApartInColourOrInSymbol) {
    ContentReport report;
    const ColorPalette palette = LoadColorPalette(
        std::string(BALLFALL_SOURCE_DIR) + "/content/materials/materials.json", report);
    std::array<Rgb, 5> colours{};
    int found = 0;
    for (const auto& entry : palette.ballMaterials) {
        const int index = int(entry.Type);
        if (index < 0 || index >= 5 || !entry.Material) continue;
        const engine::Color c = entry.Material->color;
        colours[std::size_t(index)] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
        ++found;
    }
    ASSERT_EQ(found, 5) << "the palette has the five ball colours";

    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_GE(ShapeDisagreement(a, b), kShapesDiffer)
                << "symbols " << a << " and " << b << " look alike";

    for (const Vision& vision : kVisions) {
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b) {
                const double difference = Difference(Apply(vision.matrix, colours[std::size_t(a)]),
                                                     Apply(vision.matrix, colours[std::size_t(b)]));
                const bool bySymbol = ShapeDisagreement(a, b) >= kShapesDiffer;
                EXPECT_TRUE(difference >= kClearDifference || bySymbol)
                    << vision.name << ": " << BallTypeName(BallType(a)) << " and "
                    << BallTypeName(BallType(b)) << " differ by " << difference;
                if (std::string(vision.name) == "normal") {
                    EXPECT_GE(difference, kClearDifference)
                        << "with full colour vision the colours alone must do";
                }
            }
    }
}
