/*
 * Sends log lines to up to three kinds of destination: the console, an append-mode file and
 * registered callbacks. The log functions differ just in level and meet in one write routine,
 * which reads the process-wide state behind State(). A capture object is one such callback,
 * storing lines from its construction to its destruction. Nothing here takes a lock, so calls from
 * several threads need outside synchronisation.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace engine {
namespace {

struct LogState {
    bool toStderr = true;
    std::unique_ptr<std::ofstream> file;
    std::vector<std::pair<Debug::SinkId, std::function<void(const LogLine&)>>> sinks;
    Debug::SinkId nextId = 1;
};

// Built on the first call, so code that logs during static initialisation finds the state ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        default:
            return "";
    }
}

void WriteToConsole(LogLevel level, std::string_view text) {
#ifdef __EMSCRIPTEN__
    // Straight to the page's console: through stdio every character is a call into the page.
    const std::string line = Prefix(level) + std::string(text);
    if (level == LogLevel::Error)
        emscripten_console_error(line.c_str());
    else if (level == LogLevel::Warning)
        emscripten_console_warn(line.c_str());
    else
        emscripten_console_log(line.c_str());
#else
    // A string_view need not end in a null, so the precision passes its length.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
#endif
}

}  // namespace

void Debug::Log(std::string_view text) {
    Write(LogLevel::Log, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.toStderr) WriteToConsole(level, text);
    if (state.file) {
        *state.file << Prefix(level) << text << '\n';
        // Flushing after each line keeps what was logged on disk if the process then dies.
        state.file->flush();
    }
    if (!state.sinks.empty()) {
        LogLine line{level, std::string(text)};
        // Because the loop walks a copy, a sink removed by an earlier one still receives this
        // line, and a sink added now starts with the next.
        auto sinks = state.sinks;  // a sink may remove itself
        for (auto& [id, sink] : sinks)
            sink(line);
    }
}

void Debug::SetLogFile(const std::string& path) {
    LogState& state = State();
    state.file.reset();
    if (!path.empty()) {
        state.file = std::make_unique<std::ofstream>(path, std::ios::app);
        if (!*state.file) {
            // Dropped before the warning, which then reaches just the console and the sinks.
            state.file.reset();
            LogWarning("Could not open log file " + path);
        }
    }
}

void Debug::SetStderrEnabled(bool enabled) {
    State().toStderr = enabled;
}
bool Debug::StderrEnabled() {
    return State().toStderr;
}

Debug::SinkId Debug::AddSink(std::function<void(const LogLine&)> sink) {
    LogState& state = State();
    SinkId id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(SinkId id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture()
    : id_(Debug::AddSink([this](const LogLine& line) { lines.push_back(line); })) {}
LogCapture::~LogCapture() {
    Debug::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts matching lines, not occurrences: "aa" in the single line "aa aa" gives 1. An empty text
// matches every line.
int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const auto& line : lines)
        if (line.text.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace engine
