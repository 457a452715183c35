#pragma once
// Measures of a rendered stereo mix (interleaved left/right floats), for the loopback tests.
#include <cmath>
#include <vector>

namespace engine::testing {

inline double Rms(const std::vector<float>& stereo) {
    double sum = 0;
    for (float v : stereo)
        sum += double(v) * v;
    return stereo.empty() ? 0 : std::sqrt(sum / double(stereo.size()));
}

// Strongest frequency of the left channel between lo and hi (Hann window, 1 Hz steps).
inline double MainFrequency(const std::vector<float>& stereo, int rate, double lo, double hi) {
    const std::size_t n = stereo.size() / 2;
    double best = 0, bestMagnitude = -1;
    for (double hz = lo; hz <= hi; hz += 1) {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double w = 0.5 - 0.5 * std::cos(6.283185307 * double(i) / double(n - 1));
            double phase = 6.283185307 * hz * double(i) / rate;
            re += w * stereo[2 * i] * std::cos(phase);
            im += w * stereo[2 * i] * std::sin(phase);
        }
        double magnitude = re * re + im * im;
        if (magnitude > bestMagnitude) {
            bestMagnitude = magnitude;
            best = hz;
        }
    }
    return best;
}

}  // namespace engine::testing
