#pragma once
// HttpClient on libcurl. The transfers (name lookups, TLS, reading and writing) run on a worker
// thread of this client's own, started by the first request and blocking every signal; the
// game thread only queues requests in send() and, in poll(), takes the finished ones and calls
// their continuations. The two meet at one lock that either side holds only to move a list
// across, never while it waits on the network, so neither call ever blocks a frame on a slow
// or flooding server.
//
// Only http and https are spoken and redirects are never followed (a 3xx answer is an I/O
// error). HTTPS checks the peer's certificate and host name. A connection that takes longer than
// the connect time-out, or a request longer than the total time-out, ends as an I/O error; so
// does a reply whose headers pass kMaxHeaderBytes or whose body passes the reply bound, at once,
// without reading further.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/net/http.h"

namespace wh {

// The most header bytes of one reply the game takes.
inline constexpr size_t kMaxHeaderBytes = 64 * 1024;

struct CurlHttpOptions {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 20000;
    size_t maxReplyBytes = kMaxReplyBytes;
    // A file of trusted certificates in place of the system's (tests); empty: the system's.
    std::string certificateFile;
    std::string userAgent = "Woolhaven";
};

class CurlHttp : public HttpClient {
  public:
    explicit CurlHttp(CurlHttpOptions options = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    HttpCall send(HttpRequest request, HttpReplyHandler onReply, HttpErrorHandler onError) override;
    void poll() override;
    // Requests whose continuations are still to be called (cancelled ones leave at the next
    // poll).
    size_t running() const { return calls_.size(); }

  private:
    struct Transfer;
    struct Finished {
        uint64_t id = 0;
        std::optional<HttpReply> reply;
        HttpError error;
    };
    std::unique_ptr<Transfer> prepare(uint64_t id, const HttpRequest& request, HttpError& refusal);
    void work();
    Finished outcome(Transfer& transfer, int curlCode) const;

    CurlHttpOptions options_;
    void* multi_ = nullptr;  // the worker's

    // The game thread's.
    std::map<uint64_t, std::shared_ptr<HttpCall::State>> calls_;
    std::vector<Finished> refused_;  // requests that could not be sent, reported at the next poll
    uint64_t nextId_ = 1;

    // Passed between the threads under mutex_.
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::vector<uint64_t> cancelled_;
    std::vector<Finished> finished_;
    bool stopping_ = false;

    std::thread worker_;
};

}  // namespace wh
