#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/FontFace.h"

namespace engine {

enum class FontStyle { Normal, Bold };
// The regional forms of Chinese characters: one codepoint is drawn differently in each.
enum class HanScript { Simplified, Traditional, Japanese, Korean };

// Which face of a font draws a character; a null face means none has it (a box is drawn).
struct GlyphChoice {
    const FontFace* face = nullptr;
    int glyph = 0;
};

// A label's font: an ordered chain of faces, tried one after another for each character, so
// one label can mix Latin, Cyrillic, Chinese, Japanese and Korean. Faces load on first need:
// a Latin-only game never maps the CJK collection.
class Font {
public:
    struct FaceSource {
        std::string file;              // a path, or a file name looked up in the font folders
        std::string family;            // the face within a collection ("" = the first)
        std::optional<HanScript> han;  // a CJK face and the regional forms it draws
    };

    Font(std::string name, std::vector<FaceSource> sources);

    // The game's built-in fonts: Noto Sans, DejaVu Sans, then Noto Sans CJK (SC, TC, JP, KR).
    static std::shared_ptr<Font> Default(FontStyle style = FontStyle::Normal);
    // A font registered under `name`; the default for an unknown or empty name (so a label
    // authored with the engine's "Arial.ttf" gets the built-in font).
    static std::shared_ptr<Font> Named(const std::string& name,
                                       FontStyle style = FontStyle::Normal);
    static void Register(const std::string& name, std::shared_ptr<Font> font);
    // Folders searched for bare file names, in order (the Debian font folders by default).
    static void SetSearchFolders(std::vector<std::string> folders);
    static const std::vector<std::string>& searchFolders();
    // The regional forms used when a label does not ask for its own (follows the language).
    static void SetDefaultHanScript(HanScript script) { defaultHan_ = script; }
    static HanScript defaultHanScript() { return defaultHan_; }
    // "ja" -> Japanese, "ko" -> Korean, "zh-Hant" -> Traditional, others -> Simplified.
    static HanScript HanScriptForLanguage(const std::string& code);

    GlyphChoice Resolve(char32_t codepoint, std::optional<HanScript> han = std::nullopt);
    // The first face that loads: it gives the line metrics of every label in this font.
    const FontFace* primary();
    const std::string& name() const { return name_; }
    bool anyFaceAvailable() { return primary() != nullptr; }

private:
    struct Slot {
        FaceSource source;
        std::shared_ptr<FontFace> face;
        bool tried = false;
    };
    const FontFace* Load(Slot& slot);
    std::string name_;
    std::vector<Slot> slots_;
    std::unordered_map<std::uint64_t, GlyphChoice> cache_;
    static inline HanScript defaultHan_ = HanScript::Simplified;
};

}  // namespace engine
