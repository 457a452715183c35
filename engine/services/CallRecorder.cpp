/*
 * Turns each recorded call into a stamped JSON line, keeps the latest in memory and, given a path,
 * appends it to a file rotated by size. Record() builds the text and Append() stores it, in memory
 * first, so a failing disk does not lose the line there.
 */
#include "engine/services/CallRecorder.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine::services {
namespace {

// "2024-05-01T12:34:56.789Z": readable, and sorts the same as it happened.
std::string UtcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Uses the same clock reading as the seconds, so the two parts cannot disagree at a second
    // boundary.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char withMillis[48];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", text, static_cast<int>(millis));
    return withMillis;
}

}  // namespace

CallRecorder::CallRecorder(std::string filePath) : filePath_(std::move(filePath)) {}

void CallRecorder::Record(const nlohmann::ordered_json& entry) {
    nlohmann::ordered_json line;
    line["time"] = UtcTimestamp();
    line["frame"] = Time::frameCount();
    line["gameTime"] = Time::timeAsDouble();
    // An entry member named like a stamp replaces that stamp's value.
    for (const auto& [key, value] : entry.items())
        line[key] = value;
    // Texts from the game may hold any bytes; a bad sequence must not throw.
    Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void CallRecorder::Append(const std::string& line) {
    lines_.push_back(line);
    if (lines_.size() > kKeptLines) lines_.pop_front();
    if (filePath_.empty()) return;

    std::error_code ignored;
    const auto folder = std::filesystem::path(filePath_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    const std::uintmax_t size = std::filesystem::file_size(filePath_, ignored);
    // A missing file sets the error and skips rotation. The 1 counts the newline: with a limit of
    // 1000, 950 bytes plus a 60-byte line make 1011, so the old file moves aside first.
    if (!ignored && size > 0 && size + line.size() + 1 > maxFileBytes)
        std::filesystem::rename(filePath_, filePath_ + ".1", ignored);
    ignored.clear();
    std::ofstream file(filePath_, std::ios::app | std::ios::binary);
    file << line << '\n';
    // Flushing brings a failed write into the stream state tested next.
    file.flush();
    if (file) {
        warnedAboutFile_ = false;
    } else if (!warnedAboutFile_) {
        // Once per run of failures: the game goes on, the lines stay in memory.
        warnedAboutFile_ = true;
        Debug::LogWarning("Could not write the service call record " + filePath_);
    }
}

}  // namespace engine::services
