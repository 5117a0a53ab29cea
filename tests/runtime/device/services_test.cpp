/*
 * Tests the services between the game and the system: the search for the documents folder, the
 * check of web addresses, the lifecycle, clock, random numbers and trace. The folder tests hand in
 * their own environment and a temporary home, so the machine's settings do not decide the result.
 * Where a folder is missing or ignored, the trace line is checked as well as the path. The
 * scripted services are tested themselves, because other tests can only rely on them if their
 * order, ranges and counts hold.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "runtime/device/clock.h"
#include "runtime/device/documents.h"
#include "runtime/device/lifecycle.h"
#include "runtime/device/trace.h"
#include "tests/support/child_process.h"

namespace wh {
namespace {

// The map is captured by value, so the lookup stays valid after the caller's temporary is gone. A
// name that is absent gives nullopt and an empty value gives an empty string, which lets the tests
// tell unset from empty.
EnvironmentLookup fakeEnvironment(std::map<std::string, std::string> vars) {
    return [vars](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// Gives each test its own home with a .config folder, and removes it afterwards. The test's name
// is part of the path, so two tests of this fixture do not see each other's files.
class DocumentsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = std::filesystem::temp_directory_path() /
                ("wh-docs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(home_ / ".config");
    }
    void TearDown() override { std::filesystem::remove_all(home_); }
    // Replaces earlier contents. The temporary stream closes at the end of the statement, so the
    // text is on file before the next search reads it.
    void userDirs(const std::string& text) {
        std::ofstream(home_ / ".config" / "user-dirs.dirs") << text;
    }
    std::filesystem::path home_;
};

// Removes one source at a time to show the order: WOOLHAVEN_DOCUMENTS, then XDG_DOCUMENTS_DIR,
// then the entry in user-dirs.dirs. $HOME in that entry stands for the HOME passed in, which is
// why the result lies under home_.
TEST_F(DocumentsFolder, FirstMatchWins) {
    userDirs(
        "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    const std::string home = home_.string();
    EXPECT_EQ(
        findDocumentsFolder(fakeEnvironment(
            {{"HOME", home}, {"WOOLHAVEN_DOCUMENTS", "/tmp/t"}, {"XDG_DOCUMENTS_DIR", "/x"}})),
        "/tmp/t");
    EXPECT_EQ(findDocumentsFolder(fakeEnvironment({{"HOME", home}, {"XDG_DOCUMENTS_DIR", "/x"}})),
              "/x");
    EXPECT_EQ(findDocumentsFolder(fakeEnvironment({{"HOME", home}})), home_ / "Dokumente");
    // An empty override counts as unset.
    EXPECT_EQ(findDocumentsFolder(fakeEnvironment({{"HOME", home}, {"WOOLHAVEN_DOCUMENTS", ""}})),
              home_ / "Dokumente");
}

// The same home is searched with no file, with a relative entry and with an absolute one. A
// relative entry counts as no entry, since it would depend on the working directory.
TEST_F(DocumentsFolder, FallsBackToHomeDocuments) {
    const std::string home = home_.string();
    EXPECT_EQ(findDocumentsFolder(fakeEnvironment({{"HOME", home}})), home_ / "Documents");
    userDirs("XDG_DOCUMENTS_DIR=\"relative/path\"\n");  // not a usable value
    EXPECT_EQ(findDocumentsFolder(fakeEnvironment({{"HOME", home}})), home_ / "Documents");
    userDirs("XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
    EXPECT_EQ(findDocumentsFolder(fakeEnvironment({{"HOME", home}})), "/srv/docs");
}

// Without a usable HOME the save must not land in a "Documents" folder of wherever the game was
// started: the account's home from the password database is used, and with none there is no
// documents folder at all.
TEST_F(DocumentsFolder, WithoutHomeTheAccountsHomeOrNoneAtAll) {
    const std::string account = home_.string();
    // Returns a function that hands out a fixed home, so the table decides what the account has
    // and the password database is not asked.
    auto accountHas = [](std::optional<std::string> home) { return [home] { return home; }; };
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::optional<std::string> accountHome;
        std::filesystem::path folder;
    };
    const std::vector<Case> cases = {
        {"HOME unset", {}, account, home_ / "Documents"},
        {"HOME empty", {{"HOME", ""}}, account, home_ / "Documents"},
        {"HOME relative", {{"HOME", "."}}, account, home_ / "Documents"},
        {"relative XDG values",
         {{"XDG_DOCUMENTS_DIR", "docs"}, {"XDG_CONFIG_HOME", "cfg"}},
         account,
         home_ / "Documents"},
        {"no home anywhere", {}, std::nullopt, {}},
        {"an account home that is relative", {}, std::string("home"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturingTrace trace;
        EXPECT_EQ(findDocumentsFolder(fakeEnvironment(c.env), trace, accountHas(c.accountHome)),
                  c.folder);
        // The warning must appear exactly when there is no folder: a missing one is not passed
        // over in silence, and a usable one raises no false alarm.
        EXPECT_EQ(trace.contains("runs without saving"), c.folder.empty());
    }
    // The real account of the test process has a home (a relative one never comes out).
    CapturingTrace trace;
    // The account running the test is unknown, so only the rule can be checked: the result is
    // empty or absolute.
    const auto real = findDocumentsFolder(fakeEnvironment({}), trace, accountHome());
    EXPECT_TRUE(real.empty() || real.is_absolute()) << real;
}

// A user-dirs.dirs that is a link to a device that never ends, a pipe nobody writes to, a folder
// or a huge file is ignored with a trace line, and the read never hangs: each case runs in a
// child process that the test kills after a few seconds.
TEST_F(DocumentsFolder, UserDirsThatIsNoSmallRegularFileIsIgnored) {
    const auto file = home_ / ".config" / "user-dirs.dirs";
    // In the oversized case this valid line comes first. A reader that took only the leading part
    // of the file would answer /srv/docs and fail the case.
    const std::string line = "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
        {"a link to /dev/urandom", [&] { std::filesystem::create_symlink("/dev/urandom", file); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a folder", [&] { std::filesystem::create_directory(file); }},
        {"larger than the bound",
         [&] { userDirs(line + std::string(kUserDirsLimit, '#') + "\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, be it a pipe, a folder or a link. For a link only
        // the link goes, not the device behind it.
        std::filesystem::remove_all(file);
        c.make();
        // The parent sees just the exit code, so both conditions are folded into it: 0 means the
        // fallback folder was chosen and the trace mentions the ignored file.
        const test::ChildEnd end = test::runInChild([&] {
            CapturingTrace trace;
            const auto folder = findDocumentsFolder(fakeEnvironment({{"HOME", home_.string()}}),
                                                    trace, accountHome());
            return folder == home_ / "Documents" && trace.contains("ignored") ? 0 : 1;
        });
        EXPECT_TRUE(end.finished) << "hung";
        EXPECT_EQ(end.exitCode, 0);
    }
    // The same line in a small regular file is read.
    std::filesystem::remove_all(file);
    // Shows that the cases above were turned down for the kind or size of the file and not for its
    // text.
    userDirs(line);
    EXPECT_EQ(findDocumentsFolder(fakeEnvironment({{"HOME", home_.string()}})), "/srv/docs");
}

// The scheme may be in capitals, but a host must follow it. A space or a line break rules out the
// whole address, even behind a valid host.
TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"http://example.org", true},
        {"HTTPS://example.org/a?b=c#d", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.url), c.ok) << c.url;
}

TEST(BasicLifecycle, KeepsWhatTheGameAskedFor) {
    BasicLifecycle life("/docs");
    std::vector<BasicLifecycle::Call> told;
    life.observe([&](BasicLifecycle::Call c) { told.push_back(c); });
    EXPECT_EQ(life.frameRate(), 32);
    life.setFrameRate(0.2);
    EXPECT_EQ(life.frameRate(), 0.2);
    life.setFrameRate(0);
    life.setFrameRate(-5);
    life.setFrameRate(std::numeric_limits<double>::infinity());
    EXPECT_EQ(life.frameRate(), 0.2);
    life.setKeepAwake(true);
    EXPECT_TRUE(life.keepAwake());
    using Call = BasicLifecycle::Call;
    // All four rate calls reach the observer, although 0, -5 and infinity leave the rate at 0.2.
    // An observer should therefore read the current rate and not take a call as a change.
    EXPECT_EQ(told, (std::vector<Call>{Call::FrameRate, Call::FrameRate, Call::FrameRate,
                                       Call::FrameRate, Call::KeepAwake}));
    EXPECT_FALSE(life.openInBrowser("file:///etc/passwd"));
    EXPECT_TRUE(life.openInBrowser("https://example.org"));
    // Only the accepted address is recorded; the refused file address leaves no entry.
    EXPECT_EQ(life.openedAddresses(), (std::vector<std::string>{"https://example.org"}));
    EXPECT_FALSE(life.exitRequested());
    life.exit();
    EXPECT_TRUE(life.exitRequested());
    life.exit();
    // Requests are counted and not merged into one flag, so a test can notice a second exit.
    EXPECT_EQ(life.exitRequests(), 2);
    EXPECT_EQ(life.documentsFolder(), "/docs");
}

TEST(ScriptedServices, TimerNeverGoesBackAndRandomHandsOutFedValues) {
    ScriptedTimer timer;
    timer.advance(40);
    timer.advance(-10);
    timer.set(20);
    // Both the step of -10 and the earlier time 20 are ignored, so the clock stays at 40 until a
    // later time is set.
    EXPECT_EQ(timer.milliseconds(), 40);
    timer.set(100);
    EXPECT_EQ(timer.milliseconds(), 100);

    ScriptedRandom random({0.25, 0.5});
    random.feed(0.75);
    EXPECT_EQ(random.next(), 0.25);
    EXPECT_EQ(random.next(), 0.5);
    EXPECT_EQ(random.next(), 0.75);
    EXPECT_EQ(random.next(), 0.0);  // ran out: the fallback
    random.setFallback(0.9);
    EXPECT_EQ(random.next(), 0.9);
    EXPECT_THROW(random.feed(1.0), std::invalid_argument);
    EXPECT_THROW(random.feed(-0.1), std::invalid_argument);
    random.feedUnchecked(1.0);
    // The two refused feeds left nothing in the queue, so the next value is the unchecked 1.0.
    // That call is the way to hand out a value outside the usual range from 0 up to but not
    // including 1.
    EXPECT_EQ(random.next(), 1.0);
    // Draws answered by the fallback count too: 0.25, 0.5, 0.75, 0.0, 0.9 and 1.0 make six.
    EXPECT_EQ(random.draws(), 6);

    ScriptedRandom withFallback({0.1}, 0.6);
    EXPECT_EQ(withFallback.next(), 0.1);
    EXPECT_EQ(withFallback.next(), 0.6);
    EXPECT_THROW(ScriptedRandom({0.5}, 1.0), std::invalid_argument);
    EXPECT_THROW(ScriptedRandom({1.5}), std::invalid_argument);
}

TEST(SystemRandom, StaysInTheUnitInterval) {
    SystemRandom random(12345);
    // Starting at the opposite ends lets the first draw replace both limits or move them inward.
    double lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const double v = random.next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With 20000 even draws, missing the lowest or highest hundredth is practically impossible, so
    // a failure points to a narrowed range. The fixed seed keeps the run repeatable.
    EXPECT_LT(lo, 0.01);
    EXPECT_GT(hi, 0.99);
}

TEST(CapturingTrace, KeepsLines) {
    CapturingTrace trace;
    trace.line("sound off: no device");
    // A part of a line is enough for a match, so tests need not repeat the full wording.
    EXPECT_TRUE(trace.contains("sound off"));
    EXPECT_FALSE(trace.contains("window"));
    EXPECT_EQ(trace.lines().size(), 1u);
}

}  // namespace
}  // namespace wh
