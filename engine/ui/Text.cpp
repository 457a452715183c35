/*
 * Lays out a label's text at the canvas scale and turns the glyphs into textured quads. Setting
 * the text only stores it; layout() does the work on demand and repeats it when an input differs
 * from the cached one. Measuring and drawing share that one cache, so asking for a size at scale 1
 * may replace the layout used for drawing.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetText(std::string text) {
    text_ = std::move(text);
}

std::shared_ptr<Font> Text::font() const {
    return Font::Named(fontName, fontStyle);
}

// The reference points at the cached result, which a later call with other inputs overwrites.
const TextLayoutResult& Text::layout(float canvasScale) {
    // Written as a negated comparison so that NaN is caught as well as zero and negatives.
    if (!(canvasScale > 0) || !std::isfinite(canvasScale)) canvasScale = 1;
    TextSettings settings;
    // Glyphs are laid out at their final size: font size 24 at scale 1.5 gives 36 pixels, and the
    // box grows by the same factor.
    settings.pixelSize = std::max(1, int(std::lround(float(fontSize) * canvasScale)));
    if (RectTransform* rt = rectTransform()) settings.box = rt->rect().size() * canvasScale;
    settings.wrap = wrap;
    settings.alignment = alignment;
    settings.lineSpacing = lineSpacing;
    if (!language.empty()) settings.han = Font::HanScriptForLanguage(language);
    std::string fontKey =
        fontName + (fontStyle == FontStyle::Bold ? "#b" : "#n") + (richText ? "r" : "p");

    bool same =
        laidValid_ && laidText_ == text_ && laidFont_ == fontKey &&
        laidSettings_.pixelSize == settings.pixelSize && laidSettings_.box == settings.box &&
        laidSettings_.wrap == settings.wrap && laidSettings_.alignment == settings.alignment &&
        laidSettings_.lineSpacing == settings.lineSpacing && laidSettings_.han == settings.han;
    if (!same) {
        styled_ = ParseRichText(text_, richText);
        layout_ = LayoutText(*font(), styled_, settings);
        laidText_ = text_;
        laidSettings_ = settings;
        laidFont_ = fontKey;
        laidScale_ = canvasScale;
        laidValid_ = true;
    }
    return layout_;
}

float Text::preferredWidth() {
    bool wrapWas = wrap;
    // Wrapping is switched off for the measurement so the box can't break the lines, then put
    // back.
    wrap = false;
    float width = layout(1).width;
    wrap = wrapWas;
    return width;
}

float Text::preferredHeight() {
    return layout(1).height;
}

void Text::BuildQuads(const UiDrawContext& context, std::vector<OverlayQuad>& out) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Color base = FinalColor(context);
    if (base.a <= 0) return;
    const TextLayoutResult& laid = layout(context.canvasScale);
    Vector2 origin = rt->rect().min();
    // Glyph positions are in scaled pixels; dividing by the layout's scale returns them to the
    // rectangle's units before MapCorners.
    float toLocal = 1.0f / laidScale_;
    for (const LaidGlyph& g : laid.glyphs) {
        OverlayQuad quad;
        MapCorners(context, origin + g.min * toLocal, origin + g.max * toLocal, quad);
        quad.uv[0] = {g.uvMin.x, g.uvMin.y};
        quad.uv[1] = {g.uvMax.x, g.uvMin.y};
        quad.uv[2] = {g.uvMax.x, g.uvMax.y};
        quad.uv[3] = {g.uvMin.x, g.uvMax.y};
        // A tag sets the colour; the label's alpha, tint and fades still apply.
        quad.color = g.tagged ? Color(g.color.r * tint().r, g.color.g * tint().g,
                                      g.color.b * tint().b, g.color.a * base.a)
                              : base;
        quad.texture = g.page;
        out.push_back(std::move(quad));
    }
}

}  // namespace engine
