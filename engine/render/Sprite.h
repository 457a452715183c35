#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture with a pivot: what sprite renderers and UI images show.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Vector4 rect{0, 0, 0, 0};   // x, y, width, height in texture pixels, origin bottom left
    Vector2 pivot{0.5f, 0.5f};  // normalised within the rect
    float pixelsPerUnit = 100.0f;
    Vector4 border{0, 0, 0, 0};  // left, bottom, right, top in pixels, for nine-slicing
    std::string name;

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          float pixelsPerUnit = 100.0f) {
        auto sprite = std::make_shared<Sprite>();
        if (texture) {
            sprite->rect = {0, 0, float(texture->width()), float(texture->height())};
            sprite->name = texture->name;
        }
        sprite->texture = std::move(texture);
        sprite->pixelsPerUnit = pixelsPerUnit;
        return sprite;
    }
    // Size in world units.
    Vector2 size() const {
        float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
        return {rect.z / ppu, rect.w / ppu};
    }
    // Texture coordinates of the rect corners (bottom-left and top-right).
    Vector4 uvRect() const {
        if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
        float w = float(texture->width()), h = float(texture->height());
        return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
    }
};

}  // namespace engine
