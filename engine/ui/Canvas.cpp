/*
 * Fits a root canvas's rectangle to the screen and converts points between pixels and canvas
 * units. UpdateScale computes the scale factor that both conversions use, so they are only as
 * current as its last run; OnEnable registers the canvas and runs it once. ActiveCanvases filters
 * and sorts the registered canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

// With reference 1080x1920, screen 2160x1920 and match 0.5, the logs are 1 and 0, so the scale is
// 2^0.5, about 1.41. A size of zero or less gives 1, which keeps the logarithm and later divisions
// by the scale valid.
float CanvasScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

// A disabled canvas further up is ignored, so the canvas below it counts as a root.
bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::UpdateScale() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) {
        if (rt) rt->SetDrivenByCanvas(false);
        return;
    }
    Vector2 screen{float(Screen::width()), float(Screen::height())};
    scaleFactor_ = CanvasScaleFor(screen, referenceResolution, matchWidthOrHeight);
    rt->SetDrivenByCanvas(true);
    rt->SetPivot({0.5f, 0.5f});
    // A 540x960 screen with reference 1080x1920 has scale 0.5, giving a 1080x1920 rectangle
    // centred at (270, 480). Size, position, scale and rotation are written only when they differ.
    Vector2 size = screen / scaleFactor_;
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Transform* t = transform();
    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0};
    Vector3 scale{scaleFactor_, scaleFactor_, scaleFactor_};
    if (t->localPosition() != position) t->SetLocalPosition(position);
    if (t->localScale() != scale) t->SetLocalScale(scale);
    if (t->localRotation() != math::Identity()) t->SetLocalRotation(math::Identity());
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const {
    Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return (screenPoint - centre) / scaleFactor_;
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
    Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return centre + canvasPoint * scaleFactor_;
}

void Canvas::OnEnable() {
    if (!rectTransform())
        Debug::LogWarning("Canvas: " + DisplayText() + " has no RectTransform and draws nothing");
    UiRegistry& registry = UiRegistry::Running();
    // Taken anew on each enabling, so a re-enabled canvas moves behind its equals in the sort and
    // draws over them.
    enableOrder_ = registry.NextOrder();
    UiRegistry::Add(registry.canvases, this);
    UpdateScale();
}

void Canvas::OnDisable() {
    UiRegistry::Remove(UiRegistry::Running().canvases, this);
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    for (auto& ref : UiRegistry::Running().canvases)
        if (Canvas* c = static_cast<Canvas*>(ref.Get()))
            if (c->isActiveAndEnabled() && c->rectTransform() && c->isRootCanvas())
                out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableOrder_ < b->enableOrder_;
    });
    return out;
}

}  // namespace engine
