#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Preferences.h"

namespace app {

// A recorded run: what it started from (the content, the seed, the screen, the preference
// store) and every input happening by frame, with the hash of the state it ended in. Played
// back headless on the same content it reproduces that state exactly.
struct Replay {
    static constexpr const char* kFormat = "ballfall-replay";
    static constexpr int kVersion = 1;
    // One hour of play at 60 frames a second: a longer replay is a damaged file.
    static constexpr int kMaxFrames = 60 * 60 * 60;

    struct Happening {
        int frame = 0;  // the frame whose start applied it (0 = the first)
        engine::InputEvent event;
    };

    std::string contentHash;
    std::uint32_t seed = 1;
    int width = 540;
    int height = 960;
    std::map<std::string, engine::Preferences::Value> prefs;
    int frames = 0;
    double frameSeconds = 1.0 / 60.0;
    std::vector<double> frameTimes;  // one per frame when they varied (a run in a window)
    std::vector<Happening> input;
    std::string outcome;
    std::string note;  // why it was (re-)recorded
};

bool WriteReplay(const std::string& path, const Replay& replay, std::string& error);
// Nothing, with `error`, for a file that is not a replay of this version or is damaged.
std::optional<Replay> ReadReplay(const std::string& path, std::string& error);

// A hash of every content file the game reads (the sound clips made at build time aside).
std::string ContentHash(const std::string& contentDir);
// A hash of the running game's state: frame, game state, player data, moves, boxes and every
// ball's colour, state and position.
std::string OutcomeHash();

// A clock that hands out another clock's frame lengths and keeps them.
class RecordingClock : public engine::Clock {
public:
    explicit RecordingClock(std::unique_ptr<engine::Clock> inner) : inner_(std::move(inner)) {}
    double NextFrameSeconds() override;
    const std::vector<double>& frameTimes() const { return times_; }

private:
    std::unique_ptr<engine::Clock> inner_;
    std::vector<double> times_;
};

// A clock that plays recorded frame lengths back, then keeps the last one.
class PlaybackClock : public engine::Clock {
public:
    PlaybackClock(std::vector<double> times, double fallback)
        : times_(std::move(times)), fallback_(fallback) {}
    double NextFrameSeconds() override;

private:
    std::vector<double> times_;
    double fallback_;
    std::size_t next_ = 0;
};

}  // namespace app
