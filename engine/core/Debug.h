#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's debug log: one line per event, to stderr, an optional file, and capture sinks.
class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void SetLogFile(const std::string& path);  // empty closes it
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();

    using SinkId = int;
    static SinkId AddSink(std::function<void(const LogLine&)> sink);
    static void RemoveSink(SinkId id);
};

// Collects every log line while alive; tests read `lines`.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines.clear(); }

    std::vector<LogLine> lines;

private:
    Debug::SinkId id_;
};

}  // namespace engine
