#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/widgets/UiSprites.h"

// The painting helpers behind the game's drawn pictures: a colour per pixel centre, shapes from
// inside tests smoothed by coverage, and one cache per process.
namespace game::spritepaint {

std::string Key(const char* kind, std::initializer_list<float> values);
std::string Key(const char* kind, int w, int h, float r, const UiSprites::Style& s);
std::uint8_t Byte(float v);
// x right, y up, in pixels from the bottom left corner.
std::shared_ptr<engine::Sprite> Paint(int width, int height,
                                      const std::function<engine::Color(float, float)>& colourAt,
                                      const std::string& name);
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius);
engine::Color Mix(engine::Color a, engine::Color b, float t);
float Coverage(float x, float y, const std::function<bool(float, float)>& inside);
bool InsideTriangle(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);
float SegmentDistanceSquared(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b);
std::shared_ptr<engine::Sprite> Cached(
    const std::string& key, const std::function<std::shared_ptr<engine::Sprite>()>& make);

}  // namespace game::spritepaint
