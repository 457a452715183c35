#pragma once
#include "engine/core/Component.h"

namespace engine {

// Space kept free inside a layout group's rectangle.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Tells a layout group how big a child wants to be, or to leave it alone.
class LayoutElement : public ComponentOf<LayoutElement> {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;  // negative: the child's current size
    float preferredHeight = -1;
};

// A component that places its children; the UI runs it before laying the children out.
class LayoutGroup : public Component {
public:
    virtual void ArrangeChildren() = 0;
};

}  // namespace engine
