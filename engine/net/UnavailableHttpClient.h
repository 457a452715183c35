#pragma once
#include <deque>

#include "engine/net/HttpClient.h"

namespace engine::net {

// The client of a build with no HTTP transport (the browser build): every request fails, in a
// later frame like a real one, and the first says why once in the log.
class UnavailableHttpClient : public HttpClient {
public:
    RequestId Send(HttpRequest request, Callback done) override;
    void Cancel(RequestId id) override;
    int inFlight() const override { return int(pending_.size()); }
    void BeginFrame() override;

private:
    struct Pending {
        RequestId id;
        HttpResult result;
        Callback done;
    };
    std::deque<Pending> pending_;
    RequestId nextId_ = 1;
    bool told_ = false;
};

}  // namespace engine::net
