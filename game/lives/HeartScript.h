#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class UiSortingGroup;
}  // namespace engine

namespace game {

// One heart of the lives row: its fill shows a share of one life (0 empty, 1 full); a change
// bounces the heart and then eases the fill to the new share.
class HeartScript : public engine::ComponentOf<HeartScript> {
public:
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::RectTransform> bg;
    float health = 1;     // the fill shown
    float endHealth = 1;  // the fill it is heading to
    engine::Ref<engine::UiSortingGroup> sort;

    // newHealth from 0 to 1; asking for the fill it already heads to changes nothing.
    void Change(float newHealth);
    // A heart hidden mid-change shows where it was heading, not a frozen half-way fill.
    void OnDisable() override;

private:
    void ShowFill(float amount);
};

}  // namespace game
