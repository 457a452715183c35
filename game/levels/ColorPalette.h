#pragma once
#include <string>
#include <vector>

#include "game/levels/ColorManager.h"
#include "game/levels/ContentReport.h"

namespace game {

// The colour manager's authored values, as read from <content>/materials/materials.json:
//   {"flashMaterial": {material}, "dangerColor": [r, g, b, a],
//    "ballMaterials": [{"type": "Yellow", "material": {material}}, ...]}
// with a material {"name": "BallYellow", "shader": "Standard", "color": [r, g, b, a],
//                  "emission": [r, g, b], "smoothness": 0.5} (only "name" and "color" needed).
struct ColorPalette {
    MaterialHandle flashMaterial;
    engine::Color dangerColor = engine::Color(1, 0, 0, 0.5f);
    std::vector<ColorManager::BallMaterial> ballMaterials;

    // Puts these values into the colour manager's fields.
    void ApplyTo(ColorManager& manager) const;
};

// Reads the palette. A bad entry is left out with an error line; a colour that can be a ball's
// and has no material is an error too (its balls would be drawn without one).
ColorPalette LoadColorPalette(const std::string& path, ContentReport& report);

}  // namespace game
