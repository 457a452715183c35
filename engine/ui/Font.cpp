/*
 * Turns each character into a face and glyph by walking an ordered chain of faces and remembering
 * the answer. Resolve asks Load for one slot after another, and Load opens a slot's file at most
 * once, on first need. The folder list and the name registry are process-wide statics without
 * locks, while each font keeps its own slots and cache. A failed open is remembered too, so search
 * folders must be set before a font first looks for its faces.
 */
#include "engine/ui/Font.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/core/Debug.h"

namespace engine {

namespace {

std::vector<std::string>& Folders() {
    static std::vector<std::string> folders = {
        "/usr/share/fonts/truetype/noto", "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype",
        "/usr/share/fonts/opentype",
    };
    return folders;
}

std::map<std::string, std::shared_ptr<Font>>& Registry() {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    return fonts;
}

// A name with a slash is taken as a path. A bare name found in no folder comes back unchanged, so
// the later open reports it by that name. The error_code overload keeps an unreadable folder from
// throwing.
std::string FindFile(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (file.find('/') != std::string::npos) return file;
    for (const std::string& folder : Folders()) {
        fs::path candidate = fs::path(folder) / file;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return file;
}

// Chinese characters, kana, Hangul, CJK punctuation and full-width forms: drawn by the face of
// the label's region first.
bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// The four CJK entries name one collection file, so their faces can share a single mapping.
std::vector<Font::FaceSource> DefaultSources(FontStyle style) {
    bool bold = style == FontStyle::Bold;
    std::string cjk = bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
    return {
        {bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf", "", std::nullopt},
        {bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", "", std::nullopt},
        {cjk, "Noto Sans CJK SC", HanScript::Simplified},
        {cjk, "Noto Sans CJK TC", HanScript::Traditional},
        {cjk, "Noto Sans CJK JP", HanScript::Japanese},
        {cjk, "Noto Sans CJK KR", HanScript::Korean},
    };
}

}  // namespace

// Nothing is opened here; a slot stays untried until Load reaches it.
Font::Font(std::string name, std::vector<FaceSource> sources) : name_(std::move(name)) {
    for (auto& s : sources)
        slots_.push_back({std::move(s), nullptr, false});
}

std::shared_ptr<Font> Font::Default(FontStyle style) {
    static std::shared_ptr<Font> normal =
        std::make_shared<Font>("Default", DefaultSources(FontStyle::Normal));
    static std::shared_ptr<Font> bold =
        std::make_shared<Font>("Default Bold", DefaultSources(FontStyle::Bold));
    return style == FontStyle::Bold ? bold : normal;
}

// Bold falls back in steps: "Title" in bold tries "Title Bold", then "Title", then the built-in
// bold font.
std::shared_ptr<Font> Font::Named(const std::string& name, FontStyle style) {
    if (!name.empty()) {
        auto& fonts = Registry();
        auto it = fonts.find(style == FontStyle::Bold ? name + " Bold" : name);
        if (it == fonts.end()) it = fonts.find(name);
        if (it != fonts.end()) return it->second;
    }
    return Default(style);
}

void Font::Register(const std::string& name, std::shared_ptr<Font> font) {
    Registry()[name] = std::move(font);
}

void Font::SetSearchFolders(std::vector<std::string> folders) {
    Folders() = std::move(folders);
}

const std::vector<std::string>& Font::searchFolders() {
    return Folders();
}

// Japanese and Korean match by prefix, so "ja-JP" works, while the Traditional codes must match
// whole.
HanScript Font::HanScriptForLanguage(const std::string& code) {
    if (code.rfind("ja", 0) == 0) return HanScript::Japanese;
    if (code.rfind("ko", 0) == 0) return HanScript::Korean;
    if (code == "zh-Hant" || code == "zhHant" || code == "zh-TW" || code == "zh-HK")
        return HanScript::Traditional;
    return HanScript::Simplified;
}

const FontFace* Font::Load(Slot& slot) {
    if (!slot.tried) {
        // Set before opening, so a missing file is looked for and logged once per slot, not for
        // each character.
        slot.tried = true;
        slot.face = FontFace::Open(FindFile(slot.source.file), slot.source.family);
    }
    return slot.face.get();
}

const FontFace* Font::primary() {
    for (Slot& slot : slots_)
        if (const FontFace* face = Load(slot)) return face;
    return nullptr;
}

GlyphChoice Font::Resolve(char32_t codepoint, std::optional<HanScript> han) {
    HanScript script = han.value_or(defaultHan_);
    bool cjk = IsCjk(codepoint);
    // The low three bits hold the script for CJK characters, or 7 for others, which then share one
    // entry across scripts. U+4E00 in Japanese gives 0x27002; the letter A gives 0x20F for every
    // script.
    std::uint64_t key = (std::uint64_t(codepoint) << 3) | (cjk ? std::uint64_t(script) : 7);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    GlyphChoice choice;
    auto tryFace = [&](Slot& slot) {
        if (const FontFace* face = Load(slot)) {
            if (int glyph = face->FindGlyph(codepoint)) {
                choice = {face, glyph};
                return true;
            }
        }
        return false;
    };
    bool found = false;
    if (cjk) {
        // The regional face first, so a Japanese label gets Japanese forms of shared characters.
        for (Slot& slot : slots_)
            if (slot.source.han == script && (found = tryFace(slot))) break;
    }
    // The second pass skips the regional faces that already failed; a character outside CJK meets
    // every slot in chain order here.
    if (!found)
        for (Slot& slot : slots_)
            if (!(cjk && slot.source.han == script) && (found = tryFace(slot))) break;
    if (!found && codepoint > U' ') {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(codepoint));
        Debug::LogWarning("Font \"" + name_ + "\": no face draws " + code + ", shown as a box");
    }
    // Misses are cached as well, which limits the warning to once per key. The raw face pointers
    // stay valid because the slots own their faces and never replace them.
    cache_[key] = choice;
    return choice;
}

}  // namespace engine
