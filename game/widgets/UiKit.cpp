/*
 * Builds the small widgets and looks that the game's UI is put together from, on top of the
 * engine's UI factory. Panel has a rounded sprite painted and hands it to Picture; Label and
 * Picture turn raycasts off, so taps pass through them to whatever lies behind, such as a TapArea.
 * AddAnimator takes its states from AnimatorData, which keeps loaded controllers for later calls.
 */
#include "game/widgets/UiKit.h"

#include <map>

#include "engine/platform/Paths.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"

namespace game::uikit {

engine::Text* Label(engine::GameObject* parent, const std::string& name, const Placement& at,
                    const std::string& text, int size, engine::Color color, bool bold) {
    engine::Text* label = engine::ui::CreateText(parent, name, at, text, size, color);
    label->raycastTarget = false;
    label->wrap = false;
    if (bold) label->fontStyle = engine::FontStyle::Bold;
    return label;
}

engine::Image* Picture(engine::GameObject* parent, const std::string& name, const Placement& at,
                       std::shared_ptr<engine::Sprite> sprite, engine::Color color) {
    engine::Image* image = engine::ui::CreateImage(parent, name, at, color, std::move(sprite));
    image->raycastTarget = false;
    return image;
}

engine::Image* Panel(engine::GameObject* parent, const std::string& name, const Placement& at,
                     float radius, const UiSprites::Style& style) {
    // The size is cut to whole units, so 120.9 is painted 120 wide. The placement needs a real
    // size of its own: RoundedRect raises a zero or negative one to a single pixel.
    auto sprite = UiSprites::RoundedRect(int(at.size.x), int(at.size.y), radius, style);
    return Picture(parent, name, at, std::move(sprite));
}

UiSprites::Style HudStyle() {
    return {palette::kHudTop, palette::kHudBottom, 3, {0.55f, 0.6f, 0.95f, 0.45f}};
}

UiSprites::Style CardStyle() {
    return {palette::kPanelTop, palette::kPanelBottom, 5, palette::kPanelEdge};
}

UiSprites::Style CallToActionStyle() {
    return {palette::kButtonTop, palette::kButtonBottom, 5, palette::kButtonEdge};
}

engine::Button* TapArea(engine::GameObject* parent, const std::string& name) {
    engine::Image* area =
        engine::ui::CreateImage(parent, name, Placement::Stretched(), engine::Color::Clear());
    engine::Button* button = area->gameObject()->AddComponent<engine::Button>();
    // The clear image shows nothing itself; it is there to be the button's graphic.
    button->targetGraphic = area;
    return button;
}

std::shared_ptr<const engine::AnimatorController> AnimatorData(const std::string& name) {
    // Read once per run: every copy of the scene shares the same authored states.
    static std::map<std::string, std::shared_ptr<const engine::AnimatorController>> loaded;
    const std::string path = engine::Paths::Content("ui/" + name + ".json");
    auto it = loaded.find(path);
    if (it != loaded.end()) return it->second;
    std::shared_ptr<const engine::AnimatorController> controller =
        engine::AnimatorController::LoadFile(path);
    // A failed load is not stored, so the next call for the same name tries the file again.
    if (controller) loaded.emplace(path, controller);
    return controller;
}

engine::Animator* AddAnimator(engine::GameObject* object, const std::string& name, bool unscaled) {
    auto* animator = object->AddComponent<engine::Animator>();
    // This is null when the file could not be loaded; the animator is still added and returned.
    animator->controller = AnimatorData(name);
    animator->updateMode =
        unscaled ? engine::AnimatorUpdateMode::UnscaledTime : engine::AnimatorUpdateMode::Normal;
    return animator;
}

}  // namespace game::uikit
