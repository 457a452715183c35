/*
 * Draws each glyph once per face, glyph index and pixel size, and keeps it in texture pages for
 * reuse. Get looks in the cache first; on a miss it rasterizes the glyph, or makes a box for a
 * null face, and hands the coverage to Pack. Pack fills the last page in shelves, left to right
 * and then on to the next rows, and opens a new page when the shelves run out.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/ui/FontFace.h"

namespace engine {

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

// For pixelSize 32 this gives a hollow box 16 wide and 22 high with a 2 pixel border. The minimums
// keep a hole in the middle at tiny sizes.
std::vector<std::uint8_t> GlyphAtlas::MissingGlyphBox(int pixelSize, int& width, int& height) {
    width = std::max(3, pixelSize * 5 / 10);
    height = std::max(4, pixelSize * 7 / 10);
    int line = std::max(1, pixelSize / 16);
    std::vector<std::uint8_t> coverage(std::size_t(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < line || y < line || x >= width - line || y >= height - line)
                coverage[std::size_t(y) * width + x] = 255;
    return coverage;
}

const AtlasGlyph& GlyphAtlas::Get(const FontFace* face, int glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Face id from bit 44 up, glyph index in 24 bits, size in the low 20. The clamp above keeps
    // the size within its field.
    std::uint64_t key = (std::uint64_t(face ? face->id() : 0) << 44) |
                        (std::uint64_t(std::uint32_t(glyph) & 0xFFFFFF) << 20) |
                        std::uint64_t(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    AtlasGlyph entry;
    if (!face) {
        int w = 0, h = 0;
        auto box = MissingGlyphBox(pixelSize, w, h);
        entry = Pack(w, h, box);
        entry.left = std::max(1, pixelSize / 12);
        entry.top = h;
    } else {
        GlyphBitmap bitmap = face->Rasterize(glyph, face->ScaleForSize(float(pixelSize)));
        if (bitmap.width > 0 && bitmap.height > 0)
            entry = Pack(bitmap.width, bitmap.height, bitmap.coverage);
        entry.left = bitmap.xoff;
        // The bitmap offset counts down from the baseline and `top` counts up, so -20 becomes 20.
        entry.top = -bitmap.yoff;
    }
    // References to unordered_map elements survive rehashing, so the returned glyph stays valid as
    // more are added.
    return glyphs_.emplace(key, std::move(entry)).first->second;
}

AtlasGlyph GlyphAtlas::Pack(int width, int height, const std::vector<std::uint8_t>& coverage) {
    AtlasGlyph out;
    constexpr int pad = 1;
    if (width + 2 * pad > kPageSize || height + 2 * pad > kPageSize) {
        Debug::LogWarning("GlyphAtlas: a glyph of " + std::to_string(width) + "x" +
                          std::to_string(height) + " pixels does not fit a page; not drawn");
        return out;
    }
    // The next shelf starts below the tallest glyph of this one: after a 20 pixel glyph at row 1,
    // shelfHeight_ is 21 and the new shelf begins at row 22, leaving one empty row between them.
    if (pages_.empty() || shelfX_ + width + pad > kPageSize) {
        shelfX_ = pad;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + height + pad > kPageSize) {
        auto page = std::make_shared<Texture>(kPageSize, kPageSize, Color(1, 1, 1, 0));
        page->name = "glyph atlas " + std::to_string(pages_.size());
        pages_.push_back(std::move(page));
        shelfX_ = shelfY_ = pad;
        shelfHeight_ = 0;
    }
    Texture& page = *pages_.back();
    auto& pixels = page.mutablePixels();
    // Rows are stored top first; the glyph's top row goes to the highest stored row of its box.
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = &pixels[(std::size_t(shelfY_ + y) * kPageSize + shelfX_) * 4];
        // Only alpha is written; the page was filled with white.
        for (int x = 0; x < width; ++x)
            row[x * 4 + 3] = coverage[std::size_t(y) * width + x];
    }
    page.MarkRowsChanged(shelfY_, height);
    out.page = pages_.back();
    out.width = width;
    out.height = height;
    // Texture v = 0 is the bottom stored row: stored row r sits at v = 1 - r / size.
    out.uvMin = {float(shelfX_) / kPageSize, 1.0f - float(shelfY_ + height) / kPageSize};
    out.uvMax = {float(shelfX_ + width) / kPageSize, 1.0f - float(shelfY_) / kPageSize};
    shelfX_ += width + pad;
    shelfHeight_ = std::max(shelfHeight_, height + pad);
    return out;
}

}  // namespace engine
