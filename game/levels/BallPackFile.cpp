/*
 * Turns the ball pack's JSON into a BallPackData, adding a line to the report for each problem
 * instead of stopping at the first. The optional shared settings are read first; each colour's
 * ball then starts as a copy of them and is overlaid with its own values. The helpers change their
 * target only after a value has passed its checks, so a rejected value leaves the inherited one
 * standing. Names are checked for presence last, when both layers have been applied.
 */
#include "game/levels/BallPackFile.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/JsonFile.h"
#include "game/levels/JsonFields.h"
#include "game/levels/LayoutImage.h"

namespace game {

namespace fs = std::filesystem;

namespace {

struct PackEntry {
    const char* key;
    BallType type;
};
// LoadBallPack uses this table both to read the entries and to recognise the known top-level keys.
// Each type here must have an entry in GetBallDataByType, whose result is dereferenced without a
// null check.
constexpr PackEntry kEntries[] = {
    {"YellowBallData", BallType::Yellow}, {"PinkBallData", BallType::Pink},
    {"BlueBallData", BallType::Blue},     {"GreenBallData", BallType::Green},
    {"BlackBallData", BallType::Purple},  {"MulticolorData", BallType::Multicolor},
};

std::optional<std::string> ReadLayer(JsonFields& fields, const char* key, std::string fallback) {
    std::optional<std::string> layer = fields.String(key, std::move(fallback));
    if (layer && !GameLayerNumber(*layer)) {
        fields.Error(key, "unknown layer \"" + *layer + "\"");
        return std::nullopt;
    }
    return layer;
}

// The mask is taken whole or not at all: one bad name keeps the inherited mask. A valid list
// replaces the inherited one and does not add to it. An empty list fails, as it lacks LevelBall.
void ReadLayerMask(JsonFields& fields, const nlohmann::json& settings, BallTemplate& ball) {
    auto it = settings.find("layerMask");
    if (it == settings.end()) return;
    if (!it->is_array()) {
        fields.Error("layerMask", "must be a list of layer names");
        return;
    }
    std::vector<std::string> mask;
    for (const nlohmann::json& name : *it) {
        // The type is tested first because get<std::string> throws on a value that is not a
        // string.
        if (!name.is_string() || !GameLayerNumber(name.get<std::string>())) {
            fields.Error("layerMask", "unknown layer " + engine::JsonShown(name));
            return;
        }
        mask.push_back(name.get<std::string>());
    }
    // The overlap queries find heap balls, and must never see the ball in the shooter.
    auto has = [&](const char* layer) {
        return std::find(mask.begin(), mask.end(), layer) != mask.end();
    };
    if (!has("LevelBall")) {
        fields.Error("layerMask", "must include LevelBall");
        return;
    }
    if (has("Player")) {
        fields.Error("layerMask", "must not include Player");
        return;
    }
    ball.layerMask = std::move(mask);
}

// `maximum` keeps out values no ball can play with (a radius of 1e30, a drag that stops it).
void ReadFloat(JsonFields& fields, const char* key, float& value, float minimum, bool strict,
               float maximum) {
    // The current value serves as the fallback for an absent key. Values out of range are reported
    // and dropped, not clamped: with a strict minimum of 0 and a maximum of 2, a radius of 0 or
    // 2.5 leaves the old radius, while exactly 2 is accepted. Without strict, as for drag, 0 is
    // accepted.
    std::optional<float> read = fields.Float(key, value);
    if (!read) return;
    if (strict ? *read <= minimum : *read < minimum) {
        fields.Error(key, std::string("must be ") + (strict ? "more than " : "at least ") +
                              FormatNumber(minimum) + ", found " + FormatNumber(*read));
        return;
    }
    if (*read > maximum) {
        fields.Error(key,
                     "must be at most " + FormatNumber(maximum) + ", found " + FormatNumber(*read));
        return;
    }
    value = *read;
}

// Takes whatever text the field reader returns, even an empty one that wipes out a shared name;
// RequireNames reports that later.
void ReadName(JsonFields& fields, const char* key, std::string& value) {
    std::optional<std::string> name = fields.String(key, value);
    if (name) value = *name;
}

// Sounds and material may come from the defaults, but every ball needs them in the end.
void RequireNames(JsonFields& fields, const BallTemplate& ball) {
    const std::pair<const char*, const std::string*> names[] = {
        {"clearSfx", &ball.clearSfx},
        {"wallBounceSfx", &ball.wallBounceSfx},
        {"squezeInSfx", &ball.squezeInSfx},
        {"material", &ball.material},
    };
    // Reports each missing name, so one load shows them all.
    for (const auto& [key, value] : names) {
        if (value->empty()) fields.Error(key, "missing (here or in \"defaults\")");
    }
}

void ReadBall(const nlohmann::json& settings, const std::string& file, const std::string& path,
              ContentReport& report, BallTemplate& ball) {
    // The ball arrives already holding its fallbacks: built-in values when reading "defaults", the
    // shared ones when reading a colour. If "defaults" sets radius 0.4 and yellow sets 0.6, yellow
    // gets 0.6 and a colour without its own radius gets 0.4.
    JsonFields fields(settings, file, path, report);
    ReadFloat(fields, "radius", ball.radius, 0, true, 2);
    ReadFloat(fields, "mass", ball.mass, 0, true, 1000);
    ReadFloat(fields, "drag", ball.drag, 0, false, 10);
    ReadFloat(fields, "angularDrag", ball.angularDrag, 0, false, 10);
    ball.useGravity = fields.Bool("useGravity", ball.useGravity).value_or(ball.useGravity);
    ball.useBuiltInPhysics =
        fields.Bool("useBuiltInPhysics", ball.useBuiltInPhysics).value_or(ball.useBuiltInPhysics);
    if (auto layer = ReadLayer(fields, "layer", ball.layer)) ball.layer = *layer;
    ReadLayerMask(fields, settings, ball);
    ReadName(fields, "clearSfx", ball.clearSfx);
    ReadName(fields, "wallBounceSfx", ball.wallBounceSfx);
    ReadName(fields, "squezeInSfx", ball.squezeInSfx);
    ReadName(fields, "material", ball.material);
    // A setting read above must be listed here as well, or using it would be reported as unknown.
    fields.WarnUnknown({"radius", "mass", "drag", "angularDrag", "useGravity", "useBuiltInPhysics",
                        "layer", "layerMask", "clearSfx", "wallBounceSfx", "squezeInSfx",
                        "material"});
}

void ReadIcon(JsonFields& fields, const fs::path& folder, std::string& icon) {
    std::optional<std::string> name = fields.String("icon");
    if (!name) return;
    fs::path relative(*name);
    // Any ".." part is refused, even in a path such as "a/../b.png" that would end up inside the
    // folder.
    bool inside = !name->empty() && relative.is_relative() &&
                  std::none_of(relative.begin(), relative.end(),
                               [](const fs::path& part) { return part == ".."; });
    if (!inside) {
        fields.Error("icon", "\"" + *name + "\" must be a path inside the pack's folder");
        return;
    }
    std::string path = (folder / relative).string();
    std::string why;
    // The picture is loaded only to prove that it can be read; the pack keeps its path, joined to
    // the pack's folder.
    if (!LoadLayoutImage(path, &why)) {
        fields.Error("icon", "\"" + *name + "\": " + why);
        return;
    }
    icon = path;
}

}  // namespace

BallPackData LoadBallPack(const std::string& path, ContentReport& report) {
    BallPackData pack;
    std::optional<nlohmann::json> json = ReadJsonFile(path, report);
    if (!json) return pack;
    if (!json->is_object()) {
        report.Error(path, "", "must hold one JSON object");
        return pack;
    }
    JsonFields top(*json, path, "", report);
    BallTemplate shared;
    // This block is optional; without it the shared template keeps the built-in values. Its names
    // are not required here, since each colour may supply its own.
    if (const nlohmann::json* defaults = top.Object("defaults", false)) {
        ReadBall(*defaults, path, "defaults", report, shared);
    }
    fs::path folder = fs::path(path).parent_path();

    for (const PackEntry& entry : kEntries) {
        const nlohmann::json* data = top.Object(entry.key);
        // The colour keeps the pack's initial data, and the remaining entries are still read.
        if (!data) continue;
        BallPackData::BallData& target = *pack.GetBallDataByType(entry.type);
        JsonFields fields(*data, path, entry.key, report);
        // Multicolor may leave out its ball, but if it has one, that ball is read and checked like
        // the others.
        const nlohmann::json* own = fields.Object("ball", entry.type != BallType::Multicolor);
        if (own) {
            target.ball = shared;
            // Set after the copy, because the shared template carries the default type, Yellow.
            target.ball.ballType = entry.type;
            std::string ballPath = std::string(entry.key) + ".ball";
            ReadBall(*own, path, ballPath, report, target.ball);
            JsonFields ballFields(*own, path, ballPath, report);
            RequireNames(ballFields, target.ball);
        }
        // Read even when the ball is missing, so problems with the icon are reported in the same
        // run.
        ReadIcon(fields, folder, target.icon);
        fields.WarnUnknown({"ball", "icon"});
    }
    std::vector<const char*> known = {"defaults"};
    for (const PackEntry& entry : kEntries)
        known.push_back(entry.key);
    // Unknown top-level keys, such as a misspelt colour name, only give a warning; the entry that
    // is then missing is handled in the loop above.
    for (const auto& item : json->items()) {
        const std::string& key = item.key();
        if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) ==
            known.end()) {
            report.Warning(path, key, "unknown field, ignored");
        }
    }
    return pack;
}

}  // namespace game
