/*
 * Drives CurlHttp against servers on the loopback interface and checks how each request ends.
 * sendTo() ties both continuations of a request to one Outcome, settle() pumps poll() until one of
 * them has run, and the test then reads the reply or the error. The fixtures register their routes
 * first and start the server last. The continuations write to the Outcome by reference, so it has
 * to live until its request has ended or been cancelled.
 */
#include "runtime/net/curl_http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/hostile_replies.h"
#include "tests/support/loopback_server.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

using test::LoopbackServer;

// What one request ended with.
struct Outcome {
    std::optional<HttpReply> reply;
    std::optional<HttpError> error;
    // Both continuations count here, so a request that ended twice, or once each way, shows as 2.
    int calls = 0;
    bool done() const { return calls > 0; }
};

// Most tests drop the returned handle and still wait for an end, so destroying an HttpCall must
// not cancel its request.
HttpCall sendTo(CurlHttp& http, HttpRequest request, Outcome& out) {
    return http.send(
        std::move(request),
        [&out](const HttpReply& r) {
            out.reply = r;
            ++out.calls;
        },
        [&out](const HttpError& e) {
            out.error = e;
            ++out.calls;
        });
}

// Leaves the method at its default, which has to be POST: the routes these requests go to are
// registered with post().
HttpRequest post(const std::string& address, FormVariables form = {}) {
    HttpRequest request;
    request.address = address;
    request.form = std::move(form);
    return request;
}

// A failed ASSERT returns from this helper only, not from the test that called it. Callers
// therefore assert on the reply or error themselves before they read it.
void settle(CurlHttp& http, Outcome& out) {
    ASSERT_TRUE(test::pumpUntil([&] { http.poll(); }, [&] { return out.done(); }));
    // Nothing further arrives for a request that has ended.
    for (int i = 0; i < 5; ++i) http.poll();
    EXPECT_EQ(out.calls, 1);
}

class Http : public ::testing::Test {
  protected:
    void SetUp() override {
        // The body reports how many form variables the server parsed, so three variables come back
        // as "got=3&msg=1".
        server.post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("got=" + std::to_string(req.params.size()) + "&msg=1",
                            "application/x-www-form-urlencoded");
        });
        server.get("/me", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("{\"auth\":\"" + req.get_header_value("Authorization") + "\"}",
                            "application/json");
        });
        server.post("/missing",
                    [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Holds its reply until the gate opens, which keeps a request running for as long as a
        // test needs.
        server.post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.gate().wait();
            res.set_content("msg=1", "text/plain");
        });
        ASSERT_TRUE(server.start());
    }
    LoopbackServer server;
};

TEST_F(Http, PostSendsTheVariablesUrlEncodedAndHandsTheReplyBetweenFrames) {
    CurlHttp http;
    Outcome out;
    sendTo(http,
           post(server.base() + "/echo",
                {{"Uid", "1001,"}, {"Fullname", "Ada & Bo"}, {"Thumb", "http://x/p?type=square"}}),
           out);
    EXPECT_FALSE(out.done());  // never inside send
    settle(http, out);
    ASSERT_TRUE(out.reply);
    EXPECT_EQ(out.reply->status, 200);
    EXPECT_EQ(out.reply->body, "got=3&msg=1");
    const auto seen = server.seenAt("/echo");
    ASSERT_EQ(seen.size(), 1u);
    // Compares the raw body, because the parsed parameters would look the same with "+" for a
    // space. The "&" in the name and the "?" and "=" in the picture address must be escaped, or
    // they would split the form differently.
    EXPECT_EQ(seen[0].body,
              "Uid=1001%2C&Fullname=Ada%20%26%20Bo&Thumb=http%3A%2F%2Fx%2Fp%3Ftype%3Dsquare");
    EXPECT_EQ(seen[0].param("Fullname"), "Ada & Bo");
    EXPECT_EQ(seen[0].param("Uid"), "1001,");

    // The same client takes a second request once the first has ended, this time a GET with a
    // header of its own.
    Outcome me;
    HttpRequest get;
    get.method = HttpRequest::Method::Get;
    get.address = server.base() + "/me";
    get.headers = {"Authorization: Bearer t0k"};
    sendTo(http, get, me);
    settle(http, me);
    ASSERT_TRUE(me.reply);
    EXPECT_EQ(me.reply->body, "{\"auth\":\"Bearer t0k\"}");
}

