/*
 * Gives the audio tests a small engine, synthetic clips and an AudioManager ready for use. SetUp
 * calls Build, which adds the services, builds an empty scene and then lets AddManager create and
 * set up the manager. A derived fixture overrides SetUp to call Build with another audio service
 * or without a manager.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"

namespace game::testing {

// Makes a mono 16-bit sine wave. 0.1 seconds gives 4410 samples, or six frames at 60 per second,
// which is how the tests choose how many frames to run.
inline engine::AudioClipPtr Tone(const std::string& name, double seconds, double hz = 440) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(12000 * std::sin(6.2831853 * hz * double(i) / 44100));
    return std::make_shared<engine::AudioClip>(name, std::move(samples), 1, 44100);
}

template <typename Effect>
std::shared_ptr<Effect> MakeEffect(const std::string& name,
                                   std::vector<engine::AudioClipPtr> clips) {
    auto effect = std::make_shared<Effect>(name);
    effect->clips = std::move(clips);
    return effect;
}

// The managers root with the audio manager (set up, as the game manager does) and its
// template source on the effects group; a headless engine at 60 frames per second.
struct AudioFixture : ::testing::Test {
    void SetUp() override { Build(engine::AudioService::CreateHeadless()); }
    // The scene must be built before the managers root can be created in it. With `withManager`
    // false, `manager` stays null.
    void Build(std::unique_ptr<engine::AudioService> service, bool withManager = true) {
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(1.0 / 60));
        audio = engine->AddService(std::move(service));
        engine->AddService(std::make_unique<engine::Input>());
        engine->scenes().Register(0, "Game", [](engine::Scene&) {});
        engine->BuildSceneNow(0);
        scene = engine->scenes().activeScene();
        managers = scene->CreateGameObject("Managers");
        if (withManager) manager = AddManager("AudioManager");
    }
    // The template has to be assigned before SetupManager runs. The new manager is returned even
    // if setup rejects it, and the `manager` field is left to the caller.
    AudioManager* AddManager(const std::string& name) {
        engine::GameObject* object = managers->CreateChild(name);
        auto* m = object->AddComponent<AudioManager>();
        auto* templ =
            object->CreateChild("Audio Source Template")->AddComponent<engine::AudioSource>();
        templ->outputGroup = engine::AudioMixer::kEffects;
        m->_audioSource = templ;
        m->SetupManager();
        return m;
    }
    std::vector<std::string> PoolNames() const {
        std::vector<std::string> names;
        // Pool entries can outlive their source, so an empty one is listed as "<gone>". Needs a
        // fixture with a manager.
        for (const auto& s : manager->audioSources)
            names.push_back(s ? s->gameObject()->name() : "<gone>");
        return names;
    }
    // Owns the services and the scene; the raw pointers below are valid only while it lives.
    std::unique_ptr<engine::Engine> engine;
    engine::AudioService* audio = nullptr;
    engine::Scene* scene = nullptr;
    engine::GameObject* managers = nullptr;
    AudioManager* manager = nullptr;
};

}  // namespace game::testing
