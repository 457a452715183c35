/*
 * Saves a recorded run as JSON, reads it back with every field checked, and computes the hashes
 * that tie a run to its content and its end state. WriteReplay and ReadReplay mirror each other,
 * as do the two happening converters, so a change to what one writes needs the same change in the
 * other. Both hashes share the Fnv helper but are not computed while saving: the caller puts them
 * in the Replay. The two clocks complete the picture: one collects the frame lengths that end up
 * in frameTimes, the other hands them out again in the same order.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFile.h"
#include "game/balls/Ball.h"
#include "game/balls/BoxCollector.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;
using Kind = engine::InputEvent::Type;

namespace {

// Indexed by the numeric value of InputEvent::Type when writing and searched to get that value
// back when reading, so the order must match the enum. The words are part of the file format:
// renaming one makes existing replays that use it unreadable.
constexpr const char* kKindNames[] = {"down", "move",  "up",   "keyDown", "keyUp",    "text",
                                      "blur", "focus", "quit", "wheel",   "textValue"};

// FNV-1a, 64 bits: small, stable across builds and machines.
struct Fnv {
    std::uint64_t value = 1469598103934665603ull;
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * 1099511628211ull;
    }
    // The extra byte is the string's closing zero. It separates neighbouring strings, so "ab" then
    // "c" hashes differently from "a" then "bc".
    void Add(const std::string& text) { Add(text.data(), text.size() + 1); }
    void Add(std::int64_t number) { Add(&number, sizeof number); }
    // Zero-padded to 16 digits, so every hash has the same length; the 17th char holds the
    // terminator.
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016" PRIx64, value);
        return text;
    }
};

std::int64_t Quantised(float value) {
    return std::llround(static_cast<double>(value) * 1000.0);
}

// Wraps each value in a one-key object that names its type, such as {"int": 3}, because a bare
// number would not tell ReadReplay which alternative of the variant to restore.
json PrefsToJson(const std::map<std::string, engine::Preferences::Value>& prefs) {
    // Starts as an object so that an empty store is written as {} and not null, which ReadReplay
    // refuses.
    json out = json::object();
    for (const auto& [key, value] : prefs) {
        if (auto* i = std::get_if<std::int32_t>(&value))
            out[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            out[key] = {{"float", *f}};
        else
            out[key] = {{"string", std::get<std::string>(value)}};
    }
    return out;
}

// Builds a flat array of frame, kind and then the kind's own data: a press at (100, 200) on frame
// 12 becomes [12,"down",100.0,200.0]. A fifth element appears only on a cancelled pointer event,
// and kinds without data stop after two.
json HappeningToJson(const Replay::Happening& h) {
    const engine::InputEvent& e = h.event;
    json out = {h.frame, kKindNames[static_cast<int>(e.type)]};
    switch (e.type) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            out.push_back(e.position.x);
            out.push_back(e.position.y);
            if (e.cancelled) out.push_back("cancelled");
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            out.push_back(static_cast<int>(e.key));
            break;
        case Kind::Text:
        case Kind::TextValue:
            out.push_back(e.text);
            break;
        case Kind::Wheel:
            out.push_back(e.position.y);
            break;
        default:
            break;
    }
    return out;
}

// Undoes HappeningToJson and gives nothing for an entry with a missing or mistyped part. Sizes are
// checked before each index, since reading past the end of a const json array is undefined.
std::optional<Replay::Happening> HappeningFromJson(const json& entry, int frames) {
    if (!entry.is_array() || entry.size() < 2 || !entry[1].is_string()) return std::nullopt;
    std::optional<std::int32_t> frame = engine::JsonInt32(entry[0]);
    // Frames count from 0, so a replay of 600 frames accepts 0 to 599.
    if (!frame || *frame < 0 || *frame >= frames) return std::nullopt;
    const auto* name =
        std::find(std::begin(kKindNames), std::end(kKindNames), entry[1].get<std::string>());
    if (name == std::end(kKindNames)) return std::nullopt;
    Replay::Happening h;
    h.frame = *frame;
    h.event.type = static_cast<Kind>(name - std::begin(kKindNames));
    switch (h.event.type) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp: {
            if (entry.size() < 4) return std::nullopt;
            std::optional<float> x = engine::JsonFloat(entry[2]), y = engine::JsonFloat(entry[3]);
            if (!x || !y) return std::nullopt;
            h.event.position = {*x, *y};
            h.event.cancelled = entry.size() > 4 && entry[4] == "cancelled";
            break;
        }
        case Kind::KeyDown:
        case Kind::KeyUp: {
            std::optional<std::int32_t> key =
                entry.size() > 2 ? engine::JsonInt32(entry[2]) : std::nullopt;
            // The range is checked before the cast, so no number outside the enum's keys gets into
            // the event.
            if (!key || *key < 0 || *key >= static_cast<int>(engine::Key::Count))
                return std::nullopt;
            h.event.key = static_cast<engine::Key>(*key);
            break;
        }
        case Kind::Text:
        case Kind::TextValue:
            if (entry.size() < 3 || !entry[2].is_string()) return std::nullopt;
            h.event.text = entry[2].get<std::string>();
            break;
        case Kind::Wheel: {
            std::optional<float> notches =
                entry.size() > 2 ? engine::JsonFloat(entry[2]) : std::nullopt;
            if (!notches) return std::nullopt;
            h.event.position = {0, *notches};
            break;
        }
        default:
            break;
    }
    return h;
}

}  // namespace

bool WriteReplay(const std::string& path, const Replay& replay, std::string& error) {
    json doc;
    doc["format"] = Replay::kFormat;
    doc["version"] = Replay::kVersion;
    if (!replay.note.empty()) doc["note"] = replay.note;
    doc["contentHash"] = replay.contentHash;
    doc["seed"] = replay.seed;
    doc["screen"] = {replay.width, replay.height};
    doc["prefs"] = PrefsToJson(replay.prefs);
    doc["frames"] = replay.frames;
    doc["frameSeconds"] = replay.frameSeconds;
    if (!replay.frameTimes.empty()) doc["frameTimes"] = replay.frameTimes;
    doc["outcome"] = replay.outcome;
    // A placeholder that is swapped for the real list once the rest has been laid out by dump.
    doc["input"] = "@";
    // One happening a line: a re-recorded replay reads as a small diff.
    std::string lines;
    for (const Replay::Happening& h : replay.input)
        lines += (lines.empty() ? "\n  " : ",\n  ") + HappeningToJson(h).dump();
    std::string text = doc.dump(1, ' ', false, json::error_handler_t::replace);
    // Matches the placeholder exactly as an indented dump prints it, with a space after the colon;
    // a compact dump would have none. Quotes inside a note or preference are escaped, so such text
    // cannot match first. The 12 below is the length of this pattern.
    std::size_t at = text.find("\"input\": \"@\"");
    text.replace(at, 12, "\"input\": [" + lines + (lines.empty() ? "]" : "\n ]"));
    // A replay goes into a folder that is there: a mistyped path never grows a tree of folders.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // A bare file name has no parent path and goes to the current folder. With the error code
    // passed in, a failed lookup counts as no folder instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        error = "no folder " + folder.string();
        return false;
    }
    return engine::WriteFileAtomically(path, text + "\n", &error);
}

// Checks fields one at a time and stops at the first bad one, with `error` starting with that
// field's name. Format and version come first, so a foreign file is reported as such and not as a
// replay with missing fields.
std::optional<Replay> ReadReplay(const std::string& path, std::string& error) {
    engine::JsonLimits limits;
    limits.maxBytes = 64u << 20;
    std::optional<json> doc = engine::ReadJsonObjectFile(path, error, limits);
    if (!doc) return std::nullopt;
    auto fail = [&](const std::string& why) -> std::optional<Replay> {
        error = why;
        return std::nullopt;
    };
    if (doc->value("format", json()) != Replay::kFormat) return fail("format: not a replay");
    // An absent or non-integer version gives an empty optional, which also compares unequal and
    // fails here.
    if (engine::JsonInt32(doc->value("version", json())) != Replay::kVersion)
        return fail("version: not version " + std::to_string(Replay::kVersion));
    Replay replay;
    auto text = [&](const char* key, std::string& out) {
        auto it = doc->find(key);
        if (it == doc->end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    if (!text("contentHash", replay.contentHash)) return fail("contentHash: missing");
    if (!text("outcome", replay.outcome)) return fail("outcome: missing");
    // The result is ignored on purpose: WriteReplay leaves out an empty note.
    text("note", replay.note);
    std::optional<std::int32_t> frames = engine::JsonInt32(doc->value("frames", json()));
    if (!frames || *frames < 1 || *frames > Replay::kMaxFrames)
        return fail("frames: must be 1 to " + std::to_string(Replay::kMaxFrames));
    replay.frames = *frames;
    auto seed = doc->find("seed");
    // Compared at 64 bits before narrowing; otherwise 4294967296 would quietly become seed 0.
    // Negative and fractional numbers are not stored as unsigned and fail too.
    if (seed == doc->end() || !seed->is_number_unsigned() ||
        seed->get<std::uint64_t>() > 0xFFFFFFFFu)
        return fail("seed: must be a 32-bit number");
    replay.seed = seed->get<std::uint32_t>();
    auto screen = doc->find("screen");
    if (screen == doc->end() || !screen->is_array() || screen->size() != 2)
        return fail("screen: must be [width, height]");
    std::optional<std::int32_t> width = engine::JsonInt32((*screen)[0]),
                                height = engine::JsonInt32((*screen)[1]);
    if (!width || !height || *width < 64 || *height < 64 || *width > 8192 || *height > 8192)
        return fail("screen: out of range");
    replay.width = *width;
    replay.height = *height;
    std::optional<float> step = engine::JsonFloat(doc->value("frameSeconds", json()));
    if (!step || *step <= 0 || *step > 1) return fail("frameSeconds: out of range");
    // JsonFloat only serves the range check. The value is read again as a double, because 1/60
    // rounded to a float would give playback a slightly different step from the recorded one.
    replay.frameSeconds = doc->at("frameSeconds").get<double>();
    if (auto times = doc->find("frameTimes"); times != doc->end()) {
        if (!times->is_array()) return fail("frameTimes: not a list");
        for (const json& t : *times) {
            std::optional<float> seconds = engine::JsonFloat(t);
            // Zero is allowed for a single frame, unlike for frameSeconds above.
            if (!seconds || *seconds < 0 || *seconds > 1) return fail("frameTimes: out of range");
            replay.frameTimes.push_back(t.get<double>());
        }
    }
    auto prefs = doc->find("prefs");
    if (prefs == doc->end() || !prefs->is_object()) return fail("prefs: not an object");
    for (const auto& [key, entry] : prefs->items()) {
        // The end iterator stands for every wrong shape: not an object, empty, or more than one
        // key.
        auto value = entry.is_object() && entry.size() == 1 ? entry.begin() : entry.end();
        if (value == entry.end()) return fail("prefs." + key + ": not a typed value");
        if (value.key() == "int" && engine::JsonInt32(*value))
            replay.prefs[key] = *engine::JsonInt32(*value);
        else if (value.key() == "float" && engine::JsonFloat(*value))
            replay.prefs[key] = *engine::JsonFloat(*value);
        else if (value.key() == "string" && value->is_string())
            replay.prefs[key] = value->get<std::string>();
        else
            return fail("prefs." + key + ": not a typed value");
    }
    auto input = doc->find("input");
    if (input == doc->end() || !input->is_array()) return fail("input: not a list");
    for (std::size_t i = 0; i < input->size(); ++i) {
        std::optional<Replay::Happening> h = HappeningFromJson((*input)[i], replay.frames);
        if (!h) return fail("input[" + std::to_string(i) + "]: not a happening of this replay");
        // Equal frames are fine, since several inputs can fall in one frame: 5, 5, 7 passes and 5,
        // 4 fails.
        if (!replay.input.empty() && h->frame < replay.input.back().frame)
            return fail("input[" + std::to_string(i) + "]: out of frame order");
        replay.input.push_back(std::move(*h));
    }
    return replay;
}

// Hashes each file's relative path and then its bytes, so renaming or moving a file changes the
// result as much as editing it.
std::string ContentHash(const std::string& contentDir) {
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path root(contentDir);
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Build products (clips, shipped databases, flags) are made from sources elsewhere.
        const std::string relative = fs::relative(it->path(), root).generic_string();
        if (it->is_directory() &&
            (relative == "sounds/clips" || relative == "databases" || relative == "Flags")) {
            // Must be set before the loop's increment, which would otherwise step into the folder.
            // The names are compared relative to the root, so a "databases" folder deeper down is
            // still hashed.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), root).generic_string());
    }
    // Directory iteration has no fixed order; sorting gives the same content the same hash.
    std::sort(files.begin(), files.end());
    Fnv hash;
    for (const std::string& file : files) {
        hash.Add(file);
        std::string bytes = engine::ReadWholeFile((root / file).string()).value_or("");
        hash.Add(bytes);
    }
    return hash.Hex();
}

// Reads the live game through Engine::Current(), so call it while the engine is still up and at
// the very frame to be compared. The fields and their order define the value: adding, dropping or
// swapping one changes the outcome for replays already recorded.
std::string OutcomeHash() {
    using namespace game;
    Fnv hash;
    hash.Add(std::int64_t(engine::Time::frameCount()));
    if (ZavGameManager* manager = ZavGameManager::Instance.Get())
        hash.Add(std::int64_t(manager->state));
    hash.Add(std::int64_t(ZavPlayerData::level()));
    hash.Add(std::int64_t(ZavPlayerData::coins()));
    hash.Add(std::int64_t(ZavPlayerData::score));
    hash.Add(Quantised(ZavPlayerData::successRatio()));
    engine::Scene* scene = engine::Engine::Current().scenes().activeScene();
    if (LevelManager* levels = LevelManager::Instance.Get())
        hash.Add(std::int64_t(levels->moveCounter));
    // Without a scene there are no boxes or balls to add, and the hash ends with the values so
    // far.
    if (!scene) return hash.Hex();
    for (BoxCollector* box : scene->FindObjectsOfType<BoxCollector>())
        hash.Add(std::int64_t(box->CollectedCount()));
    std::vector<std::tuple<int, int, std::int64_t, std::int64_t, std::int64_t>> balls;
    for (Ball* ball : scene->FindObjectsOfType<Ball>()) {
        engine::Vector3 p = ball->transform()->position();
        balls.emplace_back(static_cast<int>(ball->ballType), static_cast<int>(ball->state),
                           Quantised(p.x), Quantised(p.y), Quantised(p.z));
    }
    std::sort(balls.begin(), balls.end());  // the same state, whatever the object order
    for (const auto& [type, state, x, y, z] : balls) {
        hash.Add(std::int64_t(type));
        hash.Add(std::int64_t(state));
        hash.Add(x);
        hash.Add(y);
        hash.Add(z);
    }
    return hash.Hex();
}

// Stores exactly the value it returns, one entry per call, so the list lines up with the frames as
// long as the clock is asked once a frame.
double RecordingClock::NextFrameSeconds() {
    double seconds = inner_->NextFrameSeconds();
    times_.push_back(seconds);
    return seconds;
}

double PlaybackClock::NextFrameSeconds() {
    // Each recorded length also overwrites the fallback, which is how the last one persists: times
    // 0.016 and 0.020 give 0.016, 0.020, 0.020 and so on. With no times, every call returns the
    // fallback passed in.
    if (next_ < times_.size()) fallback_ = times_[next_++];
    return fallback_;
}

}  // namespace app
