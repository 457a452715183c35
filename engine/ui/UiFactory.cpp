/*
 * Builds UI objects in code, with the larger helpers resting on the smaller ones. CreateElement
 * makes a child object and places it, CreateImage and CreateText add a graphic to such an element,
 * and CreateButton joins an image, a label child and a Button. Parents are used without a null
 * check, so they must exist.
 */
#include "engine/ui/UiFactory.h"

namespace engine::ui {

Canvas* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject* go = scene.CreateGameObject(name);
    go->AddComponent<RectTransform>();
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* CreateElement(GameObject* parent, const std::string& name, const Placement& p) {
    GameObject* go = parent->CreateChild(name);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.size);
    rt->SetAnchoredPosition(p.position);
    return rt;
}

Image* CreateImage(GameObject* parent, const std::string& name, const Placement& placement,
                   Color color, std::shared_ptr<Sprite> sprite) {
    RectTransform* rt = CreateElement(parent, name, placement);
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return image;
}

Text* CreateText(GameObject* parent, const std::string& name, const Placement& placement,
                 const std::string& text, int fontSize, Color color, TextAnchor alignment) {
    RectTransform* rt = CreateElement(parent, name, placement);
    Text* label = rt->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    return label;
}

Button* CreateButton(GameObject* parent, const std::string& name, const Placement& placement,
                     const std::string& label, Color color, Color labelColor) {
    Image* image = CreateImage(parent, name, placement, color);
    GameObject* go = image->gameObject();
    // Read after placement, so the label's size follows the button's height: 50 gives 22, while 20
    // gives the minimum of 12. It is set once here and does not follow later resizing.
    float height = image->rectTransform()->rect().height;
    Text* text = CreateText(go, "Label", Placement::Stretched(), label,
                            std::max(12, int(height * 0.45f)), labelColor);
    // Leaves pointer hits to the image, which sits on the same object as the Button.
    text->raycastTarget = false;
    Button* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    return button;
}

}  // namespace engine::ui
