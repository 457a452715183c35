/*
 * Turns the JSON files and clip paths of the sounds folder into shared effect and clip objects.
 * OneShot and Looping go through Effect, which answers from its cache or has Read build the
 * effect; Read takes its fields through EffectFields and its clips through Clip, which keeps a
 * cache of its own. Failures in an effect file are logged and end in a silent effect instead of
 * null, so callers of the effect getters need no null check. Clip does return null for a path it
 * refuses.
 */
#include "game/audio/SoundLibrary.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/audio/AudioService.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"

namespace game {
namespace {

// Looks at whole path components, so "a..b.wav" passes while "a/../b.wav" is refused although it
// would stay inside the folder.
bool SafeRelative(const std::string& path) {
    std::filesystem::path p(path);
    if (path.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Reads the fields of one effect file; a field of the wrong type or out of range is logged with
// the file and field and falls back to its default.
class EffectFields {
public:
    EffectFields(const nlohmann::json& data, const std::string& origin)
        : data_(data), origin_(origin) {}

    void Error(const char* key, const std::string& what) const {
        engine::Debug::LogError("Sound effect " + origin_ + ": " + key + ": " + what);
    }

    // A missing key is normal and gives the fallback without a log entry; a value of the wrong
    // type is reported. Flag and Number follow the same rule.
    std::string Text(const char* key, const std::string& fallback) const {
        auto it = data_.find(key);
        if (it == data_.end()) return fallback;
        if (it->is_string()) return it->get<std::string>();
        Error(key, "must be a text, found " + engine::JsonShown(*it));
        return fallback;
    }

    bool Flag(const char* key, bool fallback) const {
        auto it = data_.find(key);
        if (it == data_.end()) return fallback;
        if (it->is_boolean()) return it->get<bool>();
        Error(key, "must be true or false, found " + engine::JsonShown(*it));
        return fallback;
    }

    // A value of the wrong type gives the fallback, but a number out of range is moved to the
    // nearer bound: a minPitch of 0 becomes 0.1, not the default 1.
    float Number(const char* key, float fallback, float lo, float hi) const {
        auto it = data_.find(key);
        if (it == data_.end()) return fallback;
        std::optional<float> v = engine::JsonFloat(*it);
        if (!v) {
            Error(key, "must be a number, found " + engine::JsonShown(*it));
            return fallback;
        }
        if (*v < lo || *v > hi) {
            engine::Debug::LogWarning("Sound effect " + origin_ + ": " + key + ": " +
                                      std::to_string(*v) + " is outside [" + std::to_string(lo) +
                                      ", " + std::to_string(hi) + "]");
            return std::clamp(*v, lo, hi);
        }
        return *v;
    }

private:
    // References, not copies: the parsed data and the origin text must outlive this reader, as the
    // locals of Read do.
    const nlohmann::json& data_;
    const std::string& origin_;
};

}  // namespace

SoundLibrary::SoundLibrary(std::string folder)
    : folder_(folder.empty() ? engine::Paths::Content("sounds") : std::move(folder)) {}

// The cache is keyed by the exact text of the path, so two spellings of one file are loaded
// separately. A refused path is not stored and is logged again on each request.
engine::AudioClipPtr SoundLibrary::Clip(const std::string& relativePath) {
    if (auto it = clips_.find(relativePath); it != clips_.end()) return it->second;
    if (!SafeRelative(relativePath)) {
        engine::Debug::LogError("Sound clip path '" + relativePath +
                                "' leaves the sounds folder; ignored");
        return nullptr;
    }
    engine::AudioClipPtr clip = engine::AudioClip::Load(folder_ + "/" + relativePath);
    clips_[relativePath] = clip;
    // Without an audio service the clip is still loaded and cached; it is just not prepared in
    // advance.
    if (auto* audio = engine::Engine::Find<engine::AudioService>()) audio->PrepareAhead(clip);
    return clip;
}

std::shared_ptr<SoundEffect> SoundLibrary::Read(const std::string& name) {
    const std::string origin = folder_ + "/" + name + ".json";
    // Every failure that gives up on the file ends here. The result is a one-shot whatever kind
    // was asked for, which matters to Looping below.
    auto empty = [&](const std::string& why) -> std::shared_ptr<SoundEffect> {
        engine::Debug::LogError("Sound effect " + origin + ": " + why + "; it stays silent");
        return std::make_shared<OneShotSoundEffect>(name);
    };
    if (!SafeRelative(name + ".json")) return empty("bad effect name");
    std::string error;
    std::optional<nlohmann::json> data = engine::ReadJsonObjectFile(origin, error);
    if (!data) return empty(error);
    EffectFields fields(*data, origin);

    std::string kind = fields.Text("kind", "OneShot");
    std::shared_ptr<SoundEffect> effect;
    if (kind == "OneShot") {
        effect = std::make_shared<OneShotSoundEffect>(name);
    } else if (kind == "Looping") {
        effect = std::make_shared<LoopingSoundEffect>(name);
    } else {
        return empty("kind: unknown kind '" + kind + "'");
    }
    // The effect already defaults to random order, so an unknown order costs a warning, while an
    // unknown kind above discards the whole file.
    std::string order = fields.Text("playOrder", "Random");
    if (order == "InOrder") {
        effect->playOrder = SoundEffect::PlayOrder::InOrder;
    } else if (order != "Random") {
        engine::Debug::LogWarning("Sound effect " + origin + ": playOrder: unknown play order '" +
                                  order + "', playing at random");
    }
    effect->minVolume = fields.Number("minVolume", 1, 0, 1);
    effect->maxVolume = fields.Number("maxVolume", 1, 0, 1);
    effect->minPitch = fields.Number("minPitch", 1, 0.1f, 4);
    effect->maxPitch = fields.Number("maxPitch", 1, 0.1f, 4);
    effect->overridePitch = fields.Flag("overridePitch", false);
    // The override value is not a field of the file; it starts at the low end of the pitch range,
    // after clamping.
    effect->overridePitchValue = effect->minPitch;
    auto clips = data->find("clips");
    if (clips != data->end()) {
        // A wrongly typed list or entry discards the whole effect, including clips already read
        // from it. A clip that is refused or comes back empty is just left out, and the others
        // still play.
        if (!clips->is_array()) return empty("clips: must be a list of file names");
        for (std::size_t i = 0; i < clips->size(); ++i) {
            const nlohmann::json& c = (*clips)[i];
            if (!c.is_string())
                return empty("clips[" + std::to_string(i) + "]: must be a file name, found " +
                             engine::JsonShown(c));
            if (engine::AudioClipPtr clip = Clip(c.get<std::string>()); clip && !clip->empty())
                effect->clips.push_back(clip);
        }
    }
    if (effect->clips.empty())
        engine::Debug::LogWarning("Sound effect " + origin + " has no clips");
    return effect;
}

// Silent results are stored too, so a file is read once per name, and later changes to it are not
// picked up by this library.
std::shared_ptr<SoundEffect> SoundLibrary::Effect(const std::string& name) {
    if (auto it = effects_.find(name); it != effects_.end()) return it->second;
    auto effect = Read(name);
    effects_[name] = effect;
    return effect;
}

// On a kind mismatch the cached effect stays as it is, and the caller gets a new silent one-shot
// that is not cached: each such call logs again and returns a different object.
std::shared_ptr<OneShotSoundEffect> SoundLibrary::OneShot(const std::string& name) {
    if (auto e = std::dynamic_pointer_cast<OneShotSoundEffect>(Effect(name))) return e;
    engine::Debug::LogError("Sound effect " + name + " is not a one-shot effect");
    return std::make_shared<OneShotSoundEffect>(name);
}

// A broken file reaches this cast as a one-shot, so it logs a second error here and gives a silent
// looping effect.
std::shared_ptr<LoopingSoundEffect> SoundLibrary::Looping(const std::string& name) {
    if (auto e = std::dynamic_pointer_cast<LoopingSoundEffect>(Effect(name))) return e;
    engine::Debug::LogError("Sound effect " + name + " is not a looping effect");
    return std::make_shared<LoopingSoundEffect>(name);
}

engine::AudioMixer SoundLibrary::Mixer() const {
    return engine::AudioMixer::LoadFile(folder_ + "/mixer.json");
}

}  // namespace game
