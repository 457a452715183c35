#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace game {

// A render material as the content describes it: the renderer builds its own material from this.
struct MaterialDescription {
    std::string name;
    std::string shader = "Standard";
    engine::Color color = engine::Color::White();
    engine::Color emission = engine::Color::Black();
    float smoothness = 0.5f;
};

// Materials are shared assets: every ball of a colour points at the same one.
using MaterialHandle = std::shared_ptr<const MaterialDescription>;

}  // namespace game