TEST_F(Http, FailuresEndAsIoErrors) {
    CurlHttpOptions quick;
    quick.connectTimeoutMs = 2000;
    // This limit ends the /slow case, where the connection is made but no answer comes.
    quick.totalTimeoutMs = 300;
    CurlHttp http(quick);
    using Kind = HttpError::Kind;
    struct Case {
        const char* name;
        std::string address;
        std::string header;
        Kind kind;
    };
    // The NUL is joined on as a one-character std::string, since a NUL inside a plain literal
    // would end the text there. The cases that are refused before sending still report through
    // poll(), like the network failures.
    const Case cases[] = {
        {"status 404", server.base() + "/missing", "", Kind::Status},
        {"refused connection",
         "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/x", "",
         Kind::Connection},
        {"time-out", server.base() + "/slow", "", Kind::TimedOut},
        {"not a web address", "file:///etc/passwd", "", Kind::NotSent},
        // A header value never starts a header of its own.
        {"CR LF in a header", server.base() + "/echo", "Authorization: Bearer t\r\nX-Injected: yes",
         Kind::NotSent},
        {"bare LF in a header", server.base() + "/echo", "Authorization: Bearer t\nX-Injected: yes",
         Kind::NotSent},
        {"NUL in a header", server.base() + "/echo",
         "Authorization: Bearer t" + std::string(1, '\0') + "x", Kind::NotSent},
        {"tab in a header", server.base() + "/echo", "Authorization: Bearer\tt", Kind::NotSent},
    };
    for (const auto& c : cases) {
        Outcome out;
        HttpRequest request = post(c.address);
        if (!c.header.empty()) request.headers = {c.header};
        sendTo(http, request, out);
        EXPECT_FALSE(out.done()) << c.name;  // never inside send
        settle(http, out);
        ASSERT_TRUE(out.error) << c.name;
        EXPECT_EQ(out.error->kind, c.kind) << c.name << ": " << out.error->reason;
        EXPECT_FALSE(out.reply) << c.name;
    }
    // Four cases name /echo and none may reach it: a refused header stops the whole request,
    // rather than being dropped or cut short.
    EXPECT_TRUE(server.seenAt("/echo").empty());
}

