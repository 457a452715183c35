// Frame times while a server reply of megabytes arrives: a headless engine with the real HTTP
// client posts to a local server, which answers with a 3 MB JSON reply; every frame of the
// post (from sending to a frame after its callback) is timed, at 60 frames a second. The reply
// is parsed on a worker thread; for comparison, the same reply parsed in one frame.
//   build/bench/game/net/bench_reply [rounds=7] [reply megabytes=3]
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/net/CurlHttpClient.h"
#include "game/net/PostTransfer.h"
#include "game/net/ZavPostServer.h"

using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A leaderboard-like reply: rows of a rank, a name and a score, to `bytes` or a little over.
std::string RowsReply(std::size_t bytes) {
    std::string reply = "{\"error\":0,\"rows\":[";
    for (int rank = 1; reply.size() < bytes; ++rank)
        reply += (rank > 1 ? "," : "") + std::string("{\"rank\":") + std::to_string(rank) +
                 ",\"name\":\"player" + std::to_string(rank) +
                 "\",\"country\":\"DE\",\"score\":" + std::to_string(1000000 - rank) + "}";
    return reply + "]}";
}

struct Round {
    double worstFrame = 0, medianFrame = 0;
    int frames = 0;
    bool answered = false;
};

Round PostOnce(engine::Engine& engine, const std::string& url) {
    Round round;
    bool done = false;
    game::ZavPostServer::Post(
        url, game::WWWFormWithChecksum(),
        [&](const nlohmann::json& reply, const game::PostRequest&, game::WWWFormWithChecksum&) {
            done = true;
            round.answered = reply.contains("rows");
        },
        [&](const game::PostRequest&, game::WWWFormWithChecksum&) { done = true; });
    std::vector<double> frames;
    const auto frameLength = std::chrono::microseconds(16667);
    auto next = Clock::now();
    for (int after = 0; after < 2 && frames.size() < 60 * 30;) {
        auto start = Clock::now();
        engine.RunFrame();
        frames.push_back(Ms(Clock::now() - start));
        if (done) ++after;
        next += frameLength;
        std::this_thread::sleep_until(next);
    }
    round.frames = static_cast<int>(frames.size());
    round.worstFrame = *std::max_element(frames.begin(), frames.end());
    round.medianFrame = Median(frames);
    return round;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const double megabytes = argc > 2 ? std::max(0.01, std::atof(argv[2])) : 3.0;
    engine::Debug::SetStderrEnabled(false);
    // The local server checks no checksum: any secret lets the post go out.
    ::setenv(game::ZavPostServer::kSecretVariable, "bench-local-server-checks-nothing", 1);
    const std::string reply = RowsReply(static_cast<std::size_t>(megabytes * (1 << 20)));

    httplib::Server server;
    server.Post("/rows", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(reply, "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/rows";

    engine::Engine engine(std::make_unique<engine::ManualClock>(1.0 / 60.0));
    engine.AddService(std::make_unique<engine::net::CurlHttpClient>());
    engine.scenes().Register(0, "Posts", [](engine::Scene&) {});
    engine.BuildSceneNow(0);

    std::vector<double> worst, median, inFrame, freed;
    int answered = 0;
    for (int i = 0; i < rounds; ++i) {
        Round round = PostOnce(engine, url);
        answered += round.answered;
        worst.push_back(round.worstFrame);
        median.push_back(round.medianFrame);
        auto start = Clock::now();
        game::ParsedReply parsed = game::ParseReplyText(reply);
        inFrame.push_back(Ms(Clock::now() - start));
        if (!parsed.json) answered = -1000;
        start = Clock::now();
        parsed.json.reset();
        freed.push_back(Ms(Clock::now() - start));
        std::printf(
            "round %d: %d frames, worst %6.2f ms, median %5.3f ms; parsed in one frame "
            "%6.2f ms, freed %5.2f ms\n",
            i + 1, round.frames, round.worstFrame, round.medianFrame, inFrame.back(), freed.back());
    }
    std::printf(
        "reply of %.2f MB, %d rounds (%d answered): worst frame %.2f ms (median of the "
        "rounds' worst, %.2f ms the worst of all), frame median %.3f ms; the same reply "
        "parsed in one frame "
        "%.2f ms, and freed %.2f ms\n",
        double(reply.size()) / (1 << 20), rounds, answered, Median(worst),
        *std::max_element(worst.begin(), worst.end()), Median(median), Median(inFrame),
        Median(freed));
    server.stop();
    serving.join();
    return answered == rounds ? 0 : 1;
}
