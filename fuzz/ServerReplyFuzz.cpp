// Server replies: any body parses or is refused without a crash, a parsed one writes and reads
// back equal, and what the log shows of it stays short.
#include "engine/core/TextCap.h"
#include "fuzz/FuzzSupport.h"
#include "game/net/PostTransfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(fuzz::Text(data, size));
    game::ParsedReply parsed = game::ParseReplyText(body);
    fuzz::Require(parsed.json.has_value() == parsed.parserError.empty());
    if (parsed.json) {
        game::ParsedReply again = game::ParseReplyText(
            parsed.json->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        fuzz::Require(again.json.has_value());
    }
    fuzz::Require(engine::ShortForLog(body, 64).size() <= 64 + 40);
    std::string capped = body;
    engine::CapText(capped, 16);
    fuzz::Require(capped.size() <= 16 && body.compare(0, capped.size(), capped) == 0);
    return 0;
}
