#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineService.h"

namespace engine::net {

struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent as a POST
    // The whole transfer, connecting included, ends with a failure after this long.
    double timeoutSeconds = 10;
};

// A finished transfer: what the server answered, or why there is no answer.
struct HttpResult {
    std::string url;
    long status = 0;    // the HTTP status; 0 when no answer came
    std::string body;   // the reply text as received
    std::string error;  // empty when the transfer worked and the status is 2xx
    bool succeeded() const { return error.empty(); }
};

// HTTP as the game sees it: a request goes out at once, never blocks the frame, and its
// callback runs on the main thread during a later frame. Requests are independent and finish
// in any order.
class HttpClient : public EngineService {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResult&)>;

    // `done` runs exactly once unless the request is cancelled first.
    virtual RequestId Send(HttpRequest request, Callback done) = 0;
    // Drops a request in flight; its callback never runs. Unknown ids are ignored.
    virtual void Cancel(RequestId id) = 0;
    virtual int inFlight() const = 0;
};

// The build's client: libcurl on the desktop, one that reports itself unavailable in the browser.
std::unique_ptr<HttpClient> CreateHttpClient();

}  // namespace engine::net
