#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"

namespace game {

// The finished request a posting callback is given: URL, status, reply text, error text.
using PostRequest = engine::net::HttpResult;

// The one HTTP request of a posting object, sent through the engine's HTTP client.
class PostTransfer {
public:
    PostTransfer() = default;
    // A copied posting object starts without a request.
    PostTransfer(const PostTransfer&) {}
    PostTransfer& operator=(const PostTransfer&) = delete;
    ~PostTransfer() { Cancel(); }

    void Start(engine::net::HttpRequest request);
    // A request that cannot be sent ends at once with this error.
    void FailWithoutSending(const std::string& url, const std::string& error);
    bool finished() const { return result_ && result_->has_value(); }
    const PostRequest& result() const { return **result_; }
    void Cancel();

private:
    std::shared_ptr<std::optional<PostRequest>> result_;
    engine::net::HttpClient::RequestId id_ = 0;
};

// The reply without leading and trailing white space.
std::string TrimReply(const std::string& text);
// Parses a reply as JSON; on failure writes "Could not parse json:" with the reply and the
// parser's message to the log and returns the error text for the failure callback.
std::optional<nlohmann::json> ParseReply(const std::string& text, std::string& error);

}  // namespace game
