#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct GlyphBitmap {
    int width = 0, height = 0;
    int xoff = 0, yoff = 0;  // top-left corner from the pen, in pixels, y down
    std::vector<std::uint8_t> coverage;
};

// One TrueType or OpenType face, read from a font file (or one face of a collection), through
// stb_truetype. Files are mapped, not read, so the big CJK collections cost little until used.
class FontFace {
public:
    // Opens the face of `path` whose family name is `family` (any face when empty); null and a
    // log line when the file is missing, unreadable or has no such face.
    static std::shared_ptr<FontFace> Open(const std::string& path, const std::string& family = {});
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // 0 when the face has no glyph for the codepoint.
    int FindGlyph(char32_t codepoint) const;
    // Font units to pixels for a font size (the em square) in pixels.
    float ScaleForSize(float pixelSize) const;
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int lineGap() const { return lineGap_; }
    int AdvanceUnits(int glyph) const;
    int KernUnits(int glyph1, int glyph2) const;
    GlyphBitmap Rasterize(int glyph, float scale) const;

    const std::string& family() const { return family_; }
    const std::string& path() const { return path_; }
    std::uint32_t id() const { return id_; }

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string family_;
    std::string path_;
    std::uint32_t id_ = 0;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    bool hasKerning_ = false;
};

}  // namespace engine
