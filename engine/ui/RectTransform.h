#pragma once
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// The rectangle of a UI element, placed relative to its parent's rectangle.
//
// The anchors (fractions of the parent's rectangle, min and max) give a reference area; the
// pivot is the element's own origin as a fraction of its rectangle; the anchored position is
// the pivot's offset from the anchors' reference point; the size delta is how much bigger the
// rectangle is than the anchors' area. The element's Transform keeps the resulting local
// position, so rotation, scale and world corners come from the ordinary transform hierarchy.
// Game code may also move the Transform directly: the anchored position follows it.
class RectTransform : public ComponentOf<RectTransform> {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Width and height, kept centred on the current anchors (sizeDelta for point anchors).
    void SetSize(Vector2 size);
    // Anchors and offsets covering the whole parent.
    void Stretch();

    // The rectangle in the element's own space (origin at the pivot).
    Rect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // Corners in world space (screen pixels for a screen canvas): BL, TL, TR, BR.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // Whether a screen point falls inside the rectangle (through rotation and scale).
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    RectTransform* parentRect() const;
    // Re-places the Transform from the anchors (called by the UI each frame, for a hidden element
    // when its rectangle may have moved, and on changes).
    void ApplyLayout();
    // The parent's rectangle as a layout pass that walks parents first already knows it
    // (`has` false: there is none, or it does not count).
    struct KnownParent {
        bool has = false;
        Rect rect;
    };
    void ApplyLayout(const KnownParent& parent);
    Rect RectWithin(const KnownParent& parent) const;
    // The point of the parent's rectangle the anchored position is measured from.
    Vector2 AnchorReference() const;

    // A canvas sizes its own root rectangle.
    void SetDrivenByCanvas(bool driven);
    bool drivenByCanvas() const { return drivenByCanvas_; }

    // For the layout pass, which walks a hidden branch only when something in it may have to
    // move: whether the elements below must be placed again within this one's rectangle `own`
    // (something below changed shape, was added or taken away, or `own` itself changed), and
    // then that they were.
    bool BranchNeedsLayout(const Rect& own) const;
    void BranchLaidOut(const Rect& own);
    // Something below this element changed: this one and those above it are walked again.
    void MarkBranchChanged();
    void OnChildrenChanged() override { MarkBranchChanged(); }

private:
    // What the rectangle's size and origin within its parent depend on.
    struct Shape {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        bool drivenByCanvas = false;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape() const {
        return {anchorMin_, anchorMax_, pivot_, sizeDelta_, drivenByCanvas_};
    }
    // Tells the elements above when this one's shape changed since last seen.
    void NoteShape();

    KnownParent CurrentParent() const;
    Vector2 AnchorReferenceWithin(const KnownParent& parent) const;
    // Null: the parent's rectangle is looked up when needed.
    void PullFromTransform(const KnownParent* parent = nullptr) const;
    void Push(const KnownParent* parent = nullptr);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{0, 0};
    mutable float z_ = 0;
    // What we last wrote to the Transform, to tell our writes from somebody else's.
    mutable Vector3 written_{0, 0, 0};
    mutable bool hasWritten_ = false;
    bool drivenByCanvas_ = false;
    std::optional<Shape> noted_;
    bool branchChanged_ = false;
    std::optional<Rect> childrenPlacedIn_;  // none: the elements below were never placed
};

}  // namespace engine
