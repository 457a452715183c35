/*
 * Measures the children that take part in the layout, then places them in a row. The first pass
 * collects sizes, because the starting x and each child's share depend on the total; the second
 * writes anchors, size and position.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
struct Item {
    RectTransform* rt;
    Vector2 size;
};
}  // namespace

void HorizontalLayoutGroup::ArrangeChildren() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self || !isActiveAndEnabled()) return;
    Rect area = self->rect();
    float innerWidth = area.width - padding.left - padding.right;
    float innerHeight = area.height - padding.top - padding.bottom;

    std::vector<Item> items;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const LayoutElement* element = child->GetComponent<LayoutElement>();
        if (element && element->enabled() && element->ignoreLayout) continue;
        Vector2 size = rt->rect().size();
        if (element && element->enabled()) {
            // A negative preferred size means not set, so the child's current size stands.
            if (element->preferredWidth >= 0) size.x = element->preferredWidth;
            if (element->preferredHeight >= 0) size.y = element->preferredHeight;
        }
        items.push_back({rt, size});
    }
    if (items.empty()) return;
    if (reverseArrangement) std::reverse(items.begin(), items.end());

    float total = spacing * float(items.size() - 1);
    for (const Item& item : items)
        total += item.size.x;
    float spare = std::max(0.0f, innerWidth - total);
    // Forced expansion gives every child an equal share of the spare width as its slot.
    float share = childForceExpandWidth ? spare / float(items.size()) : 0;
    Vector2 align = AnchorFraction(childAlignment);
    // Three children of 80 with spacing 10 total 260; in 300, centring starts the row 20 in, while
    // expansion starts at the padding and adds 13.3 to each slot. A row that is too wide gives a
    // negative offset, so a centred one overflows on both sides.
    float x = padding.left + (childForceExpandWidth ? 0 : (innerWidth - total) * align.x);

    for (const Item& item : items) {
        RectTransform* rt = item.rt;
        float slot = item.size.x + share;
        float width = childControlWidth ? slot : item.size.x;
        float height = item.size.y;
        // The height changes only when both flags are set.
        if (childControlHeight && childForceExpandHeight) height = innerHeight;
        float left = x + (slot - width) * align.x;
        float top = padding.top + (innerHeight - height) * (1.0f - align.y);

        // Children are placed from the group's top-left corner.
        Vector2 pivot = rt->pivot();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta({width, height});
        // The position is that of the pivot, and y is negative going down: left 20, width 80 and
        // pivot 0.5 give x = 60.
        rt->SetAnchoredPosition({left + pivot.x * width, -(top + (1.0f - pivot.y) * height)});
        x += slot + spacing;
    }
}

}  // namespace engine
