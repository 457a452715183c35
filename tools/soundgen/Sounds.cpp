#include "Sounds.h"

#include <algorithm>
#include <string>

namespace soundgen {
namespace {

// Noise shaped by an envelope of time.
template <typename Envelope>
Buffer NoiseBurst(std::uint32_t seed, double seconds, Envelope envelope) {
    Noise noise(seed);
    Buffer b(Samples(seconds));
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = noise.Next() * envelope(double(i) / kRate);
    return b;
}

// The shot: a quick downward "thwip" with a breath of air at its start.
Buffer Shot() {
    Buffer b;
    Tone sweep{1100, 280, 0.11, {1, 0.25f, 0.08f}};
    AddTone(b, 0, 0.16, sweep, 0.8f, [](double t) { return Percussive(t, 0.002, 0.035); });
    Buffer air = NoiseBurst(11, 0.05, [](double t) { return Percussive(t, 0.001, 0.008); });
    HighPass(air, 2500);
    Mix(b, air, 0, 0.5f);
    Normalize(b, 0.8f);
    return b;
}

// The ball squeezing into the heap: a soft rising squish of filtered noise and a low glide.
Buffer SqueezeIn(int variant) {
    Buffer b;
    double lift = 1 + 0.12 * variant;
    Tone glide{170 * lift, 420 * lift, 0.14, {1, 0.35f}};
    AddTone(b, 0, 0.2, glide, 0.6f, [](double t) { return Gate(t, 0.02, 0.08, 0.2); });
    Buffer squish =
        NoiseBurst(23 + variant, 0.18, [](double t) { return Gate(t, 0.03, 0.1, 0.18); });
    LowPass(squish, 900);
    LowPass(squish, 900);
    Mix(b, squish, 0, 1.6f);
    Normalize(b, 0.7f);
    return b;
}

// A wall bounce: a short wooden "tock" with a click on top.
Buffer WallBounce(int variant) {
    Buffer b;
    double f = variant == 0 ? 260 : 290;
    Tone body{f * 1.3, f, 0.015, {1, 0.5f, 0.3f, 0.12f}};
    AddTone(b, 0, 0.12, body, 0.9f, [](double t) { return Percussive(t, 0.001, 0.018); });
    Buffer click =
        NoiseBurst(37 + variant, 0.01, [](double t) { return Percussive(t, 0.0005, 0.002); });
    HighPass(click, 1500);
    Mix(b, click, 0, 0.6f);
    Normalize(b, 0.8f);
    return b;
}

// A ball clearing: a bright bell-like pop; the clips climb a pentatonic scale so a combo
// played in order rises note by note.
Buffer Clear(int midiNote) {
    Buffer b;
    float hz = MidiHz(midiNote);
    Tone bell{hz * 1.02, hz, 0.01, {1, 0.0f, 0.3f, 0.0f, 0.12f}};
    AddTone(b, 0, 0.32, bell, 0.7f, [](double t) { return Percussive(t, 0.003, 0.06); });
    Tone shimmer{hz * 2.76, hz * 2.76, 0, {1}};
    AddTone(b, 0, 0.12, shimmer, 0.15f, [](double t) { return Percussive(t, 0.001, 0.02); });
    Normalize(b, 0.75f);
    return b;
}

// A ball dropping into its box: a round upward "bloop".
Buffer PipeCollect() {
    Buffer b;
    Tone bloop{320, 760, 0.07, {1, 0.15f}, 18, 0.02};
    AddTone(b, 0, 0.14, bloop, 0.8f, [](double t) { return Percussive(t, 0.004, 0.03); });
    Normalize(b, 0.7f);
    return b;
}

// Level start: a rising arpeggio C5 E5 G5 C6 on a soft bell.
Buffer LevelStart() {
    Buffer b(Samples(0.9), 0.0f);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        float hz = MidiHz(notes[i]);
        Tone tone{hz, hz, 0, {1, 0.4f, 0.15f, 0.05f}};
        double length = i == 3 ? 0.55 : 0.3;
        AddTone(b, 0.09 * i, length, tone, i == 3 ? 0.8f : 0.6f,
                [length](double t) { return Percussive(t, 0.004, length / 5); });
    }
    Normalize(b, 0.75f);
    return b;
}

// A won level: a quick rising G4 C5 E5, then a bright C major chord that rings out.
Buffer WinFanfare() {
    Buffer b(Samples(1.2), 0.0f);
    const int run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        float hz = MidiHz(run[i]);
        Tone tone{hz, hz, 0, {1, 0.45f, 0.2f, 0.08f}};
        AddTone(b, 0.1 * i, 0.22, tone, 0.55f, [](double t) { return Percussive(t, 0.003, 0.05); });
    }
    for (int note : {72, 76, 79, 84}) {
        float hz = MidiHz(note);
        Tone tone{hz, hz, 0, {1, 0.4f, 0.15f, 0.05f}, 5.0, 0.002};
        AddTone(b, 0.32, 0.85, tone, note == 84 ? 0.45f : 0.35f,
                [](double t) { return Gate(t, 0.01, 0.35, 0.85); });
    }
    Normalize(b, 0.8f);
    return b;
}

