#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A label: UTF-8 text in a font chain, laid out in its rectangle. Rich text tags colour parts
// of it (`<color=#RRGGBB>…</color>`) and break lines (`<br>`). A character no installed font
// has is drawn as a box.
class Text : public ComponentOf<Text, Graphic> {
public:
    Text() = default;

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // false lets lines run past the rectangle
    bool richText = true;
    float lineSpacing = 1;
    FontStyle fontStyle = FontStyle::Normal;
    std::string fontName;  // a registered font; the built-in font when empty or unknown
    // A language code ("ja", "zh-Hant"...) picking regional forms of CJK characters; empty
    // follows Font::defaultHanScript().
    std::string language;

    // The size the text needs, in canvas units, without wrapping (width) and at the current
    // width (height).
    float preferredWidth();
    float preferredHeight();
    // The last layout (pixels at the canvas scale it was made for).
    const TextLayoutResult& layout(float canvasScale = 1);
    std::shared_ptr<Font> font() const;

    void BuildQuads(const UiDrawContext& context, std::vector<OverlayQuad>& out) override;

private:
    std::string text_;
    // The last layout, kept while the text and its settings stay the same (a copy lays out anew).
    PerObject<std::string> laidText_;
    PerObject<TextSettings> laidSettings_;
    PerObject<std::string> laidFont_;
    PerObject<bool> laidValid_;
    PerObject<float, 1> laidScale_;
    PerObject<TextLayoutResult> layout_;
    PerObject<std::vector<StyledChar>> styled_;
};

}  // namespace engine
