/*
 * Builds a strip that starts hidden, then polls the preference store in Update and shows the strip
 * for as long as saving fails. The component sits on the safe-area object around the strip, so
 * hiding the strip leaves the component's own object active.
 */
#include "game/ui/widgets/SaveWarningNotice.h"

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/SafeArea.h"
#include "game/ui/widgets/UiKit.h"

namespace game {

void SaveWarningNotice::Update() {
    engine::GameObject* shown = notice.Get();
    if (!shown) return;
    const bool failing = engine::Engine::FindOrFallback<engine::Preferences>().saveFailing();
    // The state is set only when it differs, so SetActive runs once per change and not on each
    // frame.
    if (shown->activeSelf() != failing) shown->SetActive(failing);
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
