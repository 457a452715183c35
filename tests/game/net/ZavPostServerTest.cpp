/*
 * Runs posts against a local HTTP server and checks what comes back through the success and
 * failure callbacks, in the request's error and status, in the log and in the scene. Routes are
 * registered on the server first, then it is started, and posts go to the URLs it gives. The
 * secret is read from an environment variable that some tests change or remove before posting. A
 * post lives on a scene object named after the last part of its URL, so several tests also look
 * that object up to see that it has gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "PostFixture.h"
#include "engine/core/Debug.h"

using namespace game;
using namespace game::testing;

TEST_F(PostTest, TheServerAcceptsOnlyTheRightChecksumAndTheReplyArrivesParsed) {
    server.Start();
    PostOutcome ok = Post(server.Url("/score"), ScoreForm("Zoë & co=1", 1200));
    ASSERT_EQ(ok.successes, 1) << ok.request.error;
    EXPECT_EQ(ok.failures, 0);
    EXPECT_EQ(ok.reply["rank"], 7);
    EXPECT_EQ(ok.reply["name"], "Zoë & co=1");
    EXPECT_EQ(ok.request.status, 200);

    ::setenv(ZavPostServer::kSecretVariable, "00000000000000000000000000000000", 1);
    // The form is signed with a different secret now, so the checksum no longer matches and the
    // server answers 403.
    PostOutcome refused = Post(server.Url("/score"), ScoreForm());
    EXPECT_EQ(refused.successes, 0);
    EXPECT_EQ(refused.failures, 1);
    EXPECT_EQ(refused.request.status, 403);
    // Both posts reached the server, so the refusal was its answer and not a failure on the
    // sending side.
    EXPECT_EQ(received, 2);
}

TEST_F(PostTest, EveryFailureReachesTheFailurePathAndEveryObjectGoes) {
    // Builds a handler with a fixed answer. Status and body are captured by value because the
    // handler outlives this call.
    auto reply = [](int status, std::string body) {
        return [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        };
    };
    // Whitespace and newlines around the JSON must not turn a good reply into a failure.
    server.server.Post("/plain", reply(200, "  \n{\"rank\":3}\n  "));
    server.server.Post("/zero", reply(200, R"({"error":0})"));
    server.server.Post("/rejected", reply(200, R"({"error":-1000})"));
    server.server.Post("/text", reply(200, "<html>busy</html>"));
    server.server.Post("/array", reply(200, "[1,2]"));
    server.server.Post("/odd", reply(200, R"({"error":"late"})"));
    // The body alone would pass as a success, so this shows that the HTTP status decides first.
    server.server.Post("/broken", reply(500, R"({"error":0})"));
    server.server.Post("/silent", server.Hang());
    server.Start();
    const std::string refusing =
        "http://127.0.0.1:" + std::to_string(engine::testing::LocalHttpServer::RefusingPort());
    // Keeps the wait for the silent route short; that case can end only by timing out.
    ZavPostServer::timeoutSeconds = 0.3;

    struct Case {
        std::string url;
        bool succeeds;
        // Text the request's error must contain; left empty for successes, where it is not looked
        // at.
        std::string errorPart;
    };
    const Case cases[] = {
        {server.Url("/plain"), true, ""},
        {server.Url("/zero"), true, ""},
        {server.Url("/rejected"), false, "-1000"},
        {server.Url("/text"), false, "not JSON"},
        {server.Url("/array"), false, "not a JSON object"},
        {server.Url("/odd"), false, "not an integer"},
        {server.Url("/broken"), false, "HTTP 500"},
        {refusing + "/refused", false, "onnect"},
        {server.Url("/silent"), false, "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::LogCapture log;
        PostOutcome outcome = Post(c.url, ScoreForm());
        ASSERT_TRUE(outcome.finished()) << "no callback came";
        EXPECT_EQ(outcome.successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(outcome.failures, c.succeeds ? 0 : 1);
        if (!c.succeeds) {
            EXPECT_NE(outcome.request.error.find(c.errorPart), std::string::npos)
                << outcome.request.error;
        }
        // The object takes its name from what follows the last slash: a URL ending in /plain gives
        // "Post plain".
        const std::string lastPart = c.url.substr(c.url.rfind('/') + 1);
        EXPECT_EQ(scene().Find("Post " + lastPart), nullptr) << "the posting object is destroyed";
        if (c.errorPart == "not JSON") {
            EXPECT_TRUE(log.Contains("Could not parse json:<html>busy</html> err:"));
        }
    }
    // Refused and timed-out requests must leave the in-flight count as well, not only the answered
    // ones.
    EXPECT_EQ(run.http->inFlight(), 0);
}

// A reply of megabytes is parsed away from the frame and reaches its callback; what goes to
// the log of it is its start and its length, never the whole reply.
TEST_F(PostTest, BigRepliesArriveAndTheLogShowsOnlyTheirStart) {
    // 3u << 20 is 3,145,728 characters of padding, far beyond the 1000 allowed for a log line
    // below.
    const std::string big = "{\"rank\":1,\"pad\":\"" + std::string(3u << 20, 'x') + "\"}";
    const std::string junk = "<html>" + std::string(3u << 20, 'j');
    server.server.Post("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "application/json");
    });
    server.server.Post("/junk", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(junk, "text/html");
    });
    server.Start();
    engine::LogCapture log;
    PostOutcome ok = Post(server.Url("/big"), ScoreForm());
    ASSERT_EQ(ok.successes, 1) << ok.request.error;
    EXPECT_EQ(ok.reply["rank"], 1);
    PostOutcome bad = Post(server.Url("/junk"), ScoreForm());
    EXPECT_EQ(bad.failures, 1);
    std::size_t longest = 0;
    for (const engine::LogLine& line : log.lines)
        longest = std::max(longest, line.text.size());
    EXPECT_LT(longest, 1000u);
    // The length logged is that of the whole reply: 6 characters of "<html>" plus 3,145,728 make
    // 3145734 bytes.
    EXPECT_TRUE(log.Contains("(" + std::to_string(junk.size()) + " bytes in all)"));
}

TEST_F(PostTest, EachPostRunsOnItsOwnObjectAndTenFinishWhileInFlightTogether) {
    std::mutex mutex;
    // Handlers run on the server's threads, so both counters are changed only under the mutex.
    int inHandler = 0, mostAtOnce = 0;
    server.server.Post(R"(/slow/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            mostAtOnce = std::max(mostAtOnce, ++inHandler);
        }
        // Sleeps with the lock released. Holding it here would let the handlers through one at a
        // time, and mostAtOnce could never pass 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        {
            std::lock_guard<std::mutex> lock(mutex);
            --inHandler;
        }
        // The digits caught by the route come back as the number, so /slow/3 answers {"n":3} and
        // each callback can be told apart.
        res.set_content(R"({"n":)" + std::string(req.matches[1]) + "}", "application/json");
    });
    server.Start();

    std::vector<int> answered;
    for (int i = 0; i < 10; ++i)
        ZavPostServer::Post(server.Url("/slow/" + std::to_string(i)), ScoreForm(),
                            [&](const nlohmann::json& json, const PostRequest&,
                                WWWFormWithChecksum&) { answered.push_back(json["n"]); },
                            {});
    // The route needs at least one digit, so this URL does not match it. The post has no callbacks
    // and adds nothing to answered, but it counts as in flight: ten and this one make 11.
    ZavPostServer::Post(server.Url("/slow/"), ScoreForm());
    EXPECT_NE(scene().Find("Post 3"), nullptr);
    EXPECT_NE(scene().Find("Post "), nullptr) << "a URL ending in / names the object \"Post \"";
    run.engine->RunFrames(2);
    EXPECT_EQ(run.http->inFlight(), 11);

    ASSERT_TRUE(run.RunUntil([&] { return answered.size() == 10; }));
    // Replies may arrive in any order, so they are sorted before comparing.
    std::sort(answered.begin(), answered.end());
    EXPECT_EQ(answered, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Can be read without the lock: each handler makes its last change to the counters before its
    // reply goes out, and all ten replies are in.
    EXPECT_GT(mostAtOnce, 1) << "the requests ran side by side";
    // The eleventh post is not covered by the wait on answered, so the in-flight count is awaited
    // too.
    run.RunUntil([&] { return run.http->inFlight() == 0; });
    run.engine->RunFrames(2);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(scene().Find("Post " + std::to_string(i)), nullptr);
}

TEST_F(PostTest, WithoutTheSecretNothingIsPosted) {
    server.Start();
    ::unsetenv(ZavPostServer::kSecretVariable);
    engine::LogCapture log;
    PostOutcome outcome = Post(server.Url("/score"), ScoreForm());
    EXPECT_EQ(outcome.failures, 1);
    // The error names the missing variable, so whoever reads it knows what to set.
    EXPECT_NE(outcome.request.error.find(ZavPostServer::kSecretVariable), std::string::npos);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(scene().Find("Post score"), nullptr);
}

TEST_F(PostTest, TheSecretIsNeverLoggedAndReleaseBuildsLogNoFields) {
    server.server.Post("/broken",
                       [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.server.Post("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("nope", "text/plain");
    });
    server.Start();
    for (bool development : {true, false}) {
        SCOPED_TRACE(development ? "development build" : "release build");
        engine::AppInfo::SetDevelopmentBuild(development);
        // A new capture for each pass keeps the development lines, which do hold the fields, out
        // of the release check.
        engine::LogCapture log;
        for (const char* path : {"/score", "/broken", "/text"})
            Post(server.Url(path), ScoreForm("grace", 777));
        // Without any lines the loop below would pass without checking anything.
        ASSERT_FALSE(log.lines.empty());
        for (const engine::LogLine& line : log.lines) {
            EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
            if (!development) {
                EXPECT_EQ(line.text.find("grace"), std::string::npos) << line.text;
            }
        }
        // Checks both ways: the fields must appear in a development build and must be absent in a
        // release build.
        EXPECT_EQ(log.Contains("name=grace&score=777"), development);
        EXPECT_TRUE(log.Contains("<color=#DD0000>ZavPOSTServer->Post: " + server.Url("/broken")));
    }
}

TEST_F(PostTest, PlainPostsCarryNoChecksumAndSkipTheErrorCheck) {
    // Starts as "unset" because a missing header reads as an empty string; the final "" thus
    // proves that the handler ran and found no checksum.
    std::string checksum = "unset", type, body;
    server.server.Post("/plain", [&](const httplib::Request& req, httplib::Response& res) {
        checksum = req.get_header_value("Zavchksum");
        type = req.get_header_value("Content-Type");
        body = req.body;
        res.set_content(R"({"error":-1000})", "application/json");
    });
    server.server.Post("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("nope", "text/plain");
    });
    server.Start();
    ::unsetenv(ZavPostServer::kSecretVariable);

    // The secret has just been removed, so these posts also show that this variant works without
    // it.
    for (const char* path : {"/plain", "/text"}) {
        int successes = 0, failures = 0;
        nlohmann::json reply;
        engine::net::WWWForm form;
        form.AddField("level", "4");
        ZavPostServerNoChksum::Post(
            server.Url(path), form,
            [&](const nlohmann::json& json, const PostRequest&, engine::net::WWWForm&) {
                ++successes;
                reply = json;
            },
            [&](const PostRequest&, engine::net::WWWForm&) { ++failures; });
        // Here the object is called just "Post", with no part of the URL added.
        EXPECT_NE(scene().Find("Post"), nullptr);
        ASSERT_TRUE(run.RunUntil([&] { return successes + failures > 0; }));
        run.engine->RunFrames(2);
        EXPECT_EQ(scene().Find("Post"), nullptr);
        if (std::string(path) == "/plain") {
            EXPECT_EQ(successes, 1);
            EXPECT_EQ(reply["error"], -1000) << "this variant does not check the error code";
        } else {
            EXPECT_EQ(failures, 1) << "a reply that is not JSON is a failure";
        }
    }
    EXPECT_EQ(checksum, "");
    EXPECT_EQ(type, "application/x-www-form-urlencoded");
    EXPECT_EQ(body, "level=4");
}
