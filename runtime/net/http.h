#pragma once
// HTTP requests whose results reach the game between frames: a request is sent at once, the
// transfer runs without ever blocking a frame, and poll() (called once a tick on the game
// thread) hands each finished request to one of its two continuations.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/net/url.h"

namespace wh {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Post;
    std::string address;
    FormVariables form;                // POST: sent as the URL-encoded body
    std::vector<std::string> headers;  // "Name: value"
};

struct HttpReply {
    long status = 0;
    std::string body;
};

using HttpReplyHandler = std::function<void(const HttpReply&)>;
// An I/O error: no connection, a refused certificate, a time-out, a status other than 2xx.
using HttpErrorHandler = std::function<void(const std::string& reason)>;

// One request's continuations. The first of reply or error detaches both; cancel() detaches
// them too, and neither is called afterwards.
class HttpCall {
  public:
    struct State {
        HttpReplyHandler onReply;
        HttpErrorHandler onError;
        bool done = false;
    };
    HttpCall() = default;
    explicit HttpCall(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void cancel();
    // Whether a continuation is still to be called.
    bool pending() const { return state_ && !state_->done; }

    // For HttpClient implementations: calls the reply or the error continuation once.
    static void deliverReply(State& state, const HttpReply& reply);
    static void deliverError(State& state, const std::string& reason);

  private:
    std::shared_ptr<State> state_;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual HttpCall send(HttpRequest request, HttpReplyHandler onReply,
                          HttpErrorHandler onError) = 0;
    // Moves the transfers on and delivers what has finished; never waits.
    virtual void poll() = 0;
};

}  // namespace wh
