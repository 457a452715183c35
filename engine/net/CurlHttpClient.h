#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine::net {

// libcurl's multi interface, advanced once per frame at the start of the frame; transfers
// that finished are handed to their callbacks there, never in the frame that sent them.
// Only http and https URLs are fetched, redirects are not followed, and a reply larger than
// `maxReplyBytes` ends the transfer with a failure.
class CurlHttpClient : public HttpClient {
public:
    static constexpr std::size_t maxReplyBytes = 4 * 1024 * 1024;

    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId Send(HttpRequest request, Callback done) override;
    void Cancel(RequestId id) override;
    int inFlight() const override { return static_cast<int>(transfers_.size()); }

    void BeginFrame() override;
    void OnQuit() override;

private:
    struct Transfer;
    void Poll();
    void Finish(Transfer& transfer, int curlCode);
    void Deliver();
    void Drop(Transfer& transfer);

    void* multi_ = nullptr;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    RequestId nextId_ = 1;
};

}  // namespace engine::net
