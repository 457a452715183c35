/*
 * Carries a checksummed post from sending to callback in one coroutine. It sends the form, waits
 * frame by frame for the transfer, has a worker thread parse the reply and then picks the success
 * or the failure callback. A missing secret takes the same route as a failed transfer, so the
 * caller still hears of it. The callbacks get the form by reference and run before the object is
 * destroyed, so whatever they want to keep must be copied.
 */
#include "game/net/ZavPostObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TextCap.h"

#include <chrono>
#include "game/net/ZavPostServer.h"

namespace game {
namespace {

// Why the reply's "error" member cannot be read as a number (empty: it can, or there is none).
std::string UnreadableErrorMember(const nlohmann::json& reply) {
    // Run before the code is read as a number, because get<long long>() throws on a string.
    // {"error": "x"} and {"error": 1.5} give a reason; {"error": 5} and {} pass.
    if (!reply.is_object()) return "the reply is not a JSON object";
    auto error = reply.find("error");
    if (error != reply.end() && !error->is_number_integer())
        return "the reply's \"error\" member is not an integer";
    return {};
}

}  // namespace

void ZavPostObject::Start() {
    StartSequence("Post_CR", Post_CR());
}

engine::Sequence ZavPostObject::Post_CR() {
    if (ZavPostServer::debug())
        engine::Debug::Log("<color=#3355DD>ZavPOSTServer->Post: " + url + "</color>\n\n");
    const std::string secret = ZavPostServer::Secret();
    if (secret.empty()) {
        // This marks the transfer finished at once, so the wait below ends and the error reaches
        // Fail.
        transfer_.FailWithoutSending(url, std::string("no checksum secret is set (") +
                                              ZavPostServer::kSecretVariable +
                                              "), so nothing was posted");
    } else {
        engine::net::HttpRequest request;
        request.url = url;
        for (const auto& header : form.GetHeaders())
            request.headers.push_back(header);
        request.body = form.GetData();
        request.timeoutSeconds = ZavPostServer::timeoutSeconds;
        transfer_.Start(std::move(request));
    }
    co_await engine::WaitUntil([this] { return transfer_.finished(); });

    const PostRequest& request = transfer_.result();
    if (request.succeeded()) {
        std::future<ParsedReply> parsing = ParseReplyAsync(request.body);
        // A wait of zero seconds just asks whether the parse is done, so the main thread is not
        // held up. The future lives in the coroutine's frame, which keeps the captured reference
        // valid between frames.
        co_await engine::WaitUntil([&parsing] {
            return parsing.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        HandleReply(transfer_.result(), parsing.get());
    } else {
        Fail(request);
    }
    engine::Destroy(gameObject());
}

// Takes its own copy of the request because the error text is filled in here for replies that
// arrived well but cannot be used.
void ZavPostObject::HandleReply(PostRequest request, ParsedReply parsed) {
    const std::string& text = parsed.text;
    if (ZavPostServer::debug())
        engine::Debug::Log("<color=#00DD00>ZavPOSTServer->Result from " + request.url +
                           form.GetDebugURL() + "</color>: \n\n" + engine::ShortForLog(text) +
                           "\n");
    std::optional<nlohmann::json> json = std::move(parsed.json);
    if (!json) {
        LogUnparsedReply(text, parsed.parserError);
        request.error = "the reply is not JSON";
    } else if (std::string why = UnreadableErrorMember(*json); !why.empty()) {
        LogUnparsedReply(text, why);
        request.error = why;
        // Emptied so that a wrong shape ends in the same branch as text that is not JSON.
        json.reset();
    }
    if (!json) {
        // The reason is already in the log, so the callback is run directly; Fail would log a
        // second error.
        if (FailAction) FailAction(request, form);
        return;
    }
    // Just -1000 counts as a rejection. Another integer, such as 5, goes on to SuccessAction,
    // which has to look at it itself.
    if (json->contains("error") && (*json)["error"].get<long long>() == kRejectedErrorCode) {
        request.error = "the server answered error " + std::to_string(kRejectedErrorCode);
        Fail(request);
        return;
    }
    if (SuccessAction) SuccessAction(*json, request, form);
}

void ZavPostObject::Fail(const PostRequest& request) {
    // The form's fields are shown only in development builds.
    engine::Debug::LogError("<color=#DD0000>ZavPOSTServer->Post: " + url + "</color>" +
                            (ZavPostServer::debug() ? form.GetDebugURL() : std::string()) +
                            "\nFailed with error:" + request.error);
    if (FailAction) FailAction(request, form);
}

}  // namespace game
