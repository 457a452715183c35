#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class FontFace;

// A glyph's picture in the atlas and where it sits relative to the pen (pixels, y up).
struct AtlasGlyph {
    std::shared_ptr<Texture> page;  // null for a glyph with no ink (a space)
    Vector2 uvMin{0, 0}, uvMax{0, 0};
    int width = 0, height = 0;
    int left = 0;  // from the pen to the picture's left edge
    int top = 0;   // from the baseline up to the picture's top edge
};

// Rendered glyphs of every face and size, packed into shared RGBA pages (white, coverage in
// alpha) that the renderer uploads when they change. Glyphs stay until the process ends.
class GlyphAtlas {
public:
    static GlyphAtlas& Shared();
    static constexpr int kPageSize = 1024;

    // A glyph of `face` at `pixelSize`; a null face gives the box drawn for a missing glyph.
    const AtlasGlyph& Get(const FontFace* face, int glyph, int pixelSize);
    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    AtlasGlyph Pack(int width, int height, const std::vector<std::uint8_t>& coverage);
    static std::vector<std::uint8_t> MissingGlyphBox(int pixelSize, int& width, int& height);

    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::vector<std::shared_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
