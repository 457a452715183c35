// The mixer layout: any object gives a mixer whose gains stay within 0 and 1.
#include "engine/audio/AudioMixer.h"
#include "engine/platform/JsonFile.h"
#include "fuzz/FuzzSupport.h"

// Builds a mixer from any input that parses as an object and checks the group gains as loaded. It
// then starts a transition to each snapshot in turn and runs one update, which only have to finish
// without crashing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::optional<nlohmann::json> object = engine::ParseJsonObject(fuzz::Text(data, size), error);
    if (!object) return 0;
    engine::AudioMixer mixer = engine::AudioMixer::FromJson(*object, "mixer.json");
    for (const char* group : {"Master", "Effects", "Music", "Other"}) {
        float gain = mixer.EffectiveGain(group);
        fuzz::Require(gain >= 0 && gain <= 1);
    }
    for (const std::string& snapshot : mixer.snapshotNames())
        mixer.TransitionTo(snapshot, 0.5f);
    mixer.Update(1);
    return 0;
}
