#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

// A stretched HUD panel that lowers its top edge on tall screens (width / height at most 0.5),
// where the top of the screen sits under the status bar and rounded corners.
class SafeZone : public engine::ComponentOf<SafeZone> {
public:
    static inline engine::Ref<SafeZone> Instance;
    static constexpr float TopMargin = 29;
    static constexpr float BottomMargin = 0;
    static constexpr float kTallAspect = 0.5f;

    float aspect = 0;  // the camera's aspect the panel was last laid out for
    engine::Ref<engine::Camera> cam;

    // The inset of the panel's top, in canvas units, for a screen of this aspect.
    static float TopInsetFor(float aspect) { return aspect <= kTallAspect ? TopMargin : 0; }

    void Awake() override;
    void OnEnable() override { UpdatePanel(); }
    void Start() override { UpdatePanel(); }
    void UpdatePanel();
};

}  // namespace game
