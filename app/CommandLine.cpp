/*
 * Turns the program's arguments into an Options value or a one-line error. One table maps each
 * flag to its help text and to a function that checks and stores its value; the parser and the
 * usage text both read it, so a new flag needs one entry there and a field to store into.
 * ParseCommandLine applies the flags from left to right, then judges the combinations that no
 * single flag can see. OptionsForRun wraps it for the program's entry: it prints help, version or
 * the error itself and hands back options only when there is something to run.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/platform/AppInfo.h"
#include "game/data/LocalizationDatabaseUtility.h"

namespace app {
namespace {

// The whole text must be one number from min to max, both included, and `out` changes only on
// success. from_chars accepts no leading space or plus sign and reports overflow in `ec`. For
// "12x" it reads 12 and stops at the x, so `end` falls short of the text's end and the value is
// refused.
template <typename T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return false;
    out = value;
    return true;
}

// valueName is read only when takesValue is true. A flag without a value gets an empty string in
// `apply`, which it ignores.
struct Flag {
    bool takesValue;
    const char* valueName;
    const char* help;
    // Returns false when the value is bad.
    std::function<bool(Options&, const std::string&)> apply;
};

// Built on the first call and kept for the whole program, so references to its entries stay valid.
// The map orders the flags by name, which is also their order in the usage text. On/off flags
// assign true and return that same true; path and text flags return whether the stored string is
// non-empty, so "--data-dir=" is refused.
const std::map<std::string, Flag>& Flags() {
    static const std::map<std::string, Flag> flags = {
        {"--headless",
         {false, "", "no window, no sound device, manual clock (1/60 s a frame)",
          [](Options& o, const std::string&) { return o.headless = true; }}},
        {"--frames",
         {true, "N", "stop after N frames",
          [](Options& o, const std::string& v) { return ParseNumber(v, o.frames, 0, 1 << 30); }}},
        {"--data-dir",
         {true, "DIR", "where saved progress lives (default: the XDG data folder)",
          [](Options& o, const std::string& v) { return !(o.dataDir = v).empty(); }}},
        {"--content",
         {true, "DIR", "play from another content folder",
          [](Options& o, const std::string& v) { return !(o.contentDir = v).empty(); }}},
        {"--seed",
         {true, "N", "seed of the game's random numbers",
          [](Options& o, const std::string& v) {
              // Remembers that a seed was given, because 0 is both the default and a valid seed.
              // The range below is all of 32 bits, so 4294967296 fails as an overflow inside
              // from_chars.
              o.seedGiven = true;
              return ParseNumber<std::uint32_t>(v, o.seed, 0, 0xFFFFFFFFu);
          }}},
        {"--width",
         {true, "PX", "window width (default 540)",
          [](Options& o, const std::string& v) { return ParseNumber(v, o.width, 64, 8192); }}},
        {"--height",
         {true, "PX", "window height (default 960)",
          [](Options& o, const std::string& v) { return ParseNumber(v, o.height, 64, 8192); }}},
        {"--screenshot",
         {true, "FILE", "write a frame as a PNG (with --frames: the last one)",
          [](Options& o, const std::string& v) { return !(o.screenshotPath = v).empty(); }}},
        {"--screenshot-frame",
         {true, "N", "which frame --screenshot writes",
          [](Options& o, const std::string& v) {
              return ParseNumber(v, o.screenshotFrame, 1, 1 << 30);
          }}},
        {"--check-content",
         {false, "",
          "check every content file the game reads (levels, balls, materials, sounds, UI), then "
          "exit",
          [](Options& o, const std::string&) { return o.checkContent = true; }}},
        {"--dev",
         {false, "", "development build: the admin settings and the T key for the hand",
          [](Options& o, const std::string&) { return o.development = true; }}},
        {"--autoplay",
         {false, "", "the bot plays (a demo in the window)",
          [](Options& o, const std::string&) { return o.autoplay = true; }}},
        {"--levels",
         {true, "A-B", "level check: the bot plays levels A to B headless and reports each run",
          [](Options& o, const std::string& v) {
              // "3-7" gives 3 and 7. Without a dash `a` is the whole text and `b` copies it, so
              // "5" means 5 to 5. "7-3" fails the order test, and "-5" fails because the part
              // before the dash is empty.
              auto dash = v.find('-');
              std::string a = v.substr(0, dash),
                          b = dash == std::string::npos ? a : v.substr(dash + 1);
              return ParseNumber(a, o.firstLevel, 1, 100000) &&
                     ParseNumber(b, o.lastLevel, 1, 100000) && o.firstLevel <= o.lastLevel;
          }}},
        {"--runs",
         {true, "K", "level check: runs per level, each with its own seed",
          [](Options& o, const std::string& v) {
              // The default is already 1, so the number alone can't show whether --runs was used;
              // ParseCommandLine needs to know that to refuse it without --levels.
              o.runsGiven = true;
              return ParseNumber(v, o.runs, 1, 1000);
          }}},
        {"--notch",
         {true, "PX", "simulate a notch of PX pixels at the top (safe-area testing)",
          [](Options& o, const std::string& v) { return ParseNumber(v, o.notch, 0, 2000); }}},
        {"--widgets-demo",
         {false, "", "open the touch-widget scene (stick and drag) instead of the game",
          [](Options& o, const std::string&) { return o.widgetsDemo = true; }}},
        {"--lang",
         {true, "CODE",
          "play in this language: en, zh-Hans, zh-Hant, fr, de, it, ja, ko, pt, ru, es, sv",
          [](Options& o, const std::string& v) {
              // Stored before it is tested, which does no harm: a false result makes
              // ParseCommandLine return an error and drop these options.
              o.language = v;
              return game::LocalizationDatabaseUtility::IsLanguageCode(v);
          }}},
        {"--record",
         {true, "FILE", "record the run as a replay (with --replay: record its input again)",
          [](Options& o, const std::string& v) { return !(o.recordPath = v).empty(); }}},
        {"--replay",
         {true, "FILE",
          "play a recorded run headless (in a fresh data folder unless --data-dir is given); exit "
          "3 "
          "when its outcome differs",
          [](Options& o, const std::string& v) { return !(o.replayPath = v).empty(); }}},
        {"--replay-note",
         {true, "TEXT", "with --record: why it was recorded (kept in the file)",
          [](Options& o, const std::string& v) { return !(o.replayNote = v).empty(); }}},
        {"--level",
         {true, "N", "start the game at level N (kept as the player's level)",
          [](Options& o, const std::string& v) {
              return ParseNumber(v, o.startLevel, 1, 100000);
          }}},
        {"--help",
         {false, "", "show this text",
          [](Options& o, const std::string&) { return o.help = true; }}},
        {"--version",
         {false, "", "print the version",
          [](Options& o, const std::string&) { return o.version = true; }}},
    };
    return flags;
}

}  // namespace

// Stops at the first problem and returns its message with no options, so a caller never sees
// half-parsed ones. When a flag with a value is repeated, the later value replaces the earlier
// one.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg, value;
        bool inlineValue = false;
        // Splits at the first equals sign only, so "--data-dir=a=b" sets the folder "a=b". An
        // argument that doesn't start with "--" is left whole and ends up as an unknown flag.
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        auto it = Flags().find(name);
        if (it == Flags().end()) return {std::nullopt, "unknown flag: " + arg};
        const Flag& flag = it->second;
        if (flag.takesValue && !inlineValue) {
            if (i + 1 >= args.size())
                return {std::nullopt, name + " needs a value (" + flag.valueName + ")"};
            // Takes the next argument whatever it looks like and moves `i` past it, so it isn't
            // parsed as a flag too. In "--frames --headless" the value is "--headless", which is
            // then refused as a number.
            value = args[++i];
        } else if (!flag.takesValue && inlineValue) {
            return {std::nullopt, name + " takes no value"};
        }
        if (!flag.apply(options, value))
            return {std::nullopt, "bad value for " + name + ": " + value};
    }
    // Both fields are -1 when not given, so the test only bites when both were. With --frames 10,
    // frame 10 is accepted and frame 11 refused.
    if (options.frames >= 0 && options.screenshotFrame > options.frames)
        return {std::nullopt, "--screenshot-frame " + std::to_string(options.screenshotFrame) +
                                  " is after the last frame (--frames " +
                                  std::to_string(options.frames) + ")"};
    if (options.screenshotFrame > 0 && options.screenshotPath.empty())
        return {std::nullopt, "--screenshot-frame needs --screenshot FILE"};
    // Flags that only mean something beside another are refused alone, not silently dropped.
    if (options.runsGiven && options.firstLevel <= 0)
        return {std::nullopt, "--runs needs --levels A-B (it sets the runs of the level check)"};
    // An empty note was already refused by its own flag, so a non-empty one means --replay-note
    // was given.
    if (!options.replayNote.empty() && options.recordPath.empty())
        return {std::nullopt, "--replay-note needs --record FILE"};
    if (options.checkContent && options.firstLevel > 0)
        return {std::nullopt,
                "--check-content and --levels cannot run together; run one, then "
                "the other"};
    if (!options.screenshotPath.empty() && options.headless)
        return {std::nullopt, "--screenshot needs a window: a --headless run draws no frames"};
    // The replay is written only when the run ends, so a missing folder is reported before
    // anything is played. A bare file name has an empty parent path, meaning the current folder,
    // and passes.
    if (!options.recordPath.empty()) {
        const std::filesystem::path folder =
            std::filesystem::path(options.recordPath).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            return {std::nullopt, "--record: there is no folder " + folder.string()};
    }
    return {options, {}};
}

// Skips argv[0], so argc must be at least 1. Exit code 2 marks a bad command line, while help and
// version end with 0. The whole line is parsed first, so --help beside an unknown flag still gives
// the error.
std::optional<Options> OptionsForRun(int argc, char** argv, int& exitCode) {
    ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    exitCode = 0;
    if (!parsed.options) {
        std::fprintf(stderr, "ballfall: %s (try --help)\n", parsed.error.c_str());
        exitCode = 2;
        return std::nullopt;
    }
    if (parsed.options->help) {
        std::fputs(UsageText().c_str(), stdout);
        return std::nullopt;
    }
    if (parsed.options->version) {
        std::printf("ballfall %s\n", engine::AppInfo::version().c_str());
        return std::nullopt;
    }
    return parsed.options;
}

std::string UsageText() {
    std::string text = "Usage: ballfall [flags]\n";
    for (const auto& [name, flag] : Flags()) {
        std::string left = name + (flag.takesValue ? std::string(" ") + flag.valueName : "");
        // Pads the left column to 22 characters so the help texts line up. resize would also cut a
        // longer entry; the longest now, "--screenshot-frame N", takes 20.
        left.resize(22, ' ');
        text += "  " + left + flag.help + "\n";
    }
    return text;
}

}  // namespace app
