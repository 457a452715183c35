/*
 * Holds one HTTP request at a time and turns reply text into JSON. The client's callback puts the
 * answer in a shared box, which the owner polls through `finished()` before it reads `result()`.
 * An error found before sending fills the same box, so callers handle both outcomes alike. The
 * parsing functions keep no state, which lets them run on a worker thread.
 */
#include "game/net/PostTransfer.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TextCap.h"
#include "engine/platform/JsonFile.h"

#include <algorithm>

namespace game {

void PostTransfer::Start(engine::net::HttpRequest request) {
    Cancel();
    auto* client = engine::Engine::Find<engine::net::HttpClient>();
    if (!client) {
        FailWithoutSending(request.url, "the engine has no HTTP client");
        return;
    }
    result_ = std::make_shared<std::optional<PostRequest>>();
    // The callback shares the box and does not touch `this`, so it can outlive this object, and an
    // answer to an earlier request lands in that request's own box.
    auto box = result_;
    id_ = client->Send(std::move(request), [box](const PostRequest& r) { *box = r; });
}

void PostTransfer::FailWithoutSending(const std::string& url, const std::string& error) {
    Cancel();
    PostRequest r;
    r.url = url;
    r.error = error;
    result_ = std::make_shared<std::optional<PostRequest>>(std::move(r));
}

void PostTransfer::Cancel() {
    // A finished request needs no cancelling. `result_` is left alone, so an answer that has
    // arrived stays readable.
    if (id_ != 0 && !finished())
        if (auto* client = engine::Engine::Find<engine::net::HttpClient>()) client->Cancel(id_);
    id_ = 0;
}

std::string TrimReply(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    // For " {}\n" the first kept character is at 1 and the last at 2, so 2 - 1 + 1 = 2 characters
    // remain.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

ParsedReply ParseReplyText(std::string body) {
    ParsedReply parsed;
    parsed.text = TrimReply(body);
    // The transport already refuses replies over its size limit; depth is checked here.
    engine::JsonLimits limits;
    // Raised to the text's own size when that is larger, so the parser does not refuse a reply for
    // its length.
    limits.maxBytes = std::max(limits.maxBytes, parsed.text.size());
    parsed.json = engine::ParseJson(parsed.text, parsed.parserError, limits);
    return parsed;
}

std::future<ParsedReply> ParseReplyAsync(std::string body) {
    // The task owns the text, so the caller's string may go. A future from std::async waits for
    // its task when destroyed, so dropping it early blocks until the parse ends.
    return std::async(std::launch::async, [body = std::move(body)]() mutable {
        return ParseReplyText(std::move(body));
    });
}

void LogUnparsedReply(const std::string& text, const std::string& why) {
    engine::Debug::LogError("Could not parse json:" + engine::ShortForLog(text) + " err:" + why);
}

std::optional<nlohmann::json> ParseReply(const std::string& text, std::string& error) {
    ParsedReply parsed = ParseReplyText(text);
    if (parsed.json) return std::move(parsed.json);
    LogUnparsedReply(parsed.text, parsed.parserError);
    error = "the reply is not JSON";
    return std::nullopt;
}

}  // namespace game
