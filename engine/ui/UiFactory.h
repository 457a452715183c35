#pragma once
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Placement of a new element: anchors, pivot, anchored position and size delta.
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{100, 100};

    static Placement Centered(Vector2 size, Vector2 position = {0, 0}) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
    }
    // Pinned to a corner or edge of the parent: `anchor` is the point (0..1) and the pivot.
    static Placement At(Vector2 anchor, Vector2 size, Vector2 position = {0, 0}) {
        return {anchor, anchor, anchor, position, size};
    }
    static Placement Stretched() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
};

// A screen canvas at the root of `scene`.
Canvas* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
// A child element with a RectTransform.
RectTransform* CreateElement(GameObject* parent, const std::string& name,
                             const Placement& placement = {});
Image* CreateImage(GameObject* parent, const std::string& name, const Placement& placement,
                   Color color = Color::White(), std::shared_ptr<Sprite> sprite = nullptr);
Text* CreateText(GameObject* parent, const std::string& name, const Placement& placement,
                 const std::string& text, int fontSize = 40, Color color = Color::White(),
                 TextAnchor alignment = TextAnchor::MiddleCenter);
// An image with a centred label ("Label") and a Button whose tint goes to the image.
Button* CreateButton(GameObject* parent, const std::string& name, const Placement& placement,
                     const std::string& label, Color color = Color::White(),
                     Color labelColor = Color::Black());

}  // namespace engine::ui
