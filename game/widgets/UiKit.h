#pragma once
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/widgets/UiSprites.h"

namespace engine {
class AnimatorController;
class Animator;
}  // namespace engine

namespace game::uikit {

// The game's colours on screen.
namespace palette {
inline constexpr engine::Color kInk{0.055f, 0.07f, 0.15f, 1};          // backdrops
inline constexpr engine::Color kPanelTop{0.16f, 0.19f, 0.36f, 0.94f};  // cards and bars
inline constexpr engine::Color kPanelBottom{0.09f, 0.11f, 0.23f, 0.94f};
inline constexpr engine::Color kPanelEdge{0.42f, 0.48f, 0.86f, 0.9f};
inline constexpr engine::Color kHudTop{0.07f, 0.09f, 0.2f, 0.78f};  // HUD chips over the field
inline constexpr engine::Color kHudBottom{0.05f, 0.06f, 0.14f, 0.78f};
inline constexpr engine::Color kText{0.98f, 0.98f, 1.0f, 1};
inline constexpr engine::Color kSoftText{0.78f, 0.81f, 0.95f, 1};
inline constexpr engine::Color kButtonTop{1.0f, 0.74f, 0.22f, 1};  // the call to action
inline constexpr engine::Color kButtonBottom{1.0f, 0.47f, 0.1f, 1};
inline constexpr engine::Color kButtonEdge{1.0f, 0.86f, 0.55f, 1};
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.2f, 1};
inline constexpr engine::Color kWin{0.36f, 0.9f, 0.5f, 1};
inline constexpr engine::Color kFail{1.0f, 0.4f, 0.42f, 1};
}  // namespace palette

using engine::ui::Placement;

// A label that lets the pointer through, on one line unless it is given room to wrap.
engine::Text* Label(engine::GameObject* parent, const std::string& name, const Placement& at,
                    const std::string& text, int size, engine::Color color, bool bold = true);
// A label's place inside a pill or button of that height, clear of its round ends.
inline Placement InsidePill(float height) {
    Placement at = Placement::Stretched();
    at.size = {-height * 0.7f, 0};
    return at;
}
// A picture that lets the pointer through.
engine::Image* Picture(engine::GameObject* parent, const std::string& name, const Placement& at,
                       std::shared_ptr<engine::Sprite> sprite,
                       engine::Color color = engine::Color::White());
// A rounded panel drawn at the placement's size.
engine::Image* Panel(engine::GameObject* parent, const std::string& name, const Placement& at,
                     float radius, const UiSprites::Style& style);
// The HUD chip style: dark, see-through, thin light edge.
UiSprites::Style HudStyle();
UiSprites::Style CardStyle();
UiSprites::Style CallToActionStyle();
// An invisible button over the whole parent: taps anywhere on it click it.
engine::Button* TapArea(engine::GameObject* parent, const std::string& name);
// The game's animator data in content/ui ("tap_prompt" reads tap_prompt.json); null when
// missing (the loader says why).
std::shared_ptr<const engine::AnimatorController> AnimatorData(const std::string& name);
// An animator on `object` playing `name`, on real time so it also runs while paused.
engine::Animator* AddAnimator(engine::GameObject* object, const std::string& name,
                              bool unscaled = true);

}  // namespace game::uikit
