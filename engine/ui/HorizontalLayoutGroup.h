#pragma once
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Lines its active children up from left to right (or right to left), `spacing` apart, inside
// the padding, and aligns the row as `childAlignment` says. A child's width is its own (or its
// LayoutElement's preferred width); with `childControlWidth` the group sets it, and with
// `childForceExpandWidth` the row spreads over the whole width. Disabled, it leaves the
// children where they are.
class HorizontalLayoutGroup : public ComponentOf<HorizontalLayoutGroup, LayoutGroup> {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void ArrangeChildren() override;
};

}  // namespace engine
