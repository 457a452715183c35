/*
 * Shows one of two messages in a strip: saving fails now, or the saved progress was damaged at
 * load. AddSaveWarningNotice builds both labels and the strip hidden, and Update then picks the
 * message from the preference store's state. The component sits on the safe-area object, outside
 * the strip it hides.
 */
#include "game/widgets/SaveWarningNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/SafeArea.h"
#include "game/widgets/UiKit.h"

namespace game {

engine::Text* SaveWarningNotice::ShownLabel() const {
    engine::GameObject* shown = notice.Get();
    // The strip is tested first, because a label's own active flag says nothing about its parent.
    if (!shown || !shown->activeSelf()) return nullptr;
    for (const engine::Ref<engine::Text>& each : {label, restoredLabel})
        if (engine::Text* text = each.Get(); text && text->gameObject()->activeSelf()) return text;
    return nullptr;
}

void SaveWarningNotice::Update() {
    engine::GameObject* shown = notice.Get();
    if (!shown) return;
    const engine::Preferences& prefs = engine::Engine::FindOrFallback<engine::Preferences>();
    using Outcome = engine::Preferences::LoadOutcome;
    const bool failing = prefs.saveFailing();
    // The load outcome is not reset here, so the clock ends the message: it can show at 5.9
    // seconds and no longer at 6.0.
    const bool justLoaded = engine::Time::unscaledTime() < kRestoredSeconds;
    const bool restored = justLoaded && (prefs.loadOutcome() == Outcome::RestoredLastGood ||
                                         prefs.loadOutcome() == Outcome::StartedOver);
    // Saving failing matters most: it is what the player can still do something about.
    const engine::Text* wanted = failing ? label.Get() : restored ? restoredLabel.Get() : nullptr;
    // With nothing wanted, both labels fail the comparison and go off. Otherwise the one that
    // applies goes on and the other off, before the strip itself is switched.
    for (const engine::Ref<engine::Text>& each : {label, restoredLabel})
        if (engine::Text* text = each.Get();
            text && text->gameObject()->activeSelf() != (text == wanted))
            text->gameObject()->SetActive(text == wanted);
    const bool show = wanted != nullptr;
    if (shown->activeSelf() != show) shown->SetActive(show);
}

SaveWarningNotice* AddSaveWarningNotice(engine::GameObject* canvas) {
    using uikit::Placement;
    engine::GameObject* safe =
        engine::ui::CreateElement(canvas, "SaveWarning", Placement::Stretched())->gameObject();
    safe->AddComponent<engine::SafeAreaFitter>();
    const engine::Vector2 size{860, 96};
    engine::Image* strip = uikit::Panel(safe, "Notice", Placement::At({0.5f, 0}, size, {0, 36}),
                                        size.y * 0.5f, uikit::HudStyle());
    // Both labels stretch over the same strip, so they would overlap if shown together; each
    // starts inactive and Update turns on the one it needs.
    auto line = [&](const char* name, const char* english) {
        engine::Text* text = uikit::Label(strip->gameObject(), name, Placement::Stretched(),
                                          english, 44, uikit::palette::kFail);
        text->gameObject()->SetActive(false);
        return text;
    };
    auto* component = safe->AddComponent<SaveWarningNotice>();
    component->label = line("Label", SaveWarningNotice::kText);
    component->restoredLabel = line("Restored", SaveWarningNotice::kRestoredText);
    strip->gameObject()->SetActive(false);
    component->notice = strip->gameObject();
    return component;
}

}  // namespace game
