#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// One star of a burst: flung from the edge of a rectangle, it flies under gravity (on real
// time, so it flies on while the game is paused) with its tail stretched along its motion,
// shrinks over three times its speed factor in seconds, and removes itself.
class StarParticle : public engine::ComponentOf<StarParticle> {
public:
    engine::Vector3 pos{0};
    engine::Vector3 move{0};
    engine::Vector3 tailScale{1};
    engine::Ref<engine::RectTransform> rectTRN;
    engine::Ref<engine::Transform> star;
    engine::Ref<engine::Transform> tail;
    float gravity = 900;
    float scale = 1;
    float speed = 1;
    bool onlyUp = false;

    void Init(engine::RectTransform* rectTransform, int index, int amount, float canvasScale,
              float maxSpeed);
    void Update() override;
    // A star hidden mid-flight (its screen closed) has lost its shrink: it goes at once rather
    // than waiting, stopped, under the hidden screen for good.
    void OnDisable() override;
    // A star copied from the template moves its own picture and tail.
    void RemapReferences(const engine::ObjectRemap& remap) override;

    static engine::Vector3 GetPos(engine::Vector3 pos1, engine::Vector3 pos2, float p1, float p2,
                                  float p);

private:
    engine::Sequence Count_CR();
    bool flying_ = false;
};

}  // namespace game