// A lost level: a soft falling G4 Eb4 C4, the last note sagging down a tone.
Buffer LoseSting() {
    Buffer b(Samples(1.1), 0.0f);
    const int fall[] = {67, 63, 60};
    for (int i = 0; i < 3; ++i) {
        float hz = MidiHz(fall[i]);
        const bool last = i == 2;
        Tone tone{hz,  last ? MidiHz(58) : hz, last ? 0.5 : 0.0, {1, 0.3f, 0.1f},
                  4.0, last ? 0.006 : 0.0};
        const double length = last ? 0.7 : 0.2;
        AddTone(b, 0.18 * i, length, tone, 0.6f,
                [length](double t) { return Gate(t, 0.01, length * 0.5, length); });
    }
    LowPass(b, 2200);
    Normalize(b, 0.7f);
    return b;
}

// Goal icon popping in: a short clear "ting" around A5.
Buffer IconCount() {
    Buffer b;
    Tone ting{880, 880, 0, {1, 0.0f, 0.2f}};
    AddTone(b, 0, 0.22, ting, 0.8f, [](double t) { return Percussive(t, 0.002, 0.04); });
    Tone overtone{880 * 3.98, 880 * 3.98, 0, {1}};
    AddTone(b, 0, 0.06, overtone, 0.1f, [](double t) { return Percussive(t, 0.001, 0.01); });
    Normalize(b, 0.7f);
    return b;
}

// Music: four bars at 100 beats per minute (C, Am, F, G), a warm pad, a bass on each beat
// and a plucked arpeggio in eighths. Tails wrap round so the loop is seamless.
Buffer Music() {
    const double beat = 0.6;
    const double bar = 4 * beat;
    Buffer loop(Samples(4 * bar), 0.0f);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int roots[4] = {48, 45, 41, 43};  // C3 A2 F2 G2: phone speakers drop lower notes
    for (int c = 0; c < 4; ++c) {
        double start = c * bar;
        for (int note : chords[c]) {
            Buffer pad;
            float hz = MidiHz(note);
            Tone tone{hz, hz, 0, {1, 0.25f, 0.1f}, 4.5, 0.003};
            AddTone(pad, 0, bar + 0.3, tone, 0.12f,
                    [bar](double t) { return Gate(t, 0.25, 0.5, bar + 0.3); });
            LowPass(pad, 2400);
            Mix(loop, pad, start, 1, true);
        }
        for (int k = 0; k < 4; ++k) {
            Buffer bass;
            float hz = MidiHz(roots[c] + (k == 2 ? 7 : 0));
            Tone tone{hz, hz, 0, {1, 0.5f, 0.2f}};
            AddTone(bass, 0, beat, tone, 0.35f, [](double t) { return Percussive(t, 0.01, 0.18); });
            Mix(loop, bass, start + k * beat, 1, true);
        }
        const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e) {
            Buffer pluck;
            float hz = MidiHz(chords[c][pattern[e]] + 12);
            Tone tone{hz, hz, 0, {1, 0.3f, 0.12f}};
            AddTone(pluck, 0, 0.5, tone, 0.16f,
                    [](double t) { return Percussive(t, 0.003, 0.09); });
            Mix(loop, pluck, start + e * beat / 2, 1, true);
        }
    }
    Normalize(loop, 0.55f);
    return loop;
}

}  // namespace

std::optional<Buffer> MakeClip(const std::string& name) {
    if (name == "shot") return Shot();
    if (name == "squeeze_in_1") return SqueezeIn(0);
    if (name == "squeeze_in_2") return SqueezeIn(1);
    if (name == "wall_bounce_1") return WallBounce(0);
    if (name == "wall_bounce_2") return WallBounce(1);
    const int scale[6] = {72, 74, 76, 79, 81, 84};  // C5 D5 E5 G5 A5 C6
    for (int i = 0; i < 6; ++i)
        if (name == "ball_clear_" + std::to_string(i + 1)) return Clear(scale[i]);
    if (name == "pipe_collect") return PipeCollect();
    if (name == "level_start") return LevelStart();
    if (name == "level_won") return WinFanfare();
    if (name == "level_lost") return LoseSting();
    if (name == "icon_count") return IconCount();
    if (name == "music_loop") return Music();
    return std::nullopt;
}

}  // namespace soundgen
