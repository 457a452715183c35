#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct TextSettings {
    int pixelSize = 14;
    Vector2 box{0, 0};  // the label's rectangle in pixels
    bool wrap = true;   // break lines at the box's width
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    std::optional<HanScript> han;
};

// One drawn glyph, in pixels from the box's bottom-left corner.
struct LaidGlyph {
    Vector2 min, max;
    Vector2 uvMin, uvMax;
    std::shared_ptr<Texture> page;
    Color color;
    bool tagged = false;
    bool missing = false;  // drawn as a box: no font has this character
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    float width = 0;   // the widest line
    float height = 0;  // all lines
    int lineCount = 0;
    int missingGlyphs = 0;
    Vector2 endPen{0, 0};  // where the next character would go (a text field's caret)
    float lineHeight = 0;
    float ascent = 0;
};

// Lays a label out: picks a face for every character (a box when none has it), breaks lines
// at spaces and between Chinese or Japanese characters, and aligns lines in the box.
TextLayoutResult LayoutText(Font& font, const std::vector<StyledChar>& text,
                            const TextSettings& settings);

}  // namespace engine
