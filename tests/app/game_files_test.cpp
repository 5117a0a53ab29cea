/*
 * Checks which packages folder, icon and web engine module locateGameFiles picks, given the
 * executable's folder and the WOOLHAVEN_RESSOURCES setting. Each test lays out a Places tree on
 * disk, then passes in its build places and a lookup backed by a map, so a case chooses its own
 * variables. Found paths are compared in one test, failures and their messages in the other.
 */
#include "app/game_files.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// A build folder, a source tree and an install prefix side by side in a scratch folder.
struct Places {
    // Only folders are made, with no icon or module file, so the lookups succeed on the folders
    // alone. The scratch member is initialised before this body runs, which lets root() be used
    // here.
    Places() {
        fs::create_directories(root() / "build");
        fs::create_directories(root() / "source" / "ressources");
        fs::create_directories(root() / "prefix" / "bin");
        fs::create_directories(root() / "prefix" / "share" / "woolhaven" / "ressources");
        fs::create_directories(root() / "other");
    }
    fs::path root() const { return scratch.path; }
    BuildPlaces build() const {
        // The relative entries fit the expected paths when taken from the executable's folder:
        // prefix/bin with ../share gives prefix/share.
        return {"../share", root() / "build", root() / "source", "../lib"};
    }
    EnvironmentLookup env(std::map<std::string, std::string> vars) const {
        // The map is captured by copy because the lookup outlives the parameter. An absent name
        // gives nullopt, while a name set to "" gives an empty string, and the last case below
        // relies on that difference.
        return [vars](std::string_view name) -> std::optional<std::string> {
            const auto it = vars.find(std::string(name));
            if (it == vars.end()) return std::nullopt;
            return it->second;
        };
    }
    test::ScratchDir scratch{"wh-game-files"};
};

TEST(GameFiles, InstalledBesideTheExecutableInTheBuildTreeFromTheSourceOrWhereTheSettingSays) {
    Places p;
    const fs::path prefix = p.root() / "prefix";
    struct Case {
        fs::path executableDir;
        std::map<std::string, std::string> env;
        fs::path ressources, icon, webEngine;
    };
    const fs::path installedEngine = prefix / "lib" / "woolhaven" / "woolhaven-webkit.so";
    // The setting moves the packages alone; icon and engine still follow the executable's folder.
    // An empty setting gives the same result as none.
    const Case cases[] = {
        {prefix / "bin",
         {},
         prefix / "share" / "woolhaven" / "ressources",
         prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "woolhaven.png",
         installedEngine},
        {p.root() / "build",
         {},
         p.root() / "source" / "ressources",
         p.root() / "source" / "app" / "desktop" / "woolhaven_256.png",
         p.root() / "build" / "woolhaven-webkit.so"},
        {prefix / "bin",
         {{"WOOLHAVEN_RESSOURCES", (p.root() / "other").string()}},
         p.root() / "other",
         prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "woolhaven.png",
         installedEngine},
        {prefix / "bin",
         {{"WOOLHAVEN_RESSOURCES", ""}},
         prefix / "share" / "woolhaven" / "ressources",
         prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "woolhaven.png",
         installedEngine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executableDir.string());
        std::string error;
        const auto files = locateGameFiles(c.executableDir, p.env(c.env), p.build(), error);
        ASSERT_TRUE(files) << error;
        // Normalising works on the text alone, so bin/../share equals share and the icon need not
        // exist.
        EXPECT_EQ(files->ressources.lexically_normal(), c.ressources.lexically_normal());
        EXPECT_EQ(files->icon.lexically_normal(), c.icon.lexically_normal());
        EXPECT_EQ(files->webEngine.lexically_normal(), c.webEngine.lexically_normal());
    }
}

TEST(GameFiles, MissingPackagesAreAnErrorNamingWhereTheyWereLookedFor) {
    Places p;
    std::string error;
    // An install whose share folder is gone does not fall back on a source tree.
    const fs::path lone = p.root() / "lone" / "bin";
    fs::create_directories(lone);
    // The source tree's ressources folder exists and is passed in through build(), so falling back
    // on it would succeed and fail this check.
    EXPECT_FALSE(locateGameFiles(lone, p.env({}), p.build(), error));
    EXPECT_NE(error.find((p.root() / "lone" / "share" / "woolhaven" / "ressources").string()),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("WOOLHAVEN_RESSOURCES"), std::string::npos) << error;

    const auto missing = (p.root() / "nowhere").string();
    // This prefix has a usable share folder, so the failure shows that a setting naming a missing
    // folder is not quietly replaced by the installed packages.
    EXPECT_FALSE(locateGameFiles(p.root() / "prefix" / "bin",
                                 p.env({{"WOOLHAVEN_RESSOURCES", missing}}), p.build(), error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
}

}  // namespace
}  // namespace wh
