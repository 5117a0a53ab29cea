// The web settings files under hostile conditions: the file WOOLHAVEN_SETTINGS names, and the
// player's own settings.json, are each replaced by a pipe nobody writes to (it used to block
// the start for ever), a link to /dev/zero (it used to take gigabytes), a huge sparse file, a
// file one byte past the 64 KiB bound, or a folder. Each case runs under the harness's time
// limit: the file is named with its fault and skipped, and the other layers still apply.

#include <gtest/gtest.h>

#include <map>

#include "runtime/device/small_file.h"
#include "runtime/device/trace.h"
#include "shell/web_settings.h"
#include "tests/support/hostile_files.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

TEST(SettingsFile, AHostileLayerIsNamedAndSkipped) {
    test::ScratchDir dir("wh-hostile-settings");
    const fs::path shipped = dir.path / "shipped.json";
    const fs::path player = dir.path / "config" / "woolhaven" / "settings.json";
    const fs::path named = dir.path / "named.json";
    std::map<std::string, std::string> vars = {{"XDG_CONFIG_HOME", (dir.path / "config").string()},
                                               {kWebSettingsVariable, named.string()}};
    const EnvironmentLookup env = [&vars](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
    // A valid layer of exactly the bound: padded with blanks.
    std::string atTheBound = R"({"advertSite":"https://ads.example"})";
    atTheBound += std::string(kSettingsFileLimit - atTheBound.size(), ' ');

    for (const fs::path& hostile : {named, player}) {
        for (const test::HostileFile& h : test::hostileFiles(kSettingsFileLimit)) {
            SCOPED_TRACE(hostile.filename().string() + ": " + h.what);
            fs::remove_all(dir.path);
            test::writeFile(shipped, R"({"socialAppId":"1"})");
            test::writeFile(hostile == named ? player : named, atTheBound);
            h.make(hostile);
            const auto told = test::textFromChild([&] {
                CapturingTrace trace;
                const WebSettings s = loadWebSettings(shipped, env, trace);
                std::string out = s.socialAppId + " " + s.advertSite + "\n";
                for (const auto& line : trace.lines()) out += line + "\n";
                return out;
            });
            if (!told) {
                ADD_FAILURE() << "hung or crashed";
                continue;
            }
            EXPECT_EQ(told->substr(0, told->find('\n')), "1 https://ads.example");
            EXPECT_NE(told->find("settings " + hostile.string() + ": " + h.fault),
                      std::string::npos)
                << *told;
        }
    }
}

}  // namespace
}  // namespace wh
