/*
 * Throws a burst of stars by copying a template and giving each copy its place around a rectangle.
 * OnEnable can first move the object on the canvas and then play. Show(float) stores the size and
 * passes on to the plain Show, which plays the sound and makes the copies; from there each
 * StarParticle moves and removes itself.
 */
#include "game/effects/StarParty.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefKeys.h"
#include "game/core/ZavGameManager.h"
#include "game/effects/StarParticle.h"

namespace game {

namespace {
// Each canvas found further up replaces the last, so the outermost one wins over nested ones.
engine::Canvas* RootCanvas(const engine::GameObject* object) {
    engine::Canvas* found = nullptr;
    for (const engine::GameObject* o = object; o; o = o->parent())
        if (auto* canvas = o->GetComponent<engine::Canvas>()) found = canvas;
    return found;
}
}  // namespace

void StarParty::OnEnable() {
    if (moveWhenEnabled) {
        engine::Camera* camera = engine::Camera::main();
        engine::Canvas* canvas = RootCanvas(gameObject());
        auto* rect = GetComponent<engine::RectTransform>();
        if (camera && canvas && rect && canvas->rectTransform()) {
            // Viewport coordinates run from 0 to 1 across the view: x = 0.75 with a pivot of 0.5
            // on a canvas 1000 wide gives an offset of 250.
            engine::Vector3 v = camera->WorldToViewportPoint(transform()->position());
            engine::Vector2 pivot = rect->pivot();
            engine::RectTransform* canvasRect = canvas->rectTransform();
            rect->SetAnchoredPosition3D({(v.x - pivot.x) * canvasRect->width(),
                                         (v.y - pivot.y) * canvasRect->height(), -1});
        }
    }
    if (playWhenEnabled) Show();
}

void StarParty::Show(float newSize) {
    transform()->SetLocalScale(engine::Vector3(newSize));
    // Show multiplies maxSpeed by size, so size must be set first. Doubling it also doubles how
    // long the stars live.
    size = newSize;
    Show();
}

void StarParty::Show() {
    if (!ZavGameManager::Instance) return;
    // Stars made where nobody sees them would never start their lives and stay for good.
    if (!gameObject()->activeInHierarchy()) return;
    // A player who has never set the preference counts as having sound on.
    const bool soundOn =
        engine::Engine::FindOrFallback<engine::Preferences>().GetInt(PrefKeys::kSoundOn, 1) == 1;
    if (engine::AudioSource* source = audioSource.Get(); source && soundOn) source->Play();
    engine::Canvas* canvas = RootCanvas(gameObject());
    const float canvasScale = canvas ? canvas->transform()->localScale().x : 1.0f;
    engine::Transform* original = particleTemplate.Get();
    if (!original) return;
    for (int index = 0; index < amount; ++index) {
        engine::GameObject* copy = engine::Instantiate(*original->gameObject(), transform());
        if (!copy) continue;
        // Must come before Init, which starts the star's shrinking sequence only on an active
        // object.
        copy->SetActive(true);
        if (auto* particle = copy->GetComponent<StarParticle>())
            particle->Init(partyTRN.Get(), index, amount, canvasScale, size * maxSpeed);
    }
}

}  // namespace game
