#pragma once
// HttpClient on libcurl's multi interface, driven from poll(): transfers (name lookups
// included) run without blocking the caller. Only http and https are spoken; HTTPS checks the
// peer's certificate and host name; a connection that takes longer than the connect time-out,
// or a request longer than the total time-out, ends as an I/O error.

#include <memory>
#include <string>
#include <vector>

#include "runtime/net/http.h"

namespace wh {

struct CurlHttpOptions {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 20000;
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
    // Transfers still running (cancelled ones are dropped at the next poll).
    size_t running() const { return transfers_.size(); }

  private:
    struct Transfer;
    void finish(Transfer& transfer, int curlCode);

    CurlHttpOptions options_;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace wh
