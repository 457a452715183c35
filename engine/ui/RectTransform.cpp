/*
 * Computes a rectangle from anchors, pivot and size delta, and keeps the anchored position and the
 * Transform's local position in step. Setters follow one order: PullFromTransform takes in a move
 * made directly on the Transform, the field changes, and Push writes the new position back.
 * written_ holds the last position both sides agreed on. Push also calls NoteShape, which marks
 * the elements above when the shape changed, so a layout pass can skip hidden branches until
 * BranchNeedsLayout says otherwise; BranchLaidOut clears the mark.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    GameObject* go = gameObject();
    if (!go || !go->parent()) return nullptr;
    return go->parent()->GetComponent<RectTransform>();
}

// A canvas-driven element reports no parent, so its size comes from the size delta alone.
RectTransform::KnownParent RectTransform::CurrentParent() const {
    KnownParent parent;
    if (!drivenByCanvas_)
        if (RectTransform* p = parentRect()) parent = {true, p->rect()};
    return parent;
}

Rect RectTransform::RectWithin(const KnownParent& parent) const {
    const Vector2 parentSize = parent.has && !drivenByCanvas_ ? parent.rect.size() : Vector2{0, 0};
    // Per axis: a parent 400 wide with anchors 0 to 1 and a size delta of -20 gives 380. With
    // pivot 0.5 the rectangle then starts at x = -190, since the origin is the pivot.
    Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    return RectWithin(CurrentParent());
}

Vector2 RectTransform::AnchorReferenceWithin(const KnownParent& parent) const {
    if (drivenByCanvas_ || !parent.has) return {0, 0};
    const Rect& pr = parent.rect;
    // The pivot picks the point between the anchors: anchors 0.2 and 0.6 with pivot 0.5 give 0.4
    // of the parent's size, measured from its lower-left corner.
    Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * anchor;
}

Vector2 RectTransform::AnchorReference() const {
    return AnchorReferenceWithin(CurrentParent());
}

// Const because the getters call it too; the fields it updates are mutable. It has to run before
// anchors or pivot change, as the offset is worked out against the reference point they give.
void RectTransform::PullFromTransform(const KnownParent* parent) const {
    if (drivenByCanvas_ || !gameObject()) return;
    const Vector3& local = gameObject()->transform()->localPosition();
    // Still the value last written, so nobody else moved the Transform and the stored anchored
    // position stands, even if the parent has been resized since.
    if (hasWritten_ && local == written_) return;
    Vector2 reference = parent ? AnchorReferenceWithin(*parent) : AnchorReference();
    anchoredPosition_ = Vector2(local.x, local.y) - reference;
    z_ = local.z;
    written_ = local;
    hasWritten_ = true;
}

void RectTransform::Push(const KnownParent* parent) {
    // Comes before the early return so that a canvas-driven element's shape changes are noted as
    // well.
    NoteShape();
    if (drivenByCanvas_ || !gameObject()) return;
    Vector2 p = (parent ? AnchorReferenceWithin(*parent) : AnchorReference()) + anchoredPosition_;
    Vector3 local{p.x, p.y, z_};
    Transform* t = gameObject()->transform();
    if (t->localPosition() != local) t->SetLocalPosition(local);
    // Recorded even when the write was skipped, so the next pull doesn't take this position for an
    // outside move.
    written_ = local;
    hasWritten_ = true;
}

void RectTransform::SetDrivenByCanvas(bool driven) {
    drivenByCanvas_ = driven;
    NoteShape();
}

void RectTransform::NoteShape() {
    const Shape shape = CurrentShape();
    // noted_ is empty at first, so the first call counts as a change and marks the elements above.
    if (noted_ == shape) return;
    noted_ = shape;
    if (GameObject* go = gameObject(); go && go->parent())
        if (RectTransform* above = go->parent()->GetComponentInParent<RectTransform>())
            above->MarkBranchChanged();
}

void RectTransform::MarkBranchChanged() {
    // Stops at a marked element: the ones above it are marked already.
    for (GameObject* go = gameObject(); go; go = go->parent()) {
        RectTransform* rt = go->GetComponent<RectTransform>();
        // Objects without a RectTransform are passed over, so a plain object in between doesn't
        // cut the chain of marks.
        if (!rt) continue;
        if (rt->branchChanged_) return;
        rt->branchChanged_ = true;
    }
}

bool RectTransform::BranchNeedsLayout(const Rect& own) const {
    // An empty childrenPlacedIn_ differs from every rectangle, so a branch that was never placed
    // asks for layout.
    return branchChanged_ || childrenPlacedIn_ != own;
}

void RectTransform::BranchLaidOut(const Rect& own) {
    branchChanged_ = false;
    childrenPlacedIn_ = own;
}

void RectTransform::ApplyLayout() {
    // Pulling first turns an outside move into a new anchored position; pushing alone would
    // overwrite it.
    PullFromTransform();
    Push();
}

void RectTransform::ApplyLayout(const KnownParent& parent) {
    PullFromTransform(&parent);
    Push(&parent);
}

Vector2 RectTransform::anchoredPosition() const {
    PullFromTransform();
    return anchoredPosition_;
}

Vector3 RectTransform::anchoredPosition3D() const {
    PullFromTransform();
    return {anchoredPosition_.x, anchoredPosition_.y, z_};
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_);
}

// Changing anchors or pivot keeps the anchored position (the rectangle may move), as a
// designer expects when editing numbers; the Transform follows at once.
void RectTransform::SetAnchorMin(Vector2 v) {
    PullFromTransform();
    anchorMin_ = v;
    Push();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    PullFromTransform();
    anchorMax_ = v;
    Push();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    PullFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    Push();
}

void RectTransform::SetPivot(Vector2 v) {
    PullFromTransform();
    pivot_ = v;
    Push();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    PullFromTransform();
    sizeDelta_ = v;
    Push();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    PullFromTransform();
    anchoredPosition_ = v;
    Push();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    PullFromTransform();
    anchoredPosition_ = {v.x, v.y};
    z_ = v.z;
    Push();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    PullFromTransform();
    // The opposite corner is held still while size and position are solved again. With size 100,
    // pivot 0.5 and position 0 the offsets are -50 and 50; setting the minimum to -30 gives size
    // 80 and position 10.
    Vector2 offsetMaxNow = anchoredPosition_ + sizeDelta_ * (Vector2(1, 1) - pivot_);
    sizeDelta_ = offsetMaxNow - v;
    anchoredPosition_ = v + sizeDelta_ * pivot_;
    Push();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    PullFromTransform();
    Vector2 offsetMinNow = anchoredPosition_ - sizeDelta_ * pivot_;
    sizeDelta_ = v - offsetMinNow;
    anchoredPosition_ = offsetMinNow + sizeDelta_ * pivot_;
    Push();
}

void RectTransform::SetSize(Vector2 size) {
    PullFromTransform();
    Vector2 parentSize{0, 0};
    if (RectTransform* parent = drivenByCanvas_ ? nullptr : parentRect())
        parentSize = parent->rect().size();
    // Takes off the part the anchors already supply: for a width of 300 in a parent 400 wide with
    // anchors 0 to 1, the size delta becomes -100.
    sizeDelta_ = size - parentSize * (anchorMax_ - anchorMin_);
    Push();
}

void RectTransform::Stretch() {
    PullFromTransform();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    Push();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    if (!gameObject()) return corners;
    Matrix4 m = gameObject()->transform()->localToWorldMatrix();
    for (auto& c : corners)
        c = Vector3(m * Vector4(c, 1));
    return corners;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    if (!gameObject()) return false;
    // The point is brought into the element's own space, where rect() is expressed, instead of
    // rotating the rectangle.
    Matrix4 inverse = gameObject()->transform()->worldToLocalMatrix();
    // A screen canvas lives in the z = 0 plane of screen pixels; rotated elements are flat enough.
    Vector4 local = inverse * Vector4(screenPoint.x, screenPoint.y, 0, 1);
    return rect().Contains({local.x, local.y});
}

}  // namespace engine
