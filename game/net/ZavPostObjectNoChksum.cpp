/*
 * Sends a plain form and reports the reply, all in one coroutine started by `Start`. It waits for
 * the transfer, then for a worker thread to parse the text, and hands the JSON or an error to one
 * of the callbacks. The URL, form and callbacks must be in place before `Start` runs. The object
 * destroys itself at the end on both paths.
 */
#include "game/net/ZavPostObjectNoChksum.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TextCap.h"

#include <chrono>
#include "game/net/ZavPostServer.h"

namespace game {

void ZavPostObjectNoChksum::Start() {
    StartSequence("Post_CR", Post_CR());
}

engine::Sequence ZavPostObjectNoChksum::Post_CR() {
    if (ZavPostServer::debug())
        engine::Debug::Log("<color=#000055>ZavPOSTServer->Post: " + url + "</color>\n\n");
    engine::net::HttpRequest send;
    send.url = url;
    send.headers.emplace_back("Content-Type", form.contentType());
    send.body = form.data();
    send.timeoutSeconds = ZavPostServer::timeoutSeconds;
    transfer_.Start(std::move(send));
    co_await engine::WaitUntil([this] { return transfer_.finished(); });

    // A copy, since the error text may be replaced below when the reply is not JSON.
    PostRequest request = transfer_.result();
    if (!request.succeeded()) {
        Fail(request);
    } else {
        std::future<ParsedReply> parsing = ParseReplyAsync(request.body);
        // Polled with a zero wait once a frame, so a long parse does not stall the main thread.
        co_await engine::WaitUntil([&parsing] {
            return parsing.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        ParsedReply parsed = parsing.get();
        if (ZavPostServer::debug())
            engine::Debug::Log("<color=#005500>ZavPOSTServer->Result from " + request.url +
                               "</color>: \n\n" + engine::ShortForLog(parsed.text) + "\n");
        // Any valid JSON counts as success, be it an array, a bare number or an object with an
        // "error" member.
        if (parsed.json) {
            if (SuccessAction) SuccessAction(*parsed.json, request, form);
        } else {
            LogUnparsedReply(parsed.text, parsed.parserError);
            request.error = "the reply is not JSON";
            // Called directly, as the unparsed reply has just been logged and Fail would log
            // again.
            if (FailAction) FailAction(request, form);
        }
    }
    engine::Destroy(gameObject());
}

void ZavPostObjectNoChksum::Fail(const PostRequest& request) {
    engine::Debug::LogError("<color=#770000>ZavPOSTServer->Post: " + url +
                            "</color>\nFailed with error:" + request.error);
    if (FailAction) FailAction(request, form);
}

}  // namespace game
