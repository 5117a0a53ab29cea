#include "runtime/net/curl_http.h"

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <csignal>

namespace wh {

namespace {

CURLM* asMulti(void* m) {
    return static_cast<CURLM*>(m);
}

// A header line goes out as it is: a control character (CR or LF above all) would let a value
// start a header of its own.
bool cleanHeader(const std::string& header) {
    return std::none_of(header.begin(), header.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// How long the worker sleeps when nothing happens; a new request or a stop wakes it at once.
constexpr int kIdleWaitMs = 1000;

}  // namespace

struct CurlHttp::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // the POST body; must live as long as the transfer
    std::string received;
    size_t limit = 0;
    size_t taken = 0;        // body bytes the network delivered
    size_t headerBytes = 0;  // header bytes the network delivered
    bool overflow = false;   // a bound was passed: the transfer was ended there

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    // Returning less than it was given ends the transfer with a write error.
    static size_t collect(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        t->taken += n;
        if (t->received.size() + n > t->limit) {
            t->overflow = true;
            return 0;
        }
        t->received.append(data, n);
        return n;
    }
    static size_t header(char*, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        t->headerBytes += n;
        if (t->headerBytes > kMaxHeaderBytes) {
            t->overflow = true;
            return 0;
        }
        return n;
    }
};

CurlHttp::CurlHttp(CurlHttpOptions options) : options_(std::move(options)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    if (worker_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(asMulti(multi_));
        worker_.join();
    }
    incoming_.clear();
    if (multi_) curl_multi_cleanup(asMulti(multi_));
}

std::unique_ptr<CurlHttp::Transfer> CurlHttp::prepare(uint64_t id, const HttpRequest& request,
                                                      HttpError& refusal) {
    refusal.kind = HttpError::Kind::NotSent;
    if (!isHttpAddress(request.address)) {
        refusal.reason = "not an http or https address";
        return nullptr;
    }
    if (!std::all_of(request.headers.begin(), request.headers.end(), cleanHeader)) {
        refusal.reason = "a header holds a control character";
        return nullptr;
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->limit = options_.maxReplyBytes;
    if (!multi_ || !(t->easy = curl_easy_init())) {
        refusal.reason = "the HTTP library could not start a request";
        return nullptr;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.address.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    // A body announced longer than the bound ends before it is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
    if (!options_.certificateFile.empty())
        curl_easy_setopt(e, CURLOPT_CAINFO, options_.certificateFile.c_str());
    curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    // Proxies from the environment are not consulted: requests go where the address says.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    for (const std::string& h : request.headers)
        t->headers = curl_slist_append(t->headers, h.c_str());
    if (request.method == HttpRequest::Method::Post) {
        t->body = encodeForm(request.form);
        t->headers =
            curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    return t;
}

HttpCall CurlHttp::send(HttpRequest request, HttpReplyHandler onReply, HttpErrorHandler onError) {
    auto state = std::make_shared<HttpCall::State>();
    state->onReply = std::move(onReply);
    state->onError = std::move(onError);
    const uint64_t id = nextId_++;
    calls_.emplace(id, state);
    HttpError refusal;
    if (auto t = prepare(id, request, refusal)) {
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            incoming_.push_back(std::move(t));
        }
        curl_multi_wakeup(asMulti(multi_));
    } else {
        refused_.push_back({id, std::nullopt, std::move(refusal)});
    }
    return HttpCall(std::move(state));
}

CurlHttp::Finished CurlHttp::outcome(Transfer& t, int curlCode) const {
    Finished f;
    f.id = t.id;
    f.error.received = t.taken;
    const auto code = static_cast<CURLcode>(curlCode);
    if (t.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        f.error.kind = HttpError::Kind::TooLarge;
        f.error.reason = "the reply is larger than the game reads (" +
                         std::to_string(options_.maxReplyBytes) + " bytes of body, " +
                         std::to_string(kMaxHeaderBytes) + " of headers)";
        return f;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        f.error.kind = HttpError::Kind::TimedOut;
        f.error.reason = curl_easy_strerror(code);
        return f;
    }
    if (code != CURLE_OK) {
        f.error.kind = HttpError::Kind::Connection;
        f.error.reason = curl_easy_strerror(code);
        return f;
    }
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300 && status <= 399) {
        f.error.kind = HttpError::Kind::Redirect;
        f.error.reason = "HTTP status " + std::to_string(status) + ": redirects are not followed";
        return f;
    }
    if (status < 200 || status > 299) {
        f.error.kind = HttpError::Kind::Status;
        f.error.reason = "HTTP status " + std::to_string(status);
        return f;
    }
    f.reply = HttpReply{status, std::move(t.received)};
    return f;
}

// The worker: takes new and cancelled requests, moves the transfers on, hands over the
// finished ones, then sleeps until the network or the game thread has something for it.
void CurlHttp::work() {
    // Signals are the game thread's: SIGTERM and SIGINT reach it as before, and a SIGPIPE of a
    // write here stays with this thread (the write just fails) instead of ending the game.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    CURLM* multi = asMulti(multi_);
    std::vector<std::unique_ptr<Transfer>> live;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> added;
        std::vector<uint64_t> cancels;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            added.swap(incoming_);
            cancels.swap(cancelled_);
        }
        std::vector<Finished> done;
        for (auto& t : added) {
            if (curl_multi_add_handle(multi, t->easy) == CURLM_OK) {
                live.push_back(std::move(t));
            } else {
                Finished f;
                f.id = t->id;
                f.error = {HttpError::Kind::NotSent, "the HTTP library could not queue it", 0};
                done.push_back(std::move(f));
            }
        }
        for (const uint64_t id : cancels) {
            auto it =
                std::find_if(live.begin(), live.end(), [id](const auto& t) { return t->id == id; });
            if (it == live.end()) continue;
            curl_multi_remove_handle(multi, (*it)->easy);
            live.erase(it);
        }
        int still = 0;
        curl_multi_perform(multi, &still);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const int code = msg->data.result;
            auto it = std::find_if(live.begin(), live.end(),
                                   [easy](const auto& t) { return t->easy == easy; });
            if (it == live.end()) continue;
            done.push_back(outcome(**it, code));
            curl_multi_remove_handle(multi, easy);
            live.erase(it);
        }
        if (!done.empty()) {
            std::lock_guard<std::mutex> lock(mutex_);
            for (Finished& f : done) finished_.push_back(std::move(f));
        }
        curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
    for (auto& t : live) curl_multi_remove_handle(multi, t->easy);
}

void CurlHttp::poll() {
    // Cancelled calls leave; their transfers are dropped by the worker.
    std::vector<uint64_t> cancels;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->second->done) {
            cancels.push_back(it->first);
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<Finished> now = std::move(refused_);
    refused_.clear();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Finished& f : finished_) now.push_back(std::move(f));
        finished_.clear();
        cancelled_.insert(cancelled_.end(), cancels.begin(), cancels.end());
    }
    if (!cancels.empty()) curl_multi_wakeup(asMulti(multi_));
    // A continuation may send new requests: each result looks its call up afresh.
    for (Finished& f : now) {
        auto it = calls_.find(f.id);
        if (it == calls_.end()) continue;
        const std::shared_ptr<HttpCall::State> state = std::move(it->second);
        calls_.erase(it);
        if (f.reply)
            HttpCall::deliverReply(*state, *f.reply);
        else
            HttpCall::deliverError(*state, f.error);
    }
}

}  // namespace wh
