#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace engine {

AudioMixer AudioMixer::Default() {
    AudioMixer mixer;
    mixer.AddGroup(kMaster);
    mixer.AddGroup(kEffects, kMaster);
    mixer.AddGroup(kMusic, kMaster);
    mixer.AddSnapshot("AllOn", {{kEffects, 1}, {kMusic, 1}});
    mixer.AddSnapshot("AllOff", {{kEffects, 0}, {kMusic, 0}});
    mixer.AddSnapshot("SoundOff", {{kEffects, 0}, {kMusic, 1}});
    mixer.AddSnapshot("MusicOff", {{kEffects, 1}, {kMusic, 0}});
    mixer.TransitionTo("AllOn", 0);
    return mixer;
}

AudioMixer AudioMixer::FromJson(const nlohmann::json& data, const std::string& origin) {
    auto fail = [&](const std::string& why) {
        Debug::LogError("Audio mixer " + origin + ": " + why + "; using the default mixer");
        return Default();
    };
    if (!data.is_object()) return fail("not a JSON object");
    AudioMixer mixer;
    const nlohmann::json groups = data.value("groups", nlohmann::json::array());
    if (!groups.is_array() || groups.empty()) return fail("no groups");
    for (const auto& g : groups) {
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string())
            return fail("a group without a name");
        std::string parent = g.value("parent", std::string());
        if (!mixer.AddGroup(g["name"].get<std::string>(), parent))
            return fail("group '" + g["name"].get<std::string>() +
                        "' is a duplicate or names an unknown parent");
    }
    const nlohmann::json snapshots = data.value("snapshots", nlohmann::json::array());
    if (!snapshots.is_array()) return fail("snapshots is not a list");
    for (const auto& s : snapshots) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            return fail("a snapshot without a name");
        std::map<std::string, float> volumes;
        const nlohmann::json entries = s.value("volumes", nlohmann::json::object());
        if (!entries.is_object()) return fail("volumes of a snapshot is not an object");
        for (const auto& [group, v] : entries.items()) {
            if (!mixer.HasGroup(group)) return fail("snapshot names unknown group '" + group + "'");
            if (!v.is_number()) return fail("volume of '" + group + "' is not a number");
            volumes[group] = std::clamp(v.get<float>(), 0.0f, 1.0f);
        }
        mixer.AddSnapshot(s["name"].get<std::string>(), std::move(volumes));
    }
    std::string start = data.value("startSnapshot", std::string());
    if (!start.empty() && !mixer.TransitionTo(start, 0))
        return fail("unknown start snapshot '" + start + "'");
    return mixer;
}

AudioMixer AudioMixer::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Debug::LogError("Audio mixer " + path + ": file not found; using the default mixer");
        return Default();
    }
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        Debug::LogError("Audio mixer " + path + ": not valid JSON; using the default mixer");
        return Default();
    }
    return FromJson(data, path);
}

bool AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
    if (name.empty() || IndexOf(name) >= 0) return false;
    int parentIndex = -1;
    if (!parent.empty()) {
        parentIndex = IndexOf(parent);
        if (parentIndex < 0) return false;
    }
    groups_.push_back(Group{name, parentIndex});
    return true;
}

void AudioMixer::AddSnapshot(const std::string& name, std::map<std::string, float> volumes) {
    snapshots_[name] = std::move(volumes);
}

std::vector<std::string> AudioMixer::snapshotNames() const {
    std::vector<std::string> names;
    for (const auto& [name, v] : snapshots_)
        names.push_back(name);
    return names;
}

bool AudioMixer::TransitionTo(const std::string& snapshot, float seconds) {
    auto it = snapshots_.find(snapshot);
    if (it == snapshots_.end()) {
        Debug::LogWarning("Audio mixer has no snapshot '" + snapshot + "'");
        return false;
    }
    target_ = snapshot;
    for (auto& g : groups_) {
        auto v = it->second.find(g.name);
        g.from = g.volume;
        g.to = v != it->second.end() ? v->second : 1.0f;
    }
    elapsed_ = 0;
    duration_ = std::max(seconds, 0.0f);
    if (duration_ <= 0) Update(0);
    return true;
}

void AudioMixer::Update(float unscaledSeconds) {
    if (elapsed_ >= duration_ && duration_ > 0) return;
    elapsed_ += std::max(unscaledSeconds, 0.0f);
    float t = duration_ > 0 ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    for (auto& g : groups_)
        g.volume = g.from + (g.to - g.from) * t;
    if (t >= 1) elapsed_ = duration_ = 0;
}

int AudioMixer::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

float AudioMixer::GroupVolume(const std::string& group) const {
    int i = IndexOf(group);
    return i >= 0 ? groups_[i].volume : 1.0f;
}

float AudioMixer::EffectiveGain(const std::string& group) const {
    int i = IndexOf(group);
    if (i < 0) i = groups_.empty() ? -1 : 0;
    float gain = 1;
    for (; i >= 0; i = groups_[i].parent)
        gain *= groups_[i].volume;
    return gain;
}

}  // namespace engine
