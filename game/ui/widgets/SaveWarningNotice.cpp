#include "game/ui/widgets/SaveWarningNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/SafeArea.h"
#include "game/ui/widgets/UiKit.h"

namespace game {

void SaveWarningNotice::Update() {
    engine::GameObject* shown = notice.Get();
    if (!shown) return;
    const engine::Preferences& prefs = engine::Engine::FindOrFallback<engine::Preferences>();
    const bool failing = prefs.saveFailing();
    using Outcome = engine::Preferences::LoadOutcome;
    const bool restored = (prefs.loadOutcome() == Outcome::RestoredLastGood ||
                           prefs.loadOutcome() == Outcome::StartedOver) &&
                          engine::Time::unscaledTime() < kRestoredSeconds;
    if (engine::Text* text = label.Get()) {
        const char* wanted = failing ? kText : kRestoredText;
        if (text->text() != wanted) text->SetText(wanted);
    }
    const bool show = failing || restored;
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
    engine::Text* label = uikit::Label(strip->gameObject(), "Label", Placement::Stretched(),
                                       SaveWarningNotice::kText, 44, uikit::palette::kFail);
    strip->gameObject()->SetActive(false);
    auto* component = safe->AddComponent<SaveWarningNotice>();
    component->notice = strip->gameObject();
    component->label = label;
    return component;
}

}  // namespace game
