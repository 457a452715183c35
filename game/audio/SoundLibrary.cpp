#include "game/audio/SoundLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/Paths.h"

namespace game {
namespace {

bool SafeRelative(const std::string& path) {
    std::filesystem::path p(path);
    if (path.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

float Clamped(const nlohmann::json& data, const char* key, float fallback, float lo, float hi,
              const std::string& origin) {
    if (!data.contains(key)) return fallback;
    if (!data[key].is_number()) {
        engine::Debug::LogError("Sound effect " + origin + ": '" + key + "' is not a number");
        return fallback;
    }
    float v = data[key].get<float>();
    if (v < lo || v > hi) {
        engine::Debug::LogWarning("Sound effect " + origin + ": '" + key + "' " +
                                  std::to_string(v) + " is outside [" + std::to_string(lo) + ", " +
                                  std::to_string(hi) + "]");
        v = std::clamp(v, lo, hi);
    }
    return v;
}

}  // namespace

SoundLibrary::SoundLibrary(std::string folder)
    : folder_(folder.empty() ? engine::Paths::Content("sounds") : std::move(folder)) {}

engine::AudioClipPtr SoundLibrary::Clip(const std::string& relativePath) {
    if (auto it = clips_.find(relativePath); it != clips_.end()) return it->second;
    if (!SafeRelative(relativePath)) {
        engine::Debug::LogError("Sound clip path '" + relativePath +
                                "' leaves the sounds folder; ignored");
        return nullptr;
    }
    engine::AudioClipPtr clip = engine::AudioClip::LoadWav(folder_ + "/" + relativePath);
    clips_[relativePath] = clip;
    return clip;
}

std::shared_ptr<SoundEffect> SoundLibrary::Read(const std::string& name) {
    const std::string origin = folder_ + "/" + name + ".json";
    auto empty = [&](const std::string& why) -> std::shared_ptr<SoundEffect> {
        engine::Debug::LogError("Sound effect " + origin + ": " + why + "; it stays silent");
        return std::make_shared<OneShotSoundEffect>(name);
    };
    if (!SafeRelative(name + ".json")) return empty("bad effect name");
    std::ifstream in(origin);
    if (!in) return empty("file not found");
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) return empty("not a JSON object");

    std::string kind = data.value("kind", std::string("OneShot"));
    std::shared_ptr<SoundEffect> effect;
    if (kind == "OneShot") {
        effect = std::make_shared<OneShotSoundEffect>(name);
    } else if (kind == "Looping") {
        effect = std::make_shared<LoopingSoundEffect>(name);
    } else {
        return empty("unknown kind '" + kind + "'");
    }
    std::string order = data.value("playOrder", std::string("Random"));
    if (order == "InOrder") {
        effect->playOrder = SoundEffect::PlayOrder::InOrder;
    } else if (order != "Random") {
        engine::Debug::LogWarning("Sound effect " + origin + ": unknown play order '" + order +
                                  "', playing at random");
    }
    effect->minVolume = Clamped(data, "minVolume", 1, 0, 1, origin);
    effect->maxVolume = Clamped(data, "maxVolume", 1, 0, 1, origin);
    effect->minPitch = Clamped(data, "minPitch", 1, 0.1f, 4, origin);
    effect->maxPitch = Clamped(data, "maxPitch", 1, 0.1f, 4, origin);
    effect->overridePitch = data.value("overridePitch", false);
    effect->overridePitchValue = effect->minPitch;
    const nlohmann::json clips = data.value("clips", nlohmann::json::array());
    if (!clips.is_array()) return empty("'clips' is not a list");
    for (const auto& c : clips) {
        if (!c.is_string()) return empty("a clip entry is not a file name");
        if (engine::AudioClipPtr clip = Clip(c.get<std::string>()); clip && !clip->empty())
            effect->clips.push_back(clip);
    }
    if (effect->clips.empty())
        engine::Debug::LogWarning("Sound effect " + origin + " has no clips");
    return effect;
}

std::shared_ptr<SoundEffect> SoundLibrary::Effect(const std::string& name) {
    if (auto it = effects_.find(name); it != effects_.end()) return it->second;
    auto effect = Read(name);
    effects_[name] = effect;
    return effect;
}

std::shared_ptr<OneShotSoundEffect> SoundLibrary::OneShot(const std::string& name) {
    if (auto e = std::dynamic_pointer_cast<OneShotSoundEffect>(Effect(name))) return e;
    engine::Debug::LogError("Sound effect " + name + " is not a one-shot effect");
    return std::make_shared<OneShotSoundEffect>(name);
}

std::shared_ptr<LoopingSoundEffect> SoundLibrary::Looping(const std::string& name) {
    if (auto e = std::dynamic_pointer_cast<LoopingSoundEffect>(Effect(name))) return e;
    engine::Debug::LogError("Sound effect " + name + " is not a looping effect");
    return std::make_shared<LoopingSoundEffect>(name);
}

engine::AudioMixer SoundLibrary::Mixer() const {
    return engine::AudioMixer::LoadFile(folder_ + "/mixer.json");
}

}  // namespace game
