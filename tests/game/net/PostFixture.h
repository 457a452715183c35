/*
 * Gives the posting tests a headless engine, a local HTTP server and a helper that turns an
 * asynchronous post into a plain result. The helper starts the post, runs engine frames until a
 * callback has been counted, and returns what that callback received. The server works out the
 * checksum from the body that arrived, not from the client's form object. A test adds its own
 * handlers and then starts the server itself, since the setup only registers "/score".
 */
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/AppInfo.h"
#include "game/net/MD5Tool.h"
#include "game/net/ZavPostServer.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace game::testing {

inline constexpr const char* kSecret = "5fb00c77cf000e2b5aaf0c0ffa60bb7c";

// The server's side of the checksum: the form's fields rebuilt from the URL-encoded body in
// the order they were sent, followed by the secret.
inline std::string ServerChecksum(const std::string& body, const std::string& secret) {
    std::string params;
    for (std::size_t start = 0; start < body.size();) {
        // The last pair has no "&" after it, so find gives npos and min cuts that to the body's
        // size; start then passes the end and the loop stops.
        std::size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        if (!params.empty()) params += "&";
        // The checksum covers unencoded text, so "q=x%26y" has to become "q=x&y" again before
        // hashing.
        params += httplib::detail::decode_url(pair.substr(0, eq), true) + "=" +
                  httplib::detail::decode_url(pair.substr(eq + 1), true);
        start = end + 1;
    }
    return MD5Tool::md5(params + secret);
}

// What reached the caller of one post.
struct PostOutcome {
    // Counts rather than flags, so that a callback that comes twice shows up as 2.
    int successes = 0;
    int failures = 0;
    nlohmann::json reply;
    PostRequest request;
    bool finished() const { return successes + failures > 0; }
};

// A headless engine with the real HTTP client, a local server that checks the checksum at
// "/score", and the secret set in the environment.
struct PostTest : ::testing::Test {
    void SetUp() override {
        ::setenv(ZavPostServer::kSecretVariable, kSecret, 1);
        server.server.Post("/score", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the checksum is looked at, so refused posts are included.
            ++received;
            if (req.get_header_value("Zavchksum") != ServerChecksum(req.body, kSecret)) {
                res.status = 403;
                res.set_content(R"({"error":403})", "application/json");
                return;
            }
            res.set_content(R"({"error":0,"rank":7,"name":")" + req.get_param_value("name") + "\"}",
                            "application/json");
        });
    }
    // The environment, the timeout and the build flag outlive the fixture, so they are put back
    // for the next test.
    void TearDown() override {
        ::unsetenv(ZavPostServer::kSecretVariable);
        ZavPostServer::timeoutSeconds = 10;
        engine::AppInfo::SetDevelopmentBuild(developmentBuild);
        server.Stop();
    }

    PostOutcome Post(const std::string& url, WWWFormWithChecksum form) {
        PostOutcome outcome;
        ZavPostServer::Post(
            url, std::move(form),
            [&outcome](const nlohmann::json& json, const PostRequest& request,
                       WWWFormWithChecksum&) {
                ++outcome.successes;
                outcome.reply = json;
                outcome.request = request;
            },
            [&outcome](const PostRequest& request, WWWFormWithChecksum&) {
                ++outcome.failures;
                outcome.request = request;
            });
        run.RunUntil([&] { return outcome.finished(); });
        // Two more frames give the posting object time to go, and a wrongly repeated callback time
        // to be counted.
        run.engine->RunFrames(2);
        return outcome;
    }
    static WWWFormWithChecksum ScoreForm(const std::string& name = "ada", int score = 1200) {
        WWWFormWithChecksum form;
        form.AddField("name", name);
        form.AddField("score", score);
        return form;
    }
    engine::Scene& scene() { return *run.engine->scenes().activeScene(); }

    engine::testing::HttpEngine run;
    engine::testing::LocalHttpServer server;
    // Atomic because the server's handler adds to it while the test reads it.
    std::atomic<int> received{0};
    // Taken when the fixture is built, before a test can change the flag, so that TearDown can
    // restore it.
    const bool developmentBuild = engine::AppInfo::isDevelopmentBuild();
};

}  // namespace game::testing
