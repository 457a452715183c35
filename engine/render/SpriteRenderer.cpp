/*
 * Turns a sprite into a four-vertex quad and adds it to the frame plan. Collect builds the quad
 * anew on each call, so changes to sprite, colour or flips show without any dirty flag. BuildQuad
 * and LocalBounds derive the corners from the same size and pivot and must stay in step, or the
 * bounds would no longer match what is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// One material serves every sprite renderer that keeps the default, so an edit made through
// sharedMaterial() shows on all of them.
std::shared_ptr<Material> DefaultSpriteMaterial() {
    static std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Sprite");
        m->name = "Sprites-Default";
        m->cull = CullMode::Off;
        return m;
    }();
    return material;
}
}  // namespace

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(DefaultSpriteMaterial());
    shadowCastingMode = ShadowCastingMode::Off;
    receiveShadows = false;
}

GeometryDraw SpriteRenderer::BuildQuad() const {
    GeometryDraw out;
    if (!sprite) return out;
    Vector2 size = sprite->size();
    // The pivot is a fraction of the size and lands on the local origin. A 200x100 pixel sprite at
    // 100 pixels per unit measures 2x1; with pivot (0.5, 0.5) it spans (-1, -0.5) to (1, 0.5).
    Vector2 lo = -sprite->pivot * size;
    Vector2 hi = lo + size;
    Vector4 uv = sprite->uvRect();
    // Flipping swaps texture coordinates and leaves the corners alone, so an off-centre pivot and
    // the bounds do not move.
    float u0 = flipX ? uv.z : uv.x, u1 = flipX ? uv.x : uv.z;
    float v0 = flipY ? uv.w : uv.y, v1 = flipY ? uv.y : uv.w;
    Vector3 n(0, 0, -1);
    out.vertices = {{{lo.x, lo.y, 0}, n, {u0, v0}, color},
                    {{hi.x, lo.y, 0}, n, {u1, v0}, color},
                    {{hi.x, hi.y, 0}, n, {u1, v1}, color},
                    {{lo.x, hi.y, 0}, n, {u0, v1}, color}};
    // This order runs counter-clockwise when seen from -z, the side the normal points to.
    out.indices = {0, 3, 2, 0, 2, 1};
    return out;
}

Bounds SpriteRenderer::LocalBounds() const {
    if (!sprite) return Bounds();
    Vector2 size = sprite->size();
    Vector2 lo = -sprite->pivot * size;
    return Bounds::FromMinMax(Vector3(lo, 0), Vector3(lo + size, 0));
}

Bounds SpriteRenderer::bounds() const {
    return TransformBounds(LocalBounds(), transform()->localToWorldMatrix());
}

void SpriteRenderer::Collect(CollectContext& context) {
    if (!sprite) return;
    int index = context.AddGeometry(BuildQuad());
    // AddItem may append several items, one per material, or none. Remembering the old count lets
    // the loop set the texture on exactly the new ones.
    std::size_t first = context.plan->items.size();
    AddItem(context, nullptr, index, transform()->localToWorldMatrix(), LocalBounds());
    for (std::size_t i = first; i < context.plan->items.size(); ++i)
        context.plan->items[i].texture = sprite->texture.get();
}

}  // namespace engine
