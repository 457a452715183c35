#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "game/net/PostTransfer.h"
#include "game/net/WWWFormWithChecksum.h"

namespace game {

// Runs one checksummed request from its first frame and destroys its object once the answer
// (or the failure) has been handed on. A reply whose "error" member is -1000, a reply that is
// not a JSON object and every transport or HTTP failure go to FailAction.
class ZavPostObject : public engine::ComponentOf<ZavPostObject> {
public:
    using SuccessCallback =
        std::function<void(const nlohmann::json&, const PostRequest&, WWWFormWithChecksum&)>;
    using FailCallback = std::function<void(const PostRequest&, WWWFormWithChecksum&)>;
    static constexpr int kRejectedErrorCode = -1000;

    std::string url;
    WWWFormWithChecksum form;
    SuccessCallback SuccessAction;
    FailCallback FailAction;

    void Start() override;

private:
    engine::Sequence Post_CR();
    void HandleReply(PostRequest request, ParsedReply parsed);
    void Fail(const PostRequest& request);

    engine::PerObject<PostTransfer> transfer_;  // a copy starts without a request
};

}  // namespace game
