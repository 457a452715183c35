#pragma once
// Small building blocks for the game's synthesised sounds: tones, noise, envelopes, mixing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

using Buffer = std::vector<float>;

inline std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(seconds * kRate + 0.5);
}

// Deterministic white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Attack rises linearly, then the sound decays exponentially with the given half-life.
inline float Percussive(double t, double attack, double halfLife) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp2(-(t - attack) / halfLife));
}

// Attack, hold at 1, then a linear release to 0 at `length`.
inline float Gate(double t, double attack, double release, double length) {
    if (t < 0 || t >= length) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    if (t > length - release) return static_cast<float>((length - t) / release);
    return 1;
}

// A tone whose frequency glides exponentially from f0 to f1 over `glide` seconds, with
// harmonics of the given relative levels (1st entry: the fundamental).
struct Tone {
    double f0 = 440, f1 = 440, glide = 0;
    std::vector<float> partials = {1};
    double vibratoHz = 0, vibratoDepth = 0;  // depth as a frequency ratio
    double Frequency(double t) const {
        double f = f0;
        if (glide > 0 && t < glide)
            f = f0 * std::pow(f1 / f0, t / glide);
        else if (glide > 0)
            f = f1;
        if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(kTau * vibratoHz * t);
        return f;
    }
};

// Renders a tone shaped by an envelope function into `out` from `start` seconds on.
template <typename Envelope>
void AddTone(Buffer& out, double start, double length, const Tone& tone, float level,
             Envelope envelope) {
    std::size_t first = Samples(start);
    std::size_t count = Samples(length);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    double phase = 0;
    const std::size_t fade = std::min(count, Samples(0.005));  // every tone ends at silence
    for (std::size_t i = 0; i < count; ++i) {
        double t = double(i) / kRate;
        phase += tone.Frequency(t) / kRate;
        float v = 0;
        for (std::size_t h = 0; h < tone.partials.size(); ++h)
            v += tone.partials[h] * static_cast<float>(std::sin(kTau * phase * double(h + 1)));
        float tail = i + fade >= count ? float(count - i) / float(fade + 1) : 1.0f;
        out[first + i] += level * envelope(t) * v * tail;
    }
}

// One-pole low-pass and high-pass filters, for shaping noise.
inline void LowPass(Buffer& b, double cutoffHz) {
    float a = static_cast<float>(1 - std::exp(-kTau * cutoffHz / kRate));
    float y = 0;
    for (float& x : b) {
        y += a * (x - y);
        x = y;
    }
}
inline void HighPass(Buffer& b, double cutoffHz) {
    Buffer low = b;
    LowPass(low, cutoffHz);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] -= low[i];
}

// Adds `part` into `out` at `start` seconds; with `wrap`, what runs past the end comes back
// at the start (for seamless loops).
inline void Mix(Buffer& out, const Buffer& part, double start, float level, bool wrap = false) {
    std::size_t first = Samples(start);
    if (!wrap && out.size() < first + part.size()) out.resize(first + part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i) {
        std::size_t at = first + i;
        if (wrap) at %= out.size();
        out[at] += level * part[i];
    }
}

// Scales to the given peak.
inline void Normalize(Buffer& b, float peak) {
    float highest = 0;
    for (float v : b)
        highest = std::max(highest, std::fabs(v));
    if (highest <= 0) return;
    for (float& v : b)
        v *= peak / highest;
}

inline float MidiHz(int note) {
    return static_cast<float>(440.0 * std::exp2((note - 69) / 12.0));
}

}  // namespace soundgen
