/*
 * Queues a ready-made failure for each request and hands it to the callback at the next
 * BeginFrame, so callers see the same delayed reply as with a working client.
 */
#include "engine/net/UnavailableHttpClient.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine::net {

std::unique_ptr<HttpClient> CreateHttpClient() {
    return std::make_unique<UnavailableHttpClient>();
}

HttpClient::RequestId UnavailableHttpClient::Send(HttpRequest request, Callback done) {
    if (!told_) {
        Debug::LogWarning("HTTP posting is not available in this build; requests fail");
        told_ = true;
    }
    HttpResult result;
    result.url = request.url;
    result.error = "HTTP is not available in this build";
    pending_.push_back({nextId_, std::move(result), std::move(done)});
    return nextId_++;
}

void UnavailableHttpClient::Cancel(RequestId id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

void UnavailableHttpClient::BeginFrame() {
    std::deque<Pending> due;
    // Swapping first means a request sent from a callback lands in the emptied queue and waits for
    // the next call.
    due.swap(pending_);
    for (Pending& p : due)
        if (p.done) p.done(p.result);
}

}  // namespace engine::net
