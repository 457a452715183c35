#pragma once
#include <functional>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/render/Overlay.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

class GameObject;
class RectTransform;

// The UI's place in the frame. Add it after the Input service:
//   BeginFrame: lay the canvases out for the current screen, route the pointer to the UI;
//   Update (after the game's Update): advance the animators;
//   LateUpdate: lay out again, build the overlay quads of every canvas in drawing order and
//   hand them to the renderer. Headless runs build the same quads; nothing draws them.
class UiService : public EngineService {
public:
    UiService();

    EventSystem& eventSystem() { return events_; }
    UiRegistry& registry() { return registry_; }
    // This frame's quads, bottom first (screen pixels, bottom-left origin).
    const std::vector<OverlayQuad>& overlay() const { return quads_; }
    // Where the quads go each frame; unset, they go to the render service (when there is one).
    std::function<void(const std::vector<OverlayQuad>&)> overlaySink;

    // Lays out every canvas now (window size, anchors, layout groups).
    void LayoutAll();
    // Lays out one branch now, so its rectangles can be read in the same frame.
    static void ForceRebuildLayout(RectTransform* root);
    // Builds the quads now (as LateUpdate does) and returns them.
    const std::vector<OverlayQuad>& BuildOverlay();

    void BeginFrame() override;
    void Update() override;
    void LateUpdate() override;

private:
    EventSystem events_;
    UiRegistry registry_;
    std::vector<OverlayQuad> quads_;
};

}  // namespace engine
