/*
 * Boils a mono clip down to loudness, timing and pitch figures, then prints them as one line of
 * text. Analyse takes level, attack and envelope from the whole clip, but pitch and brightness
 * from its loudest short window alone. Describe formats a finished Report, and neither keeps state
 * between calls.
 */
#include "ClipReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soundgen {

Report Analyse(const std::vector<float>& mono, int rate) {
    Report r;
    if (mono.empty()) return r;
    r.seconds = double(mono.size()) / rate;
    double sum = 0;
    std::size_t peakAt = 0;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        double a = std::fabs(mono[i]);
        sum += a * a;
        if (a > r.peak) r.peak = a;
    }
    // Needs a second pass because the threshold depends on the final peak. In a silent clip the
    // first sample already qualifies, giving an attack of 0.
    for (std::size_t i = 0; i < mono.size(); ++i)
        if (std::fabs(mono[i]) >= 0.9 * r.peak) {
            peakAt = i;
            break;
        }
    r.rms = std::sqrt(sum / mono.size());
    r.attackMs = 1000.0 * peakAt / rate;
    for (int k = 0; k < 10; ++k) {
        // Each slice starts where the last ended, so rounding drops no sample: 25 samples split 2,
        // 3, 2, 3 and so on. Under ten samples some slices are empty and read 0.
        std::size_t a = mono.size() * k / 10, b = mono.size() * (k + 1) / 10;
        double e = 0;
        for (std::size_t i = a; i < b; ++i)
            e += double(mono[i]) * mono[i];
        r.envelope.push_back(b > a ? std::sqrt(e / (b - a)) : 0);
    }
    // A plain DFT over the loudest 50 ms window (Hann), 5 Hz steps up to 8 kHz.
    std::size_t window = std::min<std::size_t>(mono.size(), rate / 20);
    std::size_t best = 0;
    double bestEnergy = -1;
    // Windows overlap by about half; at 44100 Hz, 2205 samples advance by 1103. The added 1 keeps
    // the step above zero.
    for (std::size_t s = 0; s + window <= mono.size(); s += window / 2 + 1) {
        double e = 0;
        for (std::size_t i = s; i < s + window; ++i)
            e += double(mono[i]) * mono[i];
        if (e > bestEnergy) {
            bestEnergy = e;
            best = s;
        }
    }
    double strongest = 0, weighted = 0, total = 0;
    for (double hz = 40; hz <= 8000; hz += 5) {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < window; ++i) {
            double w = 0.5 - 0.5 * std::cos(6.283185307179586 * i / (window - 1));
            double ph = 6.283185307179586 * hz * i / rate;
            re += w * mono[best + i] * std::cos(ph);
            im += w * mono[best + i] * std::sin(ph);
        }
        double mag = std::sqrt(re * re + im * im);
        // On a tie the lower frequency stays; silence leaves mainHz at 0.
        if (mag > strongest) {
            strongest = mag;
            r.mainHz = hz;
        }
        weighted += hz * mag;
        total += mag;
    }
    r.centroidHz = total > 0 ? weighted / total : 0;
    return r;
}

std::string Describe(const std::string& name, const Report& r) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "%-22s %6.3f s  peak %.2f  rms %.3f  main %5.0f Hz  centroid %5.0f Hz  "
                  "attack %5.1f ms  env",
                  name.c_str(), r.seconds, r.peak, r.rms, r.mainHz, r.centroidHz, r.attackMs);
    std::string out = line;
    for (double e : r.envelope) {
        std::snprintf(line, sizeof line, " %.2f", e);
        out += line;
    }
    return out;
}

}  // namespace soundgen
