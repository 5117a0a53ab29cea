#pragma once
// HTTP requests whose results reach the game between frames: a request is sent at once, the
// transfer runs without ever blocking a frame, and poll() (called once a tick on the game
// thread) hands each finished request to one of its two continuations.
//
// Every reply is bounded: a body longer than kMaxReplyBytes ends the transfer at once, as an
// I/O error. Redirects are never followed: a 3xx answer is an I/O error too.

#include <cstddef>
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

// The largest reply body the game reads (score server, token endpoint, profile, friends): a
// few hundred KiB is far more than any of them sends.
inline constexpr size_t kMaxReplyBytes = 256 * 1024;

struct HttpReply {
    long status = 0;
    std::string body;
};

// An I/O error: the request could not be sent (not a web address, a header with a control
// character), no connection or a refused certificate, a time-out, a reply over the bound, a
// redirect, or another status than 2xx.
struct HttpError {
    enum class Kind { NotSent, Connection, TimedOut, TooLarge, Redirect, Status };
    Kind kind = Kind::Connection;
    std::string reason;
    // Body bytes taken from the network before the end (the refused piece included).
    size_t received = 0;
};

using HttpReplyHandler = std::function<void(const HttpReply&)>;
using HttpErrorHandler = std::function<void(const HttpError&)>;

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
    static void deliverError(State& state, const HttpError& error);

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
