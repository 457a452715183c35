/*
 * Insets a HUD panel's top edge according to the screen's aspect. Awake publishes the instance and
 * takes the main camera; UpdatePanel then runs on enable and again on start.
 */
#include "game/widgets/SafeZone.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeZone::Awake() {
    Instance = this;
    cam = engine::Camera::main();
}

void SafeZone::UpdatePanel() {
    // Tries again for a camera that was not there in Awake.
    if (!cam) cam = engine::Camera::main();
    auto* panel = GetComponent<engine::RectTransform>();
    if (!panel) {
        engine::Debug::LogWarning("SafeZone: no rect transform on " + DisplayText());
        return;
    }
    // The camera shows the whole screen; without one the screen's own shape says the same.
    const engine::Camera* camera = cam.Get();
    const float now =
        camera ? camera->aspect()
               : float(engine::Screen::width()) / float(std::max(1, engine::Screen::height()));
    if (now != aspect) aspect = now;
    // An aspect of 0.46 gives a top offset of -29, one of 0.56 gives 0.
    panel->SetOffsetMax({0, -TopInsetFor(aspect)});
    panel->SetOffsetMin({0, BottomMargin});
}

}  // namespace game
