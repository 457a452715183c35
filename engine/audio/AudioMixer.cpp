/*
 * Builds a tree of volume groups and blends their volumes between named snapshots. Default and
 * FromJson add the groups first, parents before children, then the snapshots, then move to the
 * start snapshot. TransitionTo records where each group's volume stands and where it has to go,
 * and Update moves it there as time passes. EffectiveGain multiplies the blended volumes up the
 * tree. Parents are kept as indexes into groups_, so the order of that list must not change.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/platform/JsonFile.h"

namespace engine {

AudioMixer AudioMixer::Default() {
    AudioMixer mixer;
    // Master comes first because AddGroup refuses a parent it does not know yet. The snapshots
    // below leave Master out, which keeps it at 1.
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

namespace {
// The member as text: empty when absent, nothing when it is there but not a text.
std::optional<std::string> TextMember(const nlohmann::json& node, const char* key) {
    auto it = node.find(key);
    if (it == node.end()) return std::string();
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
}  // namespace

// All or nothing: groups and snapshots go into a local mixer, and the first structural error drops
// it for the default one. A volume out of range is only logged and clamped.
AudioMixer AudioMixer::FromJson(const nlohmann::json& data, const std::string& origin) {
    auto fail = [&](const std::string& why) {
        Debug::LogError("Audio mixer " + origin + ": " + why + "; using the default mixer");
        return Default();
    };
    if (!data.is_object()) return fail("not a JSON object");
    AudioMixer mixer;
    auto groups = data.find("groups");
    if (groups == data.end() || !groups->is_array() || groups->empty())
        return fail("groups: must be a list of one or more groups");
    for (std::size_t i = 0; i < groups->size(); ++i) {
        const nlohmann::json& g = (*groups)[i];
        const std::string field = "groups[" + std::to_string(i) + "]";
        std::optional<std::string> name = g.is_object() ? TextMember(g, "name") : std::nullopt;
        if (!name || name->empty()) return fail(field + ".name: a group needs a name");
        std::optional<std::string> parent = TextMember(g, "parent");
        // An empty optional means the member is there with another type, so at() finds it.
        if (!parent)
            return fail(field + ".parent: must be a group name, found " +
                        JsonShown(g.at("parent")));
        if (!mixer.AddGroup(*name, *parent))
            return fail(field + ": group '" + *name +
                        "' is a duplicate or names an unknown parent");
    }
    // The list may be missing; the mixer then has no snapshots and its groups stay at volume 1.
    auto snapshots = data.find("snapshots");
    if (snapshots != data.end() && !snapshots->is_array()) return fail("snapshots: not a list");
    for (std::size_t i = 0; snapshots != data.end() && i < snapshots->size(); ++i) {
        const nlohmann::json& s = (*snapshots)[i];
        const std::string field = "snapshots[" + std::to_string(i) + "]";
        std::optional<std::string> name = s.is_object() ? TextMember(s, "name") : std::nullopt;
        if (!name || name->empty()) return fail(field + ".name: a snapshot needs a name");
        std::map<std::string, float> volumes;
        // Static, so that `entries` can refer to an empty object when the snapshot has no volumes.
        // Such a snapshot sets its groups to 1.
        static const nlohmann::json kNoVolumes = nlohmann::json::object();
        auto found = s.find("volumes");
        const nlohmann::json& entries = found == s.end() ? kNoVolumes : *found;
        if (!entries.is_object()) return fail(field + ".volumes: not an object");
        for (const auto& [group, value] : entries.items()) {
            if (!mixer.HasGroup(group))
                return fail(field + ".volumes: names unknown group '" + group + "'");
            std::optional<float> v = JsonFloat(value);
            if (!v) return fail(field + ".volumes." + group + ": not a number");
            if (*v < 0 || *v > 1)
                Debug::LogError("Audio mixer " + origin + ": " + field + ".volumes." + group +
                                ": " + JsonShown(value) + " is outside 0 to 1; held to it");
            volumes[group] = std::clamp(*v, 0.0f, 1.0f);
        }
        mixer.AddSnapshot(*name, std::move(volumes));
    }
    std::optional<std::string> start = TextMember(data, "startSnapshot");
    if (!start)
        return fail("startSnapshot: must be a snapshot name, found " +
                    JsonShown(data.at("startSnapshot")));
    // Zero seconds puts the volumes in force before the mixer is returned. Without a start name no
    // snapshot is current.
    if (!start->empty() && !mixer.TransitionTo(*start, 0))
        return fail("startSnapshot: unknown start snapshot '" + *start + "'");
    return mixer;
}

AudioMixer AudioMixer::LoadFile(const std::string& path) {
    std::string error;
    std::optional<nlohmann::json> data = ReadJsonObjectFile(path, error);
    if (!data) {
        Debug::LogError("Audio mixer " + path + ": " + error + "; using the default mixer");
        return Default();
    }
    return FromJson(*data, path);
}

// A parent must already be in the list, so its index is lower than the child's. The tree therefore
// cannot contain a loop, and the first group is a root.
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

// A name used twice replaces the earlier snapshot. Group names are not checked here; TransitionTo
// passes over those that no group has.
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
        // Starting from the volume as it stands lets a new transition take over a running one
        // without a jump.
        g.from = g.volume;
        g.to = v != it->second.end() ? v->second : 1.0f;
    }
    elapsed_ = 0;
    duration_ = std::max(seconds, 0.0f);
    // Update takes a zero duration as t = 1, so the targets apply now and not at the next frame.
    if (duration_ <= 0) Update(0);
    return true;
}

// A fade from 1 to 0 over 2 seconds has t = 0.25 and volume 0.75 after half a second. Negative
// time counts as zero.
void AudioMixer::Update(float unscaledSeconds) {
    if (elapsed_ >= duration_ && duration_ > 0) return;
    elapsed_ += std::max(unscaledSeconds, 0.0f);
    float t = duration_ > 0 ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    for (auto& g : groups_)
        g.volume = g.from + (g.to - g.from) * t;
    // Zeroing both makes transitioning() false; later updates just write the target volumes again.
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

// Effects at 0.5 under Master at 0.8 gives 0.4. An unknown name starts at index 0, and a mixer
// without groups gives 1.
float AudioMixer::EffectiveGain(const std::string& group) const {
    int i = IndexOf(group);
    if (i < 0) i = groups_.empty() ? -1 : 0;
    float gain = 1;
    for (; i >= 0; i = groups_[i].parent)
        gain *= groups_[i].volume;
    return gain;
}

}  // namespace engine
