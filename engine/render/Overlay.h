#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// One screen-space quad of the 2D overlay (the UI), drawn after the 3D scene, alpha-blended,
// in the order submitted. Corners are in screen pixels with the origin at the bottom left,
// in the order bottom-left, bottom-right, top-right, top-left. Texture coordinates have v = 0 at
// the bottom of the picture, so the default uv shows a texture upright.
struct OverlayQuad {
    Vector2 corners[4];
    Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Color color = Color::White();
    std::shared_ptr<Texture> texture;  // null draws as white
};

// One overlay draw takes the quads of a run on up to this many textures (a missing or empty
// texture draws as white): a frame's overlay is as many draws as its runs.
inline constexpr int kOverlayTexturesPerDraw = 8;

// The UI hands its quads for one frame to RenderService::SubmitOverlay(std::vector<OverlayQuad>);
// the list is drawn once, after the scene, and then cleared.

}  // namespace engine
