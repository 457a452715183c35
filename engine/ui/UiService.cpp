#include "engine/ui/UiService.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalk.h"

namespace engine {

namespace {

// Parents first, each handing its rectangle down, so no element looks up its parents again.
// A hidden branch is walked only when something in it may have to move (`everything` walks it
// anyway): most of the interface is hidden screens, and nothing there changes from frame to frame.
void LayoutNode(GameObject* node, const RectTransform::KnownParent& parent, bool parentActive,
                bool everything) {
    const bool active = parentActive && node->activeSelf();
    RectTransform* rt = node->GetComponent<RectTransform>();
    if (rt) rt->ApplyLayout(parent);
    if (active)
        node->ForEachComponent<LayoutGroup>([](LayoutGroup* group) {
            if (group->enabled()) group->ArrangeChildren();
        });
    RectTransform::KnownParent own;
    if (rt) {
        own = {true, rt->RectWithin(parent)};
        if (!active && !everything && !rt->BranchNeedsLayout(own.rect)) return;
        rt->BranchLaidOut(own.rect);  // before the children: a change while they are placed counts
    }
    for (const auto& child : node->children())
        LayoutNode(child.get(), own, active, everything);
}

void LayoutNode(GameObject* node, bool everything) {
    RectTransform::KnownParent parent;
    if (RectTransform* rt = node->GetComponent<RectTransform>())
        if (RectTransform* above = rt->parentRect()) parent = {true, above->rect()};
    const bool parentActive = !node->parent() || node->parent()->activeInHierarchy();
    LayoutNode(node, parent, parentActive, everything);
}

void DrawNode(GameObject* node, float alpha, float canvasScale, std::vector<OverlayQuad>& out) {
    if (!node->activeSelf()) return;
    node->ForEachComponent<CanvasGroup>([&alpha](CanvasGroup* g) {
        if (!g->enabled()) return;
        float a = std::clamp(g->alpha, 0.0f, 1.0f);
        alpha = g->ignoreParentGroups ? a : alpha * a;
    });
    if (alpha <= 0) return;                // a faded-out branch draws nothing
    std::optional<UiDrawContext> context;  // made for the first graphic
    node->ForEachComponent<Graphic>([&](Graphic* g) {
        if (!context) {
            context.emplace();
            context->localToScreen = node->transform()->localToWorldMatrix();
            context->alpha = alpha;
            context->canvasScale = canvasScale;
        }
        if (g->enabled()) g->BuildQuads(*context, out);
    });
    ui_detail::ForEachChildInDrawOrder(
        node, [&](GameObject* child) { DrawNode(child, alpha, canvasScale, out); });
}

}  // namespace

UiService::UiService() = default;

UiRegistry& UiRegistry::Running() {
    if (UiService* ui = Engine::Find<UiService>()) return ui->registry();
    // Without a UI service nothing lays out or draws: what registers here is never read.
    static UiRegistry detached;
    return detached;
}

void UiService::LayoutAll() {
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        canvas->UpdateScale();
        LayoutNode(canvas->gameObject(), false);
    }
}

void UiService::ForceRebuildLayout(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    if (Canvas* canvas = root->gameObject()->GetComponentInParent<Canvas>()) canvas->UpdateScale();
    LayoutNode(root->gameObject(), true);
}

const std::vector<OverlayQuad>& UiService::BuildOverlay() {
    quads_.clear();
    for (Canvas* canvas : Canvas::ActiveCanvases())
        DrawNode(canvas->gameObject(), 1.0f, canvas->scaleFactor(), quads_);
    return quads_;
}

void UiService::BeginFrame() {
    LayoutAll();
    if (Input* input = Engine::Find<Input>()) events_.Process(*input);
}

void UiService::Update() {
    Animator::UpdateAll();
}

void UiService::LateUpdate() {
    // Picks up what the game and the animators changed since BeginFrame, before quads are built
    // from the rectangles.
    LayoutAll();
    BuildOverlay();
    if (overlaySink)
        overlaySink(quads_);
    else if (RenderService* render = Engine::Find<RenderService>())
        render->SubmitOverlay(quads_);
}

}  // namespace engine
