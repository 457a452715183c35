/*
 * Posts a plain form and reports the parsed JSON or the failure through callbacks. The sequence
 * begun in Start fills the request, waits on transfer_ and calls at most one callback before it
 * destroys the object.
 */
#include "game/net/ZavPostObjectNoChksum.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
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

    // A copy, because ParseReply writes its error text into it for FailAction.
    PostRequest request = transfer_.result();
    if (!request.succeeded()) {
        Fail(request);
    } else {
        const std::string text = TrimReply(request.body);
        if (ZavPostServer::debug())
            engine::Debug::Log("<color=#005500>ZavPOSTServer->Result from " + request.url +
                               "</color>: \n\n" + text + "\n");
        // Any valid JSON counts as success here, including arrays and objects with an error
        // member.
        if (std::optional<nlohmann::json> json = ParseReply(text, request.error)) {
            if (SuccessAction) SuccessAction(*json, request, form);
        } else if (FailAction) {
            // ParseReply has already logged the reply, so Fail is bypassed to avoid a second log
            // entry.
            FailAction(request, form);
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
