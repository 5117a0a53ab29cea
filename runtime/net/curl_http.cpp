/*
 * Runs HTTP requests on one libcurl multi handle that moves on when poll() is called. send()
 * builds a Transfer, adds its easy handle to the multi handle and keeps it in transfers_; poll()
 * lets libcurl work, takes ended transfers out and passes on their outcome. A Transfer and the
 * HttpCall given to the caller share one state, which is how a cancellation reaches poll().
 */
#include "runtime/net/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace wh {

namespace {

// libcurl may call this many times for one reply. It treats a return value other than the bytes
// offered as a write error and ends the transfer, so the full count is returned.
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

CURLM* asMulti(void* m) {
    return static_cast<CURLM*>(m);
}

}  // namespace

// Lives on the heap because libcurl holds pointers to it and into it, which stay valid while the
// unique_ptr moves between vectors. Its easy handle must leave the multi handle before it is
// destroyed.
struct CurlHttp::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // the POST body; must live as long as the transfer
    std::string received;
    std::string failure;  // set when the request could not even start
    std::shared_ptr<HttpCall::State> state;
    bool added = false;

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

CurlHttp::CurlHttp(CurlHttpOptions options) : options_(std::move(options)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    // Easy handles leave the multi handle first, are then freed with their transfers, and the
    // multi handle goes last. Requests still running end without a continuation being called.
    for (auto& t : transfers_) {
        if (t->added) curl_multi_remove_handle(asMulti(multi_), t->easy);
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(asMulti(multi_));
}

HttpCall CurlHttp::send(HttpRequest request, HttpReplyHandler onReply, HttpErrorHandler onError) {
    auto t = std::make_unique<Transfer>();
    t->state = std::make_shared<HttpCall::State>();
    t->state->onReply = std::move(onReply);
    t->state->onError = std::move(onError);
    HttpCall call(t->state);

    // A request that cannot start is still kept, with its reason, so its error comes from a later
    // poll() and not from inside send(), before the caller holds the HttpCall.
    if (!isHttpAddress(request.address)) {
        t->failure = "not an http or https address";
    } else if (!(t->easy = curl_easy_init())) {
        t->failure = "the HTTP library could not start a request";
    } else {
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, request.address.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
        if (!options_.certificateFile.empty())
            curl_easy_setopt(e, CURLOPT_CAINFO, options_.certificateFile.c_str());
        curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->received);
        // Proxies from the environment are not consulted: requests go where the address says.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
        for (const std::string& h : request.headers)
            t->headers = curl_slist_append(t->headers, h.c_str());
        if (request.method == HttpRequest::Method::Post) {
            t->body = encodeForm(request.form);
            t->headers =
                curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // libcurl keeps this pointer without copying the data, so the body is stored in the
            // Transfer and not in a local.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->body.size()));
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (curl_multi_add_handle(asMulti(multi_), e) == CURLM_OK) {
            t->added = true;
        } else {
            t->failure = "the HTTP library could not queue the request";
        }
    }
    transfers_.push_back(std::move(t));
    return call;
}

void CurlHttp::finish(Transfer& t, int curlCode) {
    if (curlCode != CURLE_OK) {
        HttpCall::deliverError(*t.state, curl_easy_strerror(static_cast<CURLcode>(curlCode)));
        return;
    }
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // Redirects are not followed, so a 302 ends here too, as "HTTP status 302", and the body that
    // came with it is dropped.
    if (status < 200 || status > 299) {
        HttpCall::deliverError(*t.state, "HTTP status " + std::to_string(status));
        return;
    }
    HttpCall::deliverReply(*t.state, HttpReply{status, std::move(t.received)});
}

void CurlHttp::poll() {
    int still = 0;
    curl_multi_perform(asMulti(multi_), &still);

    // Take the finished transfers out first: a continuation may send new requests.
    std::vector<std::pair<std::unique_ptr<Transfer>, int>> finished;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        // The message is no longer valid once its handle is removed from the multi handle, so the
        // result is copied first.
        const int code = msg->data.result;
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [raw](const auto& t) { return t.get() == raw; });
        if (it == transfers_.end()) continue;
        curl_multi_remove_handle(asMulti(multi_), raw->easy);
        raw->added = false;
        finished.emplace_back(std::move(*it), code);
        transfers_.erase(it);
    }
    // Requests that never started, and cancelled ones, leave too.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        Transfer& t = **it;
        if (!t.failure.empty() || t.state->done) {
            if (t.added) curl_multi_remove_handle(asMulti(multi_), t.easy);
            t.added = false;
            // -1 is no CURLcode and marks a request that never started. A cancelled one gets
            // CURLE_OK as a filler: its state is done, so the loop below skips it.
            const int code = t.failure.empty() ? CURLE_OK : -1;
            finished.emplace_back(std::move(*it), code);
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [t, code] : finished) {
        // done is tested again because a continuation run earlier in this loop may have cancelled
        // a later call.
        if (code == -1)
            HttpCall::deliverError(*t->state, t->failure);
        else if (!t->state->done)
            finish(*t, code);
    }
}

}  // namespace wh
