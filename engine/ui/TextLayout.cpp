/*
 * Turns styled characters into positioned glyph rectangles in passes over one array: choose a face
 * and advance for each character, fold in kerning, cut the array into line ranges, then place each
 * line in the box. Kerning has to come before line breaking, since both wrapping and pen movement
 * sum the advances. Coordinates are pixels with y pointing up, so baselines step downwards from
 * the first line.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GlyphAtlas.h"

namespace engine {

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x00A0;
}

// Characters written without spaces between words: a line may break on either side of them.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation never starts a line.
bool NoBreakBefore(char32_t c) {
    static const char32_t closers[] = {
        U'、', U'。', U'，', U'．', U'！', U'？', U'）', U'」', U'』', U'】', U'〉', U'》', U'ー',
        U'…',  U'々', U'・', U'：', U'；', U'!',  U'?',  U'.',  U',',  U')',  U':',  U';'};
    return std::find(std::begin(closers), std::end(closers), c) != std::end(closers);
}

// One kept character; source points into the caller's text and supplies the colour at placement.
struct Shaped {
    char32_t cp;
    GlyphChoice glyph;
    float advance;
    const StyledChar* source;
};

}  // namespace

TextLayoutResult LayoutText(Font& font, const std::vector<StyledChar>& text,
                            const TextSettings& settings) {
    TextLayoutResult result;
    const int px = std::clamp(settings.pixelSize, 1, 512);
    GlyphAtlas& atlas = GlyphAtlas::Shared();

    const FontFace* primary = font.primary();
    // With no primary face the metrics come from the size alone: at 20 pixels, ascent 16, descent
    // -4 and, at spacing 1, a line height of 20.
    float ascent = primary ? primary->ascent() * primary->ScaleForSize(float(px)) : px * 0.8f;
    float descent = primary ? primary->descent() * primary->ScaleForSize(float(px)) : -px * 0.2f;
    float gap = primary ? primary->lineGap() * primary->ScaleForSize(float(px)) : 0;
    float lineHeight = std::round((ascent - descent + gap) * std::max(settings.lineSpacing, 0.0f));
    result.lineHeight = lineHeight;
    result.ascent = ascent;

    // Shape: a face and an advance for every character.
    std::vector<Shaped> shaped;
    shaped.reserve(text.size());
    for (const StyledChar& c : text) {
        char32_t cp = c.codepoint;
        // Dropping the carriage return makes a CR LF pair a single line break.
        if (cp == U'\r') continue;
        if (cp == U'\t') cp = U' ';
        if (cp < 0x20 && cp != U'\n') continue;
        Shaped s{cp, {}, 0, &c};
        if (cp != U'\n') {
            s.glyph = font.Resolve(cp, settings.han);
            if (s.glyph.face) {
                s.advance = s.glyph.face->AdvanceUnits(s.glyph.glyph) *
                            s.glyph.face->ScaleForSize(float(px));
            } else {
                const AtlasGlyph& box = atlas.Get(nullptr, 0, px);
                s.advance = float(box.width + 2 * box.left);
            }
        }
        shaped.push_back(s);
    }
    // Kerning folds into the advance of the first glyph of each pair.
    for (std::size_t i = 0; i + 1 < shaped.size(); ++i) {
        const Shaped& a = shaped[i];
        const Shaped& b = shaped[i + 1];
        if (a.glyph.face && a.glyph.face == b.glyph.face && !BreaksAnywhere(a.cp))
            shaped[i].advance += a.glyph.face->KernUnits(a.glyph.glyph, b.glyph.glyph) *
                                 a.glyph.face->ScaleForSize(float(px));
    }

    // Break into lines: [begin, end) ranges of `shaped`.
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    // -1 turns wrapping off, also for a box with no width, where every visible character would
    // otherwise overflow.
    const float wrapWidth = settings.wrap && settings.box.x > 0 ? settings.box.x : -1;
    auto widthOf = [&](std::size_t begin, std::size_t end) {
        while (end > begin && IsSpace(shaped[end - 1].cp))
            --end;  // trailing spaces hang
        float w = 0;
        for (std::size_t k = begin; k < end; ++k)
            w += shaped[k].advance;
        return w;
    };
    std::size_t lineStart = 0;
    std::ptrdiff_t lastBreak = -1;  // a line may end after this index
    float x = 0;
    for (std::size_t i = 0; i < shaped.size(); ++i) {
        const Shaped& s = shaped[i];
        if (s.cp == U'\n') {
            lines.push_back({lineStart, i, widthOf(lineStart, i)});
            lineStart = i + 1;
            lastBreak = -1;
            x = 0;
            continue;
        }
        // Starts a new line before a character that would overflow. Requiring i > lineStart keeps
        // at least one character on the line, even in a box narrower than a glyph. With advances
        // of 10 and a width of 50, "ab cdef" overflows at "e": the break after the space gives a
        // first line of width 20, and "cd" is carried over with x at 20.
        if (wrapWidth > 0 && x + s.advance > wrapWidth + 0.01f && i > lineStart && !IsSpace(s.cp)) {
            std::size_t end = i;
            // With no break opportunity on this line, the word itself is cut before i.
            if (lastBreak >= std::ptrdiff_t(lineStart)) end = std::size_t(lastBreak) + 1;
            lines.push_back({lineStart, end, widthOf(lineStart, end)});
            lineStart = end;
            while (lineStart < i && IsSpace(shaped[lineStart].cp))
                ++lineStart;
            lastBreak = -1;
            x = 0;
            for (std::size_t k = lineStart; k < i; ++k)
                x += shaped[k].advance;
        }
        x += s.advance;
        // No opportunity is recorded in front of closing punctuation: in 日本。 there is one after 日
        // but none after 本.
        bool nextBlocks = i + 1 < shaped.size() && NoBreakBefore(shaped[i + 1].cp);
        if (!nextBlocks && (IsSpace(s.cp) || BreaksAnywhere(s.cp) ||
                            (i + 1 < shaped.size() && BreaksAnywhere(shaped[i + 1].cp))))
            lastBreak = std::ptrdiff_t(i);
    }
    // The last range is pushed even when empty, so empty text still has one line and a final
    // newline adds another, which gives endPen a place.
    lines.push_back({lineStart, shaped.size(), widthOf(lineStart, shaped.size())});

    result.lineCount = int(lines.size());
    result.height = lineHeight * float(lines.size());
    for (const Line& line : lines)
        result.width = std::max(result.width, line.width);

    // Place the lines in the box.
    Vector2 align = AnchorFraction(settings.alignment);
    // align.y is 1 for top and 0 for bottom: a 40-high block in a 100-high box has its top at 100,
    // 70 or 40.
    float blockTop = settings.box.y - (settings.box.y - result.height) * (1.0f - align.y);
    float baseline = std::round(blockTop - ascent);
    for (const Line& line : lines) {
        float pen = std::round((settings.box.x - line.width) * align.x);
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Shaped& s = shaped[k];
            const AtlasGlyph& g = atlas.Get(s.glyph.face, s.glyph.glyph, px);
            if (!s.glyph.face) ++result.missingGlyphs;
            if (g.page && !IsSpace(s.cp)) {
                LaidGlyph laid;
                // Only the drawn position is rounded; pen keeps its fraction, so rounding errors
                // do not add up along the line.
                laid.min = {std::round(pen) + float(g.left), baseline + float(g.top - g.height)};
                laid.max = laid.min + Vector2(float(g.width), float(g.height));
                laid.uvMin = g.uvMin;
                laid.uvMax = g.uvMax;
                laid.page = g.page;
                laid.color = s.source->color;
                laid.tagged = s.source->tagged;
                laid.missing = !s.glyph.face;
                result.glyphs.push_back(std::move(laid));
            }
            pen += s.advance;
        }
        // Overwritten for each line, so the end of the last one remains, trailing spaces included.
        result.endPen = {pen, baseline};
        baseline -= lineHeight;
    }
    return result;
}

}  // namespace engine
