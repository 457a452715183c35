/*
 * Shared setup for the audio tests: mono sine clips, and an engine with one empty scene whose
 * frames each advance a manual clock by 1/60 s.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"

namespace engine::testing {

// A sine tone as a clip.
inline std::shared_ptr<AudioClip> SineClip(const std::string& name, double hz, double seconds,
                                           int rate = 44100, float amplitude = 0.5f) {
    // The count is cut to a whole number: 0.1 s at 44100 Hz gives 4410 samples, and zero seconds
    // gives an empty clip.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            32767 * amplitude * std::sin(2 * double(engine::math::kPi) * hz * double(i) / rate));
    return std::make_shared<AudioClip>(name, std::move(samples), 1, rate);
}

// A headless engine at 60 frames per second with one scene and the given audio service.
struct AudioScene {
    explicit AudioScene(std::unique_ptr<AudioService> service = AudioService::CreateHeadless()) {
        engine = std::make_unique<Engine>(std::make_unique<ManualClock>(1.0 / 60.0));
        // The engine takes ownership of the service, so audio, like scene, is a plain pointer that
        // is valid only while engine lives.
        audio = engine->AddService(std::move(service));
        engine->scenes().Register(0, "Test", [](Scene&) {});
        engine->BuildSceneNow(0);
        scene = engine->scenes().activeScene();
    }
    std::unique_ptr<Engine> engine;
    AudioService* audio = nullptr;
    Scene* scene = nullptr;
};

}  // namespace engine::testing