// A server that misbehaves one way per request, against the bounds of the real client.
class Hostile : public ::testing::Test {
  protected:
    void SetUp() override {
        auto on = [this](const char* path, std::function<void(httplib::Response&)> reply) {
            server.post(path,
                        [reply](const httplib::Request&, httplib::Response& res) { reply(res); });
        };
        on("/flood", [this](httplib::Response& res) { test::floodBody(res, &hungUp); });
        // One byte over the bound with the length given up front in Content-Length. /over-chunked
        // sends the same size without a length, so there the client has to count what arrives.
        on("/over-announced", [](httplib::Response& res) {
            res.set_content(std::string(kBound + 1, 'x'), "text/plain");
        });
        on("/over-chunked", [](httplib::Response& res) { test::chunkedBody(res, kBound + 1); });
        on("/at-bound", [](httplib::Response& res) { test::chunkedBody(res, kBound); });
        on("/header-flood", [](httplib::Response& res) {
            // About 1 MB of header values before a body of five bytes, so it is the headers that
            // must run into the bound.
            for (int i = 0; i < 2000; ++i)
                res.set_header("X-Pad-" + std::to_string(i), std::string(500, 'p'));
            res.set_content("msg=1", "text/plain");
        });
        on("/silence",
           [this](httplib::Response& res) { test::headersThenSilence(res, server.gate()); });
        on("/drip", [this](httplib::Response& res) { test::dripBody(res, server.gate()); });
        on("/to-file", [](httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        on("/to-elsewhere", [](httplib::Response& res) {
            res.set_redirect("http://elsewhere.invalid/woolhaven/score_update.php");
        });
        // A 307 keeps the method, so a client that followed it would POST to /target and be
        // recorded there.
        on("/to-here", [](httplib::Response& res) { res.set_redirect("/target", 307); });
        on("/target", [](httplib::Response& res) { res.set_content("msg=1", "text/plain"); });
        ASSERT_TRUE(server.start());
    }
    static constexpr size_t kBound = kMaxReplyBytes;
    static constexpr size_t kChunk = 16 * 1024;  // the most one network read hands over
    // Written from the server's side and read by the test's thread, hence atomic. Declared before
    // the server, so it is destroyed after it: the /flood handler holds its address.
    std::atomic<bool> hungUp{false};
    test::LoopbackServer server;
};

TEST_F(Hostile, EachReplyEndsAtItsBound) {
    using Kind = HttpError::Kind;
    struct Case {
        const char* path;
        long timeoutMs;            // floods get the full time-out: they must end long before it
        std::optional<Kind> kind;  // none: a reply of the bound's size
    };
    // Only /silence and /drip are meant to run into the time-out, so they get a short one. The
    // other cases must end by their own rule within the long one.
    const Case cases[] = {
        {"/flood", 20000, Kind::TooLarge},        {"/over-announced", 20000, Kind::TooLarge},
        {"/over-chunked", 20000, Kind::TooLarge}, {"/at-bound", 20000, std::nullopt},
        {"/header-flood", 20000, Kind::TooLarge}, {"/silence", 500, Kind::TimedOut},
        {"/drip", 500, Kind::TimedOut},           {"/to-file", 20000, Kind::Redirect},
        {"/to-elsewhere", 20000, Kind::Redirect}, {"/to-here", 20000, Kind::Redirect},
    };
    for (const auto& c : cases) {
        CurlHttpOptions options;
        options.totalTimeoutMs = c.timeoutMs;
        // The time-out belongs to the client's options, so each case needs a client of its own.
        CurlHttp http(options);
        Outcome out;
        sendTo(http, post(server.base() + c.path), out);
        settle(http, out);
        if (!c.kind) {
            ASSERT_TRUE(out.reply) << c.path << ": " << (out.error ? out.error->reason : "");
            EXPECT_EQ(out.reply->body.size(), kBound) << c.path;
            continue;
        }
        ASSERT_TRUE(out.error) << c.path << " answered " << out.reply->body.size() << " bytes";
        EXPECT_EQ(out.error->kind, *c.kind) << c.path << ": " << out.error->reason;
        // The client may notice the excess only after a read has come in, so the count can pass
        // the bound by one chunk but no more.
        EXPECT_LE(out.error->received, kBound + kChunk) << c.path;
    }
    // Redirects are not followed, wherever they lead.
    EXPECT_TRUE(server.seenAt("/target").empty());
}

// The client reads on a thread of its own: a flood is read to its bound and hung up on while
// no frame runs at all, and the next poll() only hands over the end. Frames pumped meanwhile
// never touch the network.
TEST_F(Hostile, AFloodIsReadOffTheFrameLoop) {
    CurlHttp http;
    Outcome out;
    sendTo(http, post(server.base() + "/flood"), out);
    // The frame step is empty, so poll() is not called here and only the client's own thread can
    // have read up to the bound.
    ASSERT_TRUE(test::pumpUntil([] {}, [this] { return hungUp.load(); }))
        << "the flood was not read without frames";
    ASSERT_TRUE(test::pumpUntil([&] { http.poll(); }, [&] { return out.done(); }));
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->kind, HttpError::Kind::TooLarge);

    // Frames counted while a second flood and a drip run: each frame hands over what has
    // ended, and the frames go on while the drip waits for its time-out.
    CurlHttpOptions quick;
    quick.totalTimeoutMs = 800;
    // Separate clients, since only the drip gets the short time-out; the flood has to end by its
    // size.
    CurlHttp flooded, dripped(quick);
    Outcome flood, drip;
    sendTo(flooded, post(server.base() + "/flood"), flood);
    sendTo(dripped, post(server.base() + "/drip"), drip);
    int frames = 0, framesAfterTheFlood = 0;
    ASSERT_TRUE(test::pumpUntil(
        [&] {
            flooded.poll();
            dripped.poll();
            ++frames;
            // Counts the frames between the two ends. If dripped.poll() blocked until the
            // time-out, the drip would be done by the time this line ran, and the count would stay
            // 0.
            if (flood.done() && !drip.done()) ++framesAfterTheFlood;
        },
        [&] { return drip.done(); }));
    ASSERT_TRUE(flood.error);
    EXPECT_EQ(flood.error->kind, HttpError::Kind::TooLarge);
    ASSERT_TRUE(drip.error);
    EXPECT_EQ(drip.error->kind, HttpError::Kind::TimedOut);
    EXPECT_GT(framesAfterTheFlood, 0) << frames << " frames";
}

TEST_F(Http, CancelDetachesBothContinuations) {
    CurlHttp http;
    Outcome slow, refused;
    HttpCall a = sendTo(http, post(server.base() + "/slow"), slow);
    HttpCall b =
        sendTo(http, post("http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/x"),
               refused);
    EXPECT_TRUE(a.pending());
    // Cancelling takes effect on the handle at once, with no poll() in between, as the check on
    // pending() shows.
    a.cancel();
    b.cancel();
    EXPECT_FALSE(a.pending());
    // Lets the held handler answer, so that a late reply can arrive for a call that is already
    // cancelled.
    server.gate().open();
    // The result is not checked here because the next line does so: cancelled requests must also
    // leave the client's running count, not just lose their continuations.
    test::pumpUntil([&] { http.poll(); }, [&] { return http.running() == 0; }, 2000);
    EXPECT_EQ(http.running(), 0u);
    EXPECT_EQ(slow.calls, 0);
    EXPECT_EQ(refused.calls, 0);
}

// HTTPS against a certificate made for this run (openssl, when it is installed).
class Https : public ::testing::Test {
  protected:
    // A self-signed certificate for `subjectAltName` with its key, in the scratch folder.
    bool makeCertificate(const std::string& stem, const std::string& altName) {
        std::filesystem::create_directories(dir.path);
        const std::string cert = (dir.path / (stem + ".pem")).string();
        const std::string key = (dir.path / (stem + ".key")).string();
        // The key is left without a passphrase so that the server can load it unattended. The
        // alternative name carries the host that the client compares with the address.
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj /CN=woolhaven-test -addext subjectAltName=" +
            altName + " -keyout '" + key + "' -out '" + cert + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }
    std::string file(const std::string& name) const { return (dir.path / name).string(); }
    test::ScratchDir dir{"wh-https"};
};

TEST_F(Https, CertificateAndHostAreChecked) {
    // A machine without the openssl tool skips the test instead of failing it.
    if (std::system("openssl version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "openssl is not installed";
    ASSERT_TRUE(makeCertificate("loopback", "IP:127.0.0.1"));
    ASSERT_TRUE(makeCertificate("elsewhere", "DNS:elsewhere.invalid"));
    struct Case {
        const char* name;
        const char* serverCert;
        const char* trusted;  // "" for the system's certificates
        bool accepted;
    };
    // The first case fails on trust alone and the last on the host name alone, so each check is
    // shown to work without the other.
    const Case cases[] = {
        {"self-signed, not trusted", "loopback", "", false},
        {"trusted, for this host", "loopback", "loopback.pem", true},
        {"trusted, for another host", "elsewhere", "elsewhere.pem", false},
    };
    for (const auto& c : cases) {
        // The certificate is given to the server's constructor, so each case starts a new server.
        test::BasicLoopbackServer<httplib::SSLServer> server(
            file(std::string(c.serverCert) + ".pem").c_str(),
            file(std::string(c.serverCert) + ".key").c_str());
        ASSERT_TRUE(server.server().is_valid()) << c.name;
        server.post("/woolhaven/score_update.php",
                    [](const httplib::Request&, httplib::Response& res) {
                        res.set_content("msg=1", "text/plain");
                    });
        ASSERT_TRUE(server.start()) << c.name;
        CurlHttpOptions options;
        // An empty name leaves certificateFile at its default, so the self-signed certificate is
        // unknown to the client.
        if (*c.trusted) options.certificateFile = file(c.trusted);
        CurlHttp http(options);
        Outcome out;
        sendTo(http, post(server.base("https") + "/woolhaven/score_update.php"), out);
        settle(http, out);
        EXPECT_EQ(out.reply.has_value(), c.accepted) << c.name;
        // A refused certificate must end the connection before the request goes out, so the server
        // may not have seen any of it.
        EXPECT_EQ(server.seenAt("/woolhaven/score_update.php").size(), c.accepted ? 1u : 0u)
            << c.name;
    }
}

}  // namespace
}  // namespace wh
