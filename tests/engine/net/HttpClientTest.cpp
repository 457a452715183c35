/*
 * Sends real requests through the engine's HTTP client to a server running in the same process.
 * Send returns at once and the callback arrives while frames run, so a test keeps running frames
 * until the result is in. Handlers are registered before the server starts and run on its threads,
 * where they write what they saw into locals of the test. Those locals are read only after the
 * answer has come back.
 */
#include <gtest/gtest.h>

#include <optional>

#include "LocalHttpServer.h"
#include "engine/core/Time.h"
#include "engine/net/WWWForm.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct HttpClientTest : ::testing::Test {
    // Members are destroyed in reverse order: the server stops first and releases its hanging
    // handlers, and only then does the engine go with its client.
    HttpEngine run;
    LocalHttpServer server;

    // Sends one request and runs frames until its callback; empty when it never came.
    std::optional<net::HttpResult> SendAndWait(net::HttpRequest request, double seconds = 5) {
        std::optional<net::HttpResult> result;
        run.http->Send(std::move(request), [&](const net::HttpResult& r) { result = r; });
        // The returned flag is not needed, since an empty optional already tells that the time ran
        // out.
        run.RunUntil([&] { return result.has_value(); }, seconds);
        return result;
    }
};

}  // namespace

TEST_F(HttpClientTest, PostsHeadersAndBodyAndAnswersInALaterFrame) {
    std::string seenHeader, seenBody, seenType;
    server.server.Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        seenHeader = req.get_header_value("X-Probe");
        seenType = req.get_header_value("Content-Type");
        seenBody = req.body;
        // The spaces in front and the newline at the end show that the body is handed over
        // untrimmed.
        res.set_content("  {\"ok\": 1}\n", "application/json");
    });
    server.Start();

    net::HttpRequest request;
    request.url = server.Url("/echo");
    // The explicit Content-Type has to win over the form type that curl gives a POST by default.
    request.headers = {{"X-Probe", "yes"}, {"Content-Type", "text/plain"}};
    request.body = "hello";
    int calls = 0, frameOfSend = Time::frameCount(), frameOfAnswer = -1;
    net::HttpResult result;
    run.http->Send(request, [&](const net::HttpResult& r) {
        ++calls;
        result = r;
        frameOfAnswer = Time::frameCount();
    });
    // Still in flight right after Send: the callback does not run inside the call.
    EXPECT_EQ(run.http->inFlight(), 1);
    ASSERT_TRUE(run.RunUntil([&] { return calls > 0; }));
    // Extra frames after the answer, so that a second callback would raise the count above 1.
    run.engine->RunFrames(3);

    EXPECT_EQ(calls, 1);
    EXPECT_GT(frameOfAnswer, frameOfSend);
    EXPECT_TRUE(result.succeeded()) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "  {\"ok\": 1}\n");
    EXPECT_EQ(result.url, request.url);
    EXPECT_EQ(seenHeader, "yes");
    EXPECT_EQ(seenType, "text/plain");
    EXPECT_EQ(seenBody, "hello");
    EXPECT_EQ(run.http->inFlight(), 0);
}

TEST_F(HttpClientTest, EveryKindOfFailureComesBackWithAnError) {
    // A reply does arrive here, so the status is kept, yet it still counts as a failure.
    server.server.Post("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("oops", "text/plain");
    });
    // The handler holds its answer for up to 10 seconds, far beyond the 0.3 seconds this request
    // is given.
    server.server.Post("/silent", server.Hang());
    server.Start();

    struct Case {
        std::string url;
        double timeout;
        // 0 stands for a request that ended without any HTTP response.
        long status;
        // A fragment of the message; leaving out the first letter lets "onnect" match both
        // "Connect" and "connect".
        std::string errorPart;
    };
    const Case cases[] = {
        {server.Url("/broken"), 5, 500, "HTTP 500"},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::RefusingPort()) + "/x", 5, 0,
         "onnect"},
        {server.Url("/silent"), 0.3, 0, "timed out"},
        {"file:///etc/hostname", 5, 0, "rotocol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        net::HttpRequest request;
        request.url = c.url;
        request.timeoutSeconds = c.timeout;
        auto result = SendAndWait(request);
        // Has to stop the test here, because the checks below dereference the result.
        ASSERT_TRUE(result.has_value()) << "the callback never came";
        EXPECT_FALSE(result->succeeded());
        EXPECT_EQ(result->status, c.status);
        EXPECT_NE(result->error.find(c.errorPart), std::string::npos) << result->error;
    }
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    server.server.Post("/slow", server.Hang());
    server.Start();
    net::HttpRequest request;
    request.url = server.Url("/slow");
    bool called = false;
    auto id = run.http->Send(request, [&](const net::HttpResult&) { called = true; });
    // Gives the request a few frames to get under way, so the cancel hits one that is running.
    run.engine->RunFrames(5);
    run.http->Cancel(id);
    run.http->Cancel(id);  // twice is harmless
    // The count drops with the cancel itself, before another frame runs.
    EXPECT_EQ(run.http->inFlight(), 0);
    run.engine->RunFrames(5);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, FormBodiesArriveAsTheirContentTypeSays) {
    httplib::Params params;
    std::string fileName, fileBytes, fileType, multipartField;
    // One handler serves both posts and tells them apart by the content type of the request.
    server.server.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.is_multipart_form_data()) {
            multipartField = req.get_file_value("name").content;
            const auto& file = req.get_file_value("picture");
            fileName = file.filename;
            fileBytes = file.content;
            fileType = file.content_type;
        } else {
            params = req.params;
        }
        res.set_content("{}", "application/json");
    });
    server.Start();

    net::WWWForm plain;
    // The space, the "&", the "=" and the two-byte letter would split or alter the field if they
    // were not encoded.
    plain.AddField("name", "Zoë & co=1");
    plain.AddField("level", "12");
    EXPECT_EQ(plain.contentType(), "application/x-www-form-urlencoded");
    net::HttpRequest request{
        server.Url("/form"), {{"Content-Type", plain.contentType()}}, plain.data()};
    ASSERT_TRUE(SendAndWait(request).has_value());
    ASSERT_EQ(params.count("name"), 1u);
    EXPECT_EQ(params.find("name")->second, "Zoë & co=1");
    EXPECT_EQ(params.find("level")->second, "12");

    net::WWWForm withFile;
    withFile.AddField("name", "ada");
    // The length is given because of the zero byte: without it the string would end after six of
    // its eight bytes.
    std::string bytes("\x89PNG\r\n\0\x01", 8);
    withFile.AddBinaryData("picture", bytes, "a\"b.png", "image/png");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the boundary open.
    EXPECT_EQ(withFile.contentType().rfind("multipart/form-data; boundary=", 0), 0u);
    // Type and data must come from the same form, since the boundary named in the header separates
    // the parts of the body.
    request = {server.Url("/form"), {{"Content-Type", withFile.contentType()}}, withFile.data()};
    ASSERT_TRUE(SendAndWait(request).has_value());
    EXPECT_EQ(multipartField, "ada");
    EXPECT_EQ(fileBytes, bytes);
    EXPECT_EQ(fileType, "image/png");
    EXPECT_EQ(fileName, "a%22b.png") << "a quote cannot end the part's header early";
}
