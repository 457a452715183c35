#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Keeps `target` shown exactly while `source` is: for a control that must sit higher in the
// UI than the view it belongs to (above a full-screen tap, say).
class MirrorActive : public engine::ComponentOf<MirrorActive> {
public:
    engine::Ref<engine::GameObject> source;
    engine::Ref<engine::GameObject> target;

    void LateUpdate() override;
};

}  // namespace game
