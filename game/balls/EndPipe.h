#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class OneShotSoundEffect;

// The last piece of a box's pipe: bulges once (its "Bounce" blend shape) for every ball the box
// releases through it. A bulge still running swallows new requests, so quick releases bulge it
// once.
class EndPipe : public engine::ComponentOf<EndPipe> {
public:
    engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;  // found on this object at start
    const std::string blendShapeName = "Bounce";
    engine::Ease easeType = engine::Ease::OutQuad;  // kept from the authored pipe; unused
    int blendShapeIndex = -1;
    float originalValue = 0;
    std::shared_ptr<OneShotSoundEffect> pipe;  // kept from the authored pipe; unused
    engine::Ease inEase = engine::Ease::OutCirc;
    engine::Ease outEase = engine::Ease::InSine;
    float duration = 0.2f;  // the whole bounce; each half takes half of it
    engine::PerObject<engine::Tween> pipeTween;

    void Start() override;
    void DoPipeAnimation();
    void DoBlendShapTween(float fromValue, float toValue, float pduration, engine::Ease ease,
                          std::function<void()> onComplete);

private:
    void FindBlendShape();
    void SetWeight(float weight);
    bool searched_ = false;  // the blend shape was looked for (at start, or at the first bounce)
};

}  // namespace game
