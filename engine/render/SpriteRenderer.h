#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A sprite on a quad in the object's local xy plane, tinted by `color`. Without a material
// it draws with a shared sprite material (alpha-blended, both faces).
class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
public:
    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other) = default;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    GeometryDraw BuildQuad() const;  // in local space
    Bounds bounds() const override;
    void Collect(CollectContext& context) override;

private:
    Bounds LocalBounds() const;
};

}  // namespace engine
