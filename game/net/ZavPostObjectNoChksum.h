#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/net/WWWForm.h"
#include "game/net/PostTransfer.h"

namespace game {

// Runs one plain request (no checksum, no "error" check) and destroys its object once the
// answer or the failure has been handed on; a reply that is not JSON goes to FailAction.
class ZavPostObjectNoChksum : public engine::ComponentOf<ZavPostObjectNoChksum> {
public:
    using SuccessCallback =
        std::function<void(const nlohmann::json&, const PostRequest&, engine::net::WWWForm&)>;
    using FailCallback = std::function<void(const PostRequest&, engine::net::WWWForm&)>;

    std::string url;
    engine::net::WWWForm form;
    SuccessCallback SuccessAction;
    FailCallback FailAction;

    void Start() override;

private:
    engine::Sequence Post_CR();
    void Fail(const PostRequest& request);

    engine::PerObject<PostTransfer> transfer_;  // a copy starts without a request
};

}  // namespace game
