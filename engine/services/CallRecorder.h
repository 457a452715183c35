#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine::services {

// Writes every call a local service receives as one JSON line, so a designer can read what the
// game reported. An empty path keeps the lines in memory only.
class CallRecorder {
public:
    explicit CallRecorder(std::string filePath = {});

    // Adds the wall-clock time, the frame and the game time in front of `entry`'s members.
    void Record(const nlohmann::ordered_json& entry);

    const std::string& filePath() const { return filePath_; }
    // The latest lines, newest last (the oldest are dropped beyond `kKeptLines`).
    const std::deque<std::string>& lines() const { return lines_; }
    static constexpr std::size_t kKeptLines = 1000;
    // The file grows to this, then becomes `<file>.1` (replacing the one before) and a new
    // file starts: the record never holds more than twice this on disk.
    std::uintmax_t maxFileBytes = 1u << 20;

private:
    void Append(const std::string& line);
    std::string filePath_;
    std::deque<std::string> lines_;
    bool warnedAboutFile_ = false;
};

}  // namespace engine::services
