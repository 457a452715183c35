/*
 * Runs HTTP POST transfers on one libcurl multi handle without blocking the caller. Send builds an
 * easy handle and stores its Transfer in a map keyed by request id. BeginFrame then lets curl do
 * what work it can, turns completed messages into an HttpResult, and calls back for those sent in
 * an earlier frame. Curl writes into the stored Transfer through raw pointers, so Drop must detach
 * the handle before that Transfer goes away.
 */
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine::net {

std::unique_ptr<HttpClient> CreateHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

namespace {
// Filled by WriteReply through CURLOPT_WRITEDATA. The flag lets Finish tell the size limit from
// other write errors.
struct ReplyBuffer {
    std::string text;
    bool tooLarge = false;
};
}  // namespace

// Curl keeps pointers to `reply`, `errorText` and the Transfer itself, so its address must stay
// fixed while `easy` is live. The map therefore holds it by unique_ptr.
struct CurlHttpClient::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    ReplyBuffer reply;
    char errorText[CURL_ERROR_SIZE] = {};
    Callback done;
    int sentFrame = 0;
    bool finished = false;
    HttpResult result;
};

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A reply of exactly 4194304 bytes still fits; one byte more sets the flag and stops the transfer.
std::size_t WriteReply(char* data, std::size_t size, std::size_t count, void* user) {
    auto* reply = static_cast<ReplyBuffer*>(user);
    const std::size_t bytes = size * count;
    if (reply->text.size() + bytes > CurlHttpClient::maxReplyBytes) {
        reply->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    reply->text.append(data, bytes);
    return bytes;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) Debug::LogError("HTTP: libcurl could not start; every request will fail");
}

CurlHttpClient::~CurlHttpClient() {
    OnQuit();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient::RequestId CurlHttpClient::Send(HttpRequest request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.id = nextId_++;
    t.url = request.url;
    t.done = std::move(done);
    t.sentFrame = Time::frameCount();
    t.result.url = request.url;

    // A failed start is stored as already finished, so its callback still arrives through Deliver
    // in a later frame and not from inside Send.
    t.easy = multi_ ? curl_easy_init() : nullptr;
    if (!t.easy) {
        t.finished = true;
        t.result.error = "the HTTP client could not start a transfer";
        transfers_.emplace(t.id, std::move(transfer));
        return t.id;
    }
    CURL* easy = t.easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The size must be set before COPYPOSTFIELDS, which copies that many bytes; without it curl
    // would stop at the first zero byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    for (const auto& [name, value] : request.headers)
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    // Without this curl waits a second for a "100 Continue" before sending a larger body.
    t.headers = curl_slist_append(t.headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    // Curl reads 0 as no limit, so 0.0004 seconds, which truncates to 0 ms, is raised to 1 ms.
    const long timeoutMs = std::max(1L, long(request.timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteReply);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t.reply);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    // Poll reads this pointer back to get from a curl message to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    transfers_.emplace(t.id, std::move(transfer));
    return t.id;
}

// Detaches from the multi handle before cleanup, and frees the headers last because the easy
// handle refers to them. Nulling both pointers makes a second call harmless, as when Cancel
// follows Finish.
void CurlHttpClient::Drop(Transfer& t) {
    if (t.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
}

void CurlHttpClient::Cancel(RequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Drop(*it->second);
    transfers_.erase(it);
}

void CurlHttpClient::Finish(Transfer& t, int curlCode) {
    t.finished = true;
    HttpResult& r = t.result;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(t.reply.text);
    // Tested before the curl code, because the oversized reply also shows up there as a write
    // error with a vaguer text.
    if (t.reply.tooLarge) {
        r.error = "the reply is larger than " + std::to_string(maxReplyBytes) + " bytes";
    } else if (curlCode != CURLE_OK) {
        r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(CURLcode(curlCode));
        if (curlCode == CURLE_OPERATION_TIMEDOUT) r.error = "timed out: " + r.error;
    } else if (r.status < 200 || r.status > 299) {
        r.error = "HTTP " + std::to_string(r.status);
    }
    Drop(t);
}

void CurlHttpClient::Poll() {
    if (!multi_) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        // Finish destroys the easy handle, which invalidates `message`, so the result code is
        // passed by value.
        if (t) Finish(*t, message->data.result);
    }
}

void CurlHttpClient::Deliver() {
    // Callbacks may send or cancel requests, so take the finished ones out first.
    std::vector<std::unique_ptr<Transfer>> ready;
    const int frame = Time::frameCount();
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        // A request sent in frame 7 is delivered in frame 8 at the earliest, even if it has
        // already finished.
        if (it->second->finished && it->second->sentFrame < frame) {
            ready.push_back(std::move(it->second));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& t : ready)
        if (t->done) t->done(t->result);
}

void CurlHttpClient::BeginFrame() {
    if (transfers_.empty()) return;
    // Polling first lets a transfer that completes now reach its callback in the same frame.
    Poll();
    Deliver();
}

void CurlHttpClient::OnQuit() {
    // Pending callbacks are discarded without being run. The destructor calls this too, and then
    // finds the map empty if quitting came first.
    for (auto& [id, t] : transfers_)
        Drop(*t);
    transfers_.clear();
}

}  // namespace engine::net
