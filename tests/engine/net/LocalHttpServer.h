#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/CurlHttpClient.h"

namespace engine::testing {

// A real HTTP server on 127.0.0.1 at a free port, serving on its own threads for one test.
// `Hang()` gives a handler that answers only when the test ends (a server that never replies).
class LocalHttpServer {
public:
    LocalHttpServer() {
        server.new_task_queue = [] { return new httplib::ThreadPool(16); };
        // One request per connection, so stopping never waits for an idle keep-alive.
        server.set_keep_alive_max_count(1);
    }
    ~LocalHttpServer() { Stop(); }

    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // A stop before the loop runs would be missed and the loop would never end.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(hangMutex_);
            released_ = true;
        }
        hangDone_.notify_all();
        if (thread_.joinable()) {
            server.stop();
            thread_.join();
        }
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    httplib::Server::Handler Hang() {
        return [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(hangMutex_);
            hangDone_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            res.set_content("{}", "application/json");
        };
    }
    // A port on 127.0.0.1 where nothing listens (bound and closed again).
    static int RefusingPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    httplib::Server server;
    int port = 0;

private:
    std::thread thread_;
    std::mutex hangMutex_;
    std::condition_variable hangDone_;
    bool released_ = false;
};

// A headless engine with the real HTTP client and an empty scene.
struct HttpEngine {
    HttpEngine() {
        engine = std::make_unique<Engine>(std::make_unique<ManualClock>(1.0 / 60.0));
        http = engine->AddService(std::make_unique<net::CurlHttpClient>());
        engine->scenes().Register(0, "Http", [](Scene&) {});
        engine->BuildSceneNow(0);
    }
    // Runs frames (a millisecond of real time apart) until `done` or `seconds` of real time.
    template <typename F>
    bool RunUntil(F done, double seconds = 5) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::unique_ptr<Engine> engine;
    net::CurlHttpClient* http = nullptr;
};

}  // namespace engine::testing
