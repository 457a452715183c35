#include "engine/core/TextCap.h"

#include "engine/core/Debug.h"

namespace engine {

namespace {
// The largest cut at or below `maxBytes` that does not split a UTF-8 character.
std::size_t CutPoint(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    std::size_t cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the character that is split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80 && maxBytes - cut < 3)
        --cut;
    return cut;
}
}  // namespace

bool CapText(std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return false;
    text.resize(CutPoint(text, maxBytes));
    return true;
}

bool CapTextLogged(std::string& text, std::size_t maxBytes, const std::string& what) {
    const std::size_t length = text.size();
    if (!CapText(text, maxBytes)) return false;
    Debug::LogWarning(what + ": a text of " + std::to_string(length) + " bytes, cut to " +
                      std::to_string(text.size()));
    return true;
}

std::string ShortForLog(std::string_view text, std::size_t prefixBytes) {
    if (text.size() <= prefixBytes) return std::string(text);
    return std::string(text.substr(0, CutPoint(text, prefixBytes))) + "... (" +
           std::to_string(text.size()) + " bytes in all)";
}

}  // namespace engine
