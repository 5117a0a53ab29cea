#pragma once
// A fake web server on 127.0.0.1 for tests (cpp-httplib): routes are added before start(), it
// listens on a free port in its own thread, records every request it answers, and stops with
// the object. Handlers that must wait (a reply held back) wait on gate(), which stop() opens so
// the server never outlives its test.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wh::test {

struct SeenRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> params;  // query and form variables, decoded
    std::string body;
    std::string authorization;
    std::multimap<std::string, std::string> headers;
    std::string param(const std::string& name) const {
        auto it = params.find(name);
        return it == params.end() ? std::string() : it->second;
    }
};

// A door a handler can wait at until the test opens it (or the server stops).
class Gate {
  public:
    void open() {
        std::lock_guard<std::mutex> lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    // Waits at most `limit` for the door; returns whether it was opened.
    bool wait(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> lock(m_);
        return cv_.wait_for(lock, limit, [this] { return open_; });
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

template <class Server = httplib::Server>
class BasicLoopbackServer {
  public:
    template <class... Args>
    explicit BasicLoopbackServer(Args&&... args) : server_(std::forward<Args>(args)...) {
        server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            SeenRequest seen;
            seen.method = req.method;
            seen.path = req.path;
            for (const auto& [k, v] : req.params) seen.params.emplace(k, v);
            seen.body = req.body;
            seen.authorization = req.get_header_value("Authorization");
            for (const auto& [k, v] : req.headers) seen.headers.emplace(k, v);
            std::lock_guard<std::mutex> lock(m_);
            seen_.push_back(std::move(seen));
        });
        // The logger hears a request once answered; arrivals are counted as they come.
        server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard<std::mutex> lock(m_);
            arrived_.push_back(req.path);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~BasicLoopbackServer() { stop(); }

    Server& server() { return server_; }
    void get(const std::string& path, httplib::Server::Handler h) {
        server_.Get(path, std::move(h));
    }
    void post(const std::string& path, httplib::Server::Handler h) {
        server_.Post(path, std::move(h));
    }

    // Listens on a free port of 127.0.0.1; returns whether it could.
    bool start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        // The socket listens already: requests queue until the thread accepts them.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() before the accept loop runs would be lost: wait for the loop.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        return server_.is_running();
    }
    void stop() {
        gate_.open();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (or https for an SSL server).
    std::string base(const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_);
    }
    Gate& gate() { return gate_; }

    std::vector<SeenRequest> seen() const {
        std::lock_guard<std::mutex> lock(m_);
        return seen_;
    }
    // Requests for `path` that have arrived, answered or not.
    size_t arrivedAt(const std::string& path) const {
        std::lock_guard<std::mutex> lock(m_);
        return static_cast<size_t>(std::count(arrived_.begin(), arrived_.end(), path));
    }
    std::vector<SeenRequest> seenAt(const std::string& path) const {
        std::vector<SeenRequest> out;
        for (const auto& s : seen())
            if (s.path == path) out.push_back(s);
        return out;
    }

  private:
    Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex m_;
    std::vector<SeenRequest> seen_;
    std::vector<std::string> arrived_;
    Gate gate_;
};

using LoopbackServer = BasicLoopbackServer<>;

// A port on 127.0.0.1 where nothing listens (bound, then closed).
inline int closedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// Calls `pump` until `done` holds, at most `rounds` times with a millisecond's pause between;
// returns whether it held. Tests are still bounded by the harness's time limit.
inline bool pumpUntil(const std::function<void()>& pump, const std::function<bool()>& done,
                      int rounds = 5000) {
    for (int i = 0; i < rounds; ++i) {
        pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace wh::test
