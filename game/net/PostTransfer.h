#pragma once
#include <future>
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
    PostTransfer(const PostTransfer&) = delete;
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

// A reply trimmed and parsed: the JSON, or the parser's message.
struct ParsedReply {
    std::string text;  // the trimmed reply
    std::optional<nlohmann::json> json;
    std::string parserError;  // why it is not JSON (empty when it is)
};
// Trims and parses `body` (JSON nested at most 64 deep). No log: it runs off the main thread.
ParsedReply ParseReplyText(std::string body);
// The same on a worker thread: a reply of megabytes would cost a frame its whole budget.
std::future<ParsedReply> ParseReplyAsync(std::string body);
// Writes "Could not parse json:" with the start of the reply and the reason to the log.
void LogUnparsedReply(const std::string& text, const std::string& why);
// Parses a reply as JSON; on failure logs as above and returns the error text for the failure
// callback.
std::optional<nlohmann::json> ParseReply(const std::string& text, std::string& error);

}  // namespace game
