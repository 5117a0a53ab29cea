/*
 * Sends requests through CurlHttp to servers on the loopback interface and checks how each one
 * ends. A send only starts the request; repeated calls to poll move it along and run one of its
 * two continuations, which record the result in an Outcome. Most tests go through settle, which
 * polls until that happens and then checks that it happened once. The first fixture covers plain
 * HTTP, failures and cancelling, and the second repeats a post over TLS with certificates made by
 * the openssl tool.
 */
#include "runtime/net/curl_http.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/loopback_server.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

using test::LoopbackServer;

// What one request ended with.
struct Outcome {
    // Which of the two is filled tells a reply from a failure; calls counts both kinds together,
    // so a request that reported twice, or in both ways, would show.
    std::optional<HttpReply> reply;
    std::optional<std::string> error;
    int calls = 0;
    bool done() const { return calls > 0; }
};

// The continuations write through a reference, so out has to outlive the request unless it is
// cancelled. The returned HttpCall may be dropped: doing so does not cancel, and several tests
// ignore it and still get their answer.
HttpCall sendTo(CurlHttp& http, HttpRequest request, Outcome& out) {
    return http.send(
        std::move(request),
        [&out](const HttpReply& r) {
            out.reply = r;
            ++out.calls;
        },
        [&out](const std::string& e) {
            out.error = e;
            ++out.calls;
        });
}

// Leaves the method unset and so relies on Post being the default of HttpRequest.
HttpRequest post(const std::string& address, FormVariables form = {}) {
    HttpRequest request;
    request.address = address;
    request.form = std::move(form);
    return request;
}

// A failed ASSERT here leaves only this helper, not the test that called it, so callers still
// check the outcome themselves.
void settle(CurlHttp& http, Outcome& out) {
    ASSERT_TRUE(test::pumpUntil([&] { http.poll(); }, [&] { return out.done(); }));
    // Nothing further arrives for a request that has ended.
    for (int i = 0; i < 5; ++i) http.poll();
    EXPECT_EQ(out.calls, 1);
}

class Http : public ::testing::Test {
  protected:
    void SetUp() override {
        // Answers with the number of form variables the server decoded, so three sent variables
        // come back as got=3.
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
        server.post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back until a test opens the gate, which makes the request outlast a
            // time-out or stay unfinished while it is cancelled.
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
    // Checks the raw body: variables in the order given, a space as %20 rather than a plus sign,
    // and the comma, ampersand and address marks escaped too. The param checks below then show
    // that the values decode back to the originals.
    EXPECT_EQ(seen[0].body,
              "Uid=1001%2C&Fullname=Ada%20%26%20Bo&Thumb=http%3A%2F%2Fx%2Fp%3Ftype%3Dsquare");
    EXPECT_EQ(seen[0].param("Fullname"), "Ada & Bo");
    EXPECT_EQ(seen[0].param("Uid"), "1001,");

    Outcome me;
    HttpRequest get;
    get.method = HttpRequest::Method::Get;
    get.address = server.base() + "/me";
    // A header is given as one complete line, name and value together.
    get.headers = {"Authorization: Bearer t0k"};
    sendTo(http, get, me);
    settle(http, me);
    ASSERT_TRUE(me.reply);
    EXPECT_EQ(me.reply->body, "{\"auth\":\"Bearer t0k\"}");
}

TEST_F(Http, FailuresEndAsIoErrors) {
    CurlHttpOptions quick;
    quick.connectTimeoutMs = 2000;
    // Short enough to end the held /slow request quickly; the same limit covers the other cases,
    // which fail on their own.
    quick.totalTimeoutMs = 300;
    CurlHttp http(quick);
    struct Case {
        const char* name;
        std::string address;
    };
    // A 404 is a complete HTTP answer, yet it has to arrive as an error and not as a reply with
    // that status. The file address must be turned down as well, although libcurl itself commonly
    // knows that scheme.
    const Case cases[] = {
        {"status 404", server.base() + "/missing"},
        {"refused connection",
         "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/x"},
        {"time-out", server.base() + "/slow"},
        {"not a web address", "file:///etc/passwd"},
    };
    for (const auto& c : cases) {
        Outcome out;
        sendTo(http, post(c.address), out);
        settle(http, out);
        EXPECT_TRUE(out.error) << c.name;
        EXPECT_FALSE(out.reply) << c.name;
    }
}

TEST_F(Http, CancelDetachesBothContinuations) {
    CurlHttp http;
    Outcome slow, refused;
    HttpCall a = sendTo(http, post(server.base() + "/slow"), slow);
    HttpCall b =
        sendTo(http, post("http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/x"),
               refused);
    EXPECT_TRUE(a.pending());
    // Both calls are cancelled before the first poll, while neither continuation can have run yet.
    a.cancel();
    b.cancel();
    EXPECT_FALSE(a.pending());
    // Lets the held handler answer, so a late reply would arrive during the polling below and be
    // counted if its continuation were still attached.
    server.gate().open();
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
    // Each refused case breaks one condition alone: the first has the right host but no trust, the
    // third is trusted but names another host.
    const Case cases[] = {
        {"self-signed, not trusted", "loopback", "", false},
        {"trusted, for this host", "loopback", "loopback.pem", true},
        {"trusted, for another host", "elsewhere", "elsewhere.pem", false},
    };
    for (const auto& c : cases) {
        test::BasicLoopbackServer<httplib::SSLServer> server(
            file(std::string(c.serverCert) + ".pem").c_str(),
            file(std::string(c.serverCert) + ".key").c_str());
        // False when the certificate or key could not be loaded, which would otherwise look like a
        // refused connection.
        ASSERT_TRUE(server.server().is_valid()) << c.name;
        server.post("/woolhaven/score_update.php",
                    [](const httplib::Request&, httplib::Response& res) {
                        res.set_content("msg=1", "text/plain");
                    });
        ASSERT_TRUE(server.start()) << c.name;
        CurlHttpOptions options;
        // A self-signed certificate is its own issuer, so naming its file here is enough to trust
        // it.
        if (*c.trusted) options.certificateFile = file(c.trusted);
        CurlHttp http(options);
        Outcome out;
        sendTo(http, post(server.base("https") + "/woolhaven/score_update.php"), out);
        settle(http, out);
        EXPECT_EQ(out.reply.has_value(), c.accepted) << c.name;
        // The certificate is checked in the handshake, before any HTTP is sent, so a refused
        // server must not have seen the post at all.
        EXPECT_EQ(server.seenAt("/woolhaven/score_update.php").size(), c.accepted ? 1u : 0u)
            << c.name;
    }
}

}  // namespace
}  // namespace wh
