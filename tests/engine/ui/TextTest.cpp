/*
 * Checks text from markup to glyphs, and the two controls that take input: a typed field and a
 * slider. The first tests parse tags, then lay labels out and look at glyph counts, font faces,
 * line breaks and the coloured quads of the overlay. The control tests build a box with its label
 * or fill, script taps and keys, and run a frame so that the input is handled before they read the
 * result. Input is queued first and has its effect only in the next frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "engine/core/Debug.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Utf8.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The code serves as the label's name and as its language, which decides the regional glyph forms.
struct Language {
    const char* code;
    const char* text;
};
// "Level completed" and the like, in the game's twelve languages.
const Language kLanguages[] = {
    {"en", "Level completed!"},       {"zh-Hans", "关卡完成！继续"},
    {"zh-Hant", "關卡完成！繼續"},    {"fr", "Niveau terminé ! Ça va"},
    {"de", "Level geschafft! Größe"}, {"it", "Livello completato! Però"},
    {"ja", "レベルクリア！続ける"},   {"ko", "레벨 완료! 계속"},
    {"pt", "Nível concluído! Ação"},  {"ru", "Уровень пройден! Ещё"},
    {"es", "¡Nivel completado! Año"}, {"sv", "Nivå klar! Försök igen"},
};

}  // namespace

TEST(RichText, TagsColourAndBreakButUnknownTagsStayAsTyped) {
    struct Case {
        const char* input;
        const char32_t* visible;
        // With -1 and -1 the range is empty, so no character may be tagged. In "Get red balls" the
        // word red takes 4, 5 and 6, giving [4, 7).
        int colouredFrom, colouredTo;  // [from, to) of the visible text carries the tag colour
    } cases[] = {
        {"Get <color=#FF0000>red</color> balls", U"Get red balls", 4, 7},
        {"a<br>b", U"a\nb", -1, -1},
        {"<color=#00DD00>ok</color>", U"ok", 0, 2},
        {"<color=#12345>bad</color>", U"<color=#12345>bad", -1, -1},
        {"x < y <b>bold</b>", U"x < y bold", -1, -1},
        {"<unknown>tag", U"<unknown>tag", -1, -1},
        {"never closed <color=blue>blue", U"never closed blue", 13, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // The tags are removed before the positions are counted. A colour with five digits stays
        // as typed, yet its closing tag still disappears; a tag that is not closed colours up to
        // the end of the text.
        auto styled = ParseRichText(c.input);
        std::u32string visible;
        for (const auto& s : styled)
            visible.push_back(s.codepoint);
        EXPECT_EQ(visible, std::u32string(c.visible));
        for (int i = 0; i < int(styled.size()); ++i)
            EXPECT_EQ(styled[std::size_t(i)].tagged, i >= c.colouredFrom && i < c.colouredTo) << i;
    }
    // Eight digits carry alpha in the last two: 0x80 is 128.
    EXPECT_EQ(ParseRichText("<color=#FF000080>x")[0].color, Color::FromRgba8(255, 0, 0, 128));
    EXPECT_EQ(ParseRichText("<br>", false).size(), 4u) << "plain labels keep tags as text";
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the \xff escape.
    EXPECT_EQ(utf8::Decode("a\xff"
                           "b"),
              std::u32string(U"a\uFFFDb"))
        << "broken UTF-8 never stops a label";
}

TEST_F(UiTest, EveryLanguageOfTheGameHasItsGlyphs) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.code);
        Text* label =
            ui::CreateText(root(), lang.code, ui::Placement::Centered({1000, 100}), lang.text, 40);
        // Set before the layout is asked for, since the same Chinese character is drawn from
        // different faces for different languages.
        label->language = lang.code;
        const TextLayoutResult& laid = label->layout(1);
        EXPECT_EQ(laid.missingGlyphs, 0);
        EXPECT_GE(laid.glyphs.size(), 6u);
        EXPECT_EQ(laid.lineCount, 1);
    }
    // Shared Chinese characters take the regional forms of the label's language.
    Font& font = *Font::Default();
    EXPECT_EQ(font.Resolve(U'続', HanScript::Japanese).face->family(), "Noto Sans CJK JP");
    EXPECT_EQ(font.Resolve(U'关', HanScript::Simplified).face->family(), "Noto Sans CJK SC");
    EXPECT_EQ(font.Resolve(U'계', HanScript::Korean).face->family(), "Noto Sans CJK KR");
    // A Latin letter keeps the Latin face even in a Japanese label, so mixed text does not switch
    // to the CJK font for its letters.
    EXPECT_EQ(font.Resolve(U'A', HanScript::Japanese).face->family(), "Noto Sans");
}

TEST_F(UiTest, AMissingGlyphDrawsABox) {
    Text* label =
        ui::CreateText(root(), "Odd", ui::Placement::Centered({400, 100}), "a\U0010FFFDb", 40);
    const TextLayoutResult& laid = label->layout(1);
    // U+10FFFD is a private use code point with no standard character, so the fonts are expected
    // to have no glyph for it. It still takes its place between a and b.
    EXPECT_EQ(laid.missingGlyphs, 1);
    ASSERT_EQ(laid.glyphs.size(), 3u);
    EXPECT_TRUE(laid.glyphs[1].missing);
    EXPECT_GT(laid.glyphs[1].max.x - laid.glyphs[1].min.x, 10) << "a box about half an em wide";
    // A font chain whose files are all missing still lays text out, in boxes.
    LogCapture log;
    // The only face in this chain points to a file that does not exist, so all three characters of
    // "HiH" are missing. H occurs twice but is reported once.
    Font none("None", {{"/nonexistent/font.ttf", "", std::nullopt}});
    auto result = LayoutText(none, ParseRichText("HiH"), {});
    EXPECT_EQ(result.missingGlyphs, 3);
    // Each missing character is named once (the browser build's packed fonts are checked by it).
    EXPECT_TRUE(log.Contains("Font \"None\": no face draws U+0048, shown as a box"));
    EXPECT_EQ(log.Count("no face draws U+0048"), 1);
}

TEST_F(UiTest, LabelsWrapAlignAndColourTheirWords) {
    Text* label = ui::CreateText(root(), "Msg", ui::Placement::Centered({300, 400}),
                                 "Tap to <color=#FF0000>shoot</color> the balls<br>Next", 40,
                                 Color(1, 1, 1, 0.5f), TextAnchor::UpperRight);
    const TextLayoutResult& laid = label->layout(1);
    EXPECT_EQ(laid.lineCount, 3) << "\"Tap to shoot\" / \"the balls\" / \"Next\"";
    float rightmost = 0, top = 0;
    for (const auto& g : laid.glyphs) {
        rightmost = std::max(rightmost, g.max.x);
        top = std::max(top, g.max.y);
    }
    // The label is 300 wide and 400 high, and glyph positions count from its bottom left. The
    // tolerances leave room for the blank space a font keeps around its letters.
    EXPECT_NEAR(rightmost, 300, 6) << "right aligned";
    EXPECT_NEAR(top, 400, 14) << "top aligned";

    const auto& quads = ui->BuildOverlay();
    int red = 0;
    for (const auto& q : quads) {
        // The label is white, so a quad with full red and no green can only come from the tag. The
        // word "shoot" gives five of them.
        if (q.color.r == 1 && q.color.g == 0) {
            ++red;
            EXPECT_FLOAT_EQ(q.color.a, 0.5f) << "a tag keeps the label's fade";
        }
    }
    EXPECT_EQ(red, 5);

    label->alignment = TextAnchor::LowerLeft;
    label->wrap = false;
    const TextLayoutResult& unwrapped = label->layout(1);
    // Without wrapping only the <br> breaks the text, and its first line is wider than the 300 of
    // the box.
    EXPECT_EQ(unwrapped.lineCount, 2);
    EXPECT_GT(label->preferredWidth(), 300);
}

TEST_F(UiTest, TypingIntoAFieldEndsWithOneEndEditEvent) {
    Image* box =
        ui::CreateImage(root(), "NameBox", ui::Placement::Centered({600, 100}), Color::White());
    Text* label = ui::CreateText(box->gameObject(), "Text", ui::Placement::Stretched(), "", 40,
                                 Color::Black());
    // The label covers the whole box; as a raycast target it would stand between the tap and the
    // field's own image.
    label->raycastTarget = false;
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = label;
    field->characterLimit = 8;
    std::vector<std::string> ended;
    field->onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });
    engine->RunFrame();

    Tap({540, 960});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(input->textInputActive());
    // The line break is dropped and does not count towards the limit. Of the nine letters left,
    // the first eight stay; ë and ü count as one each although they take two bytes in UTF-8.
    Input::Script().Type("Zoë\nMüller");
    engine->RunFrame();
    EXPECT_EQ(field->text(), "ZoëMülle") << "one line, eight characters at most";
    Input::Script().KeyDown(Key::Backspace);
    engine->RunFrame();
    EXPECT_EQ(label->text(), "ZoëMüll");
    Input::Script().KeyDown(Key::Return);
    engine->RunFrame();
    EXPECT_EQ(ended, (std::vector<std::string>{"ZoëMüll"}));
    EXPECT_FALSE(input->textInputActive());

    // A tap elsewhere ends an edit too; Escape puts the old text back.
    Tap({540, 960});
    Input::Script().Type("!");
    engine->RunFrame();
    // The box is 100 high around y = 960, so a tap at 300 lands well outside it.
    Tap({540, 300});
    EXPECT_EQ(ended.back(), "ZoëMüll!");
    Tap({540, 960});
    Input::Script().Type("xyz");
    engine->RunFrame();
    Input::Script().KeyDown(Key::Escape);
    engine->RunFrame();
    EXPECT_EQ(field->text(), "ZoëMüll!");
    // Return, the tap outside and Escape each ended one edit, so a cancelled edit reports its end
    // as well.
    EXPECT_EQ(ended.size(), 3u);
}

// Every character of a frame's text-input events is kept, however fast they came ("Kim" typed
// in one burst); a platform field's whole text (the browser's page input, CJK composition
// done there) replaces the field's, cleaned and cut the same way.
TEST_F(UiTest, AFieldKeepsEveryTypedCharacterAndTakesThePlatformFieldsText) {
    Image* box =
        ui::CreateImage(root(), "NameBox", ui::Placement::Centered({600, 100}), Color::White());
    Text* label = ui::CreateText(box->gameObject(), "Text", ui::Placement::Stretched(), "", 40,
                                 Color::Black());
    label->raycastTarget = false;
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = label;
    field->characterLimit = 6;
    engine->RunFrame();
    Tap({540, 960});
    ASSERT_TRUE(field->isFocused());
    // All three events wait in the same frame, so a field that kept only the latest would show
    // "m".
    Input::Script().Type("K").Type("i").Type("m");
    engine->RunFrame();
    EXPECT_EQ(field->text(), "Kim");
    // The rows cover plain text, CJK characters, a tab and control characters that must go, a text
    // cut to six characters, and an empty one that clears the field.
    struct Case {
        const char* whole;
        const char* shown;
    } cases[] = {{"Kimi", "Kimi"},
                 {"金美", "金美"},
                 {"Ki\tm\x01\x7f!", "Kim!"},
                 {"Kimberly Ann", "Kimber"},
                 {"", ""}};
    for (const Case& c : cases) {
        // The x typed in the same frame must not be added: the first row would otherwise show
        // "Kimix".
        Input::Script().Push(InputEvent::TextValueEvent(c.whole)).Type("x");
        engine->RunFrame();
        EXPECT_EQ(field->text(), c.shown) << "the platform's text stands for the frame's typing";
    }
}

TEST_F(UiTest, SliderShowsItsValueAsAFill) {
    Image* track =
        ui::CreateImage(root(), "Bar", ui::Placement::Centered({500, 40}), Color(0.2f, 0.2f, 0.2f));
    Image* fill =
        ui::CreateImage(track->gameObject(), "Fill", ui::Placement::Stretched(), Color(0, 1, 0));
    fill->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill->rectTransform();
    slider->maxValue = 5;
    slider->SetValue(2);
    // 2 of 5 is 0.4, and 0.4 of the 500 wide bar is a fill of 200.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    EXPECT_NEAR(fill->rectTransform()->rect().width, 200, 1e-3f);
    // A value above the maximum is held at the maximum, 5.
    slider->SetValue(99);
    EXPECT_EQ(slider->value(), 5);
    slider->maxValue = 0;
    slider->SetValue(1);
    EXPECT_EQ(slider->normalizedValue(), 0) << "an empty range never divides by zero";
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // Starts at -1, outside the slider's range, so the 7 below can only have come from the event.
    float reported = -1;
    slider->onValueChanged.Subscribe([&](float v) { reported = v; });
    // The bar starts at 540 - 250 = 290, so the tap is at x = 660. On a range of 10 that is 7.4,
    // which whole numbers turn into 7.
    Tap({540 - 250 + 0.74f * 500, 960});  // 74 % along the bar
    EXPECT_EQ(reported, 7);
}
