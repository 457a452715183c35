#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Output groups in a tree (effects and music under master) and named snapshots, each holding
// a volume for every group. Moving to a snapshot blends the volumes over real time, so a fade
// also runs while the game is paused.
class AudioMixer {
public:
    static constexpr const char* kMaster = "Master";
    static constexpr const char* kEffects = "Effects";
    static constexpr const char* kMusic = "Music";

    // Master, Effects, Music and the snapshots "AllOn", "AllOff", "SoundOff", "MusicOff".
    static AudioMixer Default();
    // {"groups":[{"name","parent"}], "snapshots":[{"name","volumes":{group: v}}],
    //  "startSnapshot": name}. Bad data logs why and gives the default mixer.
    static AudioMixer FromJson(const nlohmann::json& data, const std::string& origin);
    static AudioMixer LoadFile(const std::string& path);

    // Adds a group under `parent` (empty: a root). Returns false for a duplicate name or an
    // unknown parent.
    bool AddGroup(const std::string& name, const std::string& parent = "");
    // Volumes of groups the snapshot leaves out are 1.
    void AddSnapshot(const std::string& name, std::map<std::string, float> volumes);

    bool HasGroup(const std::string& name) const { return IndexOf(name) >= 0; }
    bool HasSnapshot(const std::string& name) const { return snapshots_.count(name) > 0; }
    std::vector<std::string> snapshotNames() const;
    const std::string& currentSnapshot() const { return target_; }

    // Blends to the snapshot over `seconds` of real time (0: at once). An unknown name logs a
    // warning and changes nothing.
    bool TransitionTo(const std::string& snapshot, float seconds);
    // Advances a running blend.
    void Update(float unscaledSeconds);
    bool transitioning() const { return elapsed_ < duration_; }

    // The group's own volume, as blended now.
    float GroupVolume(const std::string& group) const;
    // What a source routed to `group` is multiplied by: its volume times its parents'.
    // An unknown group routes to the first root group.
    float EffectiveGain(const std::string& group) const;

private:
    struct Group {
        std::string name;
        int parent = -1;
        float volume = 1;
        float from = 1;
        float to = 1;
    };
    int IndexOf(const std::string& name) const;
    std::vector<Group> groups_;
    std::map<std::string, std::map<std::string, float>> snapshots_;
    std::string target_;
    float elapsed_ = 0;
    float duration_ = 0;
};

}  // namespace engine
