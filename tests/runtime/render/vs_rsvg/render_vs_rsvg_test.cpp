// Draws the project's own SVG test art and a table of small fixtures (one for each feature of
// the reader that designers' files need) with our renderer and with rsvg-convert (an independent
// SVG renderer), and checks that the pictures agree within a stated tolerance. Where librsvg
// 2.54 itself draws a case wrongly, a second independent renderer (CairoSVG) is the oracle.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/content/svg_document.h"
#include "runtime/render/png.h"
#include "runtime/render/renderer.h"

extern char** environ;

namespace wh {
namespace {

namespace fs = std::filesystem;

// Agreement required between the two renderers, over every channel of every pixel (premultiplied
// ARGB, 0..255): the mean absolute difference stays below `mean`, and at least `share` of the
// channel values differ by no more than `near`.
struct Tolerance {
    double mean;
    int near;
    double share;
};
// Vector art: both renderers end in cairo's rasteriser, so they agree almost exactly (measured:
// mean below 0.001, worst single value 1); the limits leave room for rounding only. Wrong
// geometry, colours, transforms, opacity (a group faded child by child instead of as one layer)
// or fill rules break them.
constexpr Tolerance kVectorArt{0.5, 8, 0.999};
// Text: the glyphs are the same DejaVu Sans outlines in the same boxes, but librsvg shapes text
// with Pango (kerning moves glyphs by up to a pixel), which our plain glyph run does not
// (measured: mean 1.7, 97.4% within 16). A missing, misplaced, wrongly sized or coloured line
// breaks these limits.
constexpr Tolerance kText{2.5, 16, 0.95};
// Pattern tiles: both draw the tile into whole pixels and repeat it, but librsvg leaves faint
// seams where turned tiles meet and resamples a tile stretched to whole pixels a little
// differently (measured: mean 0.55, 98.2% within 8, worst single value 23). A tile of the wrong
// size, place, content or transform differs by far more, over whole areas.
constexpr Tolerance kPatternTiles{1.0, 32, 0.999};

struct Diff {
    double mean = 0;
    double shareNear = 0;
    int worst = 0;
};

Diff compare(const BitmapData& ours, const BitmapData& theirs, int nearLimit) {
    Diff d;
    long long sum = 0, nearCount = 0, n = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const uint32_t a = ours.getPixel32(x, y), b = theirs.getPixel32(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                const int diff = std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                          static_cast<int>((b >> shift) & 0xFF));
                sum += diff;
                nearCount += diff <= nearLimit;
                d.worst = std::max(d.worst, diff);
                ++n;
            }
        }
    }
    d.mean = n ? static_cast<double>(sum) / n : 0;
    d.shareNear = n ? static_cast<double>(nearCount) / n : 1;
    return d;
}

// Runs a program with arguments (no shell involved, its output discarded); its exit status, or
// -1 when it cannot run.
int run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool haveRsvg() {
    static const bool found = run({"rsvg-convert", "--version"}) == 0;
    return found;
}

// Debian's python3-cairosvg, run by Debian's own interpreter.
constexpr const char* kDebianPython = "/usr/bin/python3";
bool haveCairoSvg() {
    static const bool found = run({kDebianPython, "-c", "import cairosvg"}) == 0;
    return found;
}

// Who draws the reference picture.
enum class Oracle { Rsvg, CairoSvg };

// "file:line: message" of the first error, for failure messages.
std::string firstError(const std::vector<ContentError>& errors) {
    if (errors.empty()) return "no error reported";
    const ContentError& e = errors.front();
    return e.file + ":" + std::to_string(e.line) + ": " + e.message;
}

struct Case {
    const char* file;
    double zoom;
    Tolerance tolerance = kVectorArt;
    Oracle oracle = Oracle::Rsvg;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.file << " at zoom " << c.zoom
        << (c.oracle == Oracle::CairoSvg ? " against CairoSVG" : "");
}

class RenderVsRsvg : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        for (char& ch : name)
            if (ch == '/') ch = '_';
        dir_ = fs::temp_directory_path() /
               ("wh_render_vs_rsvg_" + std::to_string(::getpid()) + "_" + name);
        fs::create_directories(dir_);
        // <switch> picks content by the reader's language, English; librsvg asks the locale.
        ::setenv("LANGUAGE", "en", 1);
    }
    fs::path dir_;
};

TEST_P(RenderVsRsvg, PicturesAgree) {
    const Case& c = GetParam();
    const bool cairo = c.oracle == Oracle::CairoSvg;
    if (!cairo && !haveRsvg()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    if (cairo && !haveCairoSvg()) GTEST_SKIP() << "CairoSVG (python3-cairosvg) is not installed";
    const fs::path svg = fs::path(WH_RENDER_ART) / c.file;
    const std::string stem =
        fs::path(c.file).stem().string() + "_" + std::to_string(static_cast<int>(c.zoom * 100));
    const fs::path theirsFile = dir_ / (stem + (cairo ? "_cairosvg.png" : "_rsvg.png"));
    if (cairo)
        ASSERT_EQ(run({kDebianPython, "-m", "cairosvg", "--scale", std::to_string(c.zoom),
                       "--output", theirsFile.string(), svg.string()}),
                  0);
    else
        ASSERT_EQ(run({"rsvg-convert", "--zoom", std::to_string(c.zoom), "--output",
                       theirsFile.string(), svg.string()}),
                  0);
    std::string error;
    auto theirs = readPng(theirsFile, error);
    ASSERT_NE(theirs, nullptr) << error;

    std::vector<ContentError> errors;
    auto doc = SvgDocument::read(svg, errors);
    ASSERT_NE(doc, nullptr) << firstError(errors);
    auto root = doc->instantiateRoot(doc->localFactory(errors), errors);
    ASSERT_TRUE(errors.empty()) << firstError(errors);
    ASSERT_NE(root, nullptr);

    BitmapData ours(theirs->width(), theirs->height());
    draw(ours, *root, Matrix::scaling(c.zoom, c.zoom), true);

    const Tolerance& t = c.tolerance;
    const Diff d = compare(ours, *theirs, t.near);
    const fs::path oursFile = dir_ / (stem + "_ours.png");
    const bool agree = d.mean < t.mean && d.shareNear >= t.share;
    if (!agree) writePng(ours, oursFile, error);
    EXPECT_TRUE(agree) << c.file << " at zoom " << c.zoom << ": mean difference " << d.mean
                       << ", share within " << t.near << ": " << d.shareNear << ", worst "
                       << d.worst << " (ours: " << oursFile << ", rsvg: " << theirsFile << ")";
    RecordProperty("mean_difference", std::to_string(d.mean));
    RecordProperty("share_near", std::to_string(d.shareNear));
    RecordProperty("worst", std::to_string(d.worst));
    if (agree) fs::remove_all(dir_);
}

std::string caseName(const ::testing::TestParamInfo<Case>& p) {
    return fs::path(p.param.file).stem().string() + "_zoom" +
           std::to_string(static_cast<int>(p.param.zoom * 100));
}

INSTANTIATE_TEST_SUITE_P(Art, RenderVsRsvg,
                         ::testing::Values(Case{"shapes.svg", 1}, Case{"shapes.svg", 2.25},
                                           Case{"gradients.svg", 1}, Case{"gradients.svg", 2.25},
                                           Case{"meadow.svg", 1}, Case{"meadow.svg", 2.25},
                                           Case{"text.svg", 1, kText},
                                           Case{"text.svg", 2.25, kText}),
                         caseName);

// One small fixture of our own for each thing designers' files need, at the game's two usual
// zooms.
std::vector<Case> fixtureCases() {
    const char* files[] = {
        "fixtures/viewbox_mm.svg",    "fixtures/viewbox_aspect.svg",
        "fixtures/viewbox_slice.svg", "fixtures/lenient_values.svg",
        "fixtures/colour_names.svg",  "fixtures/symbol_viewbox.svg",
        "fixtures/dashes.svg",        "fixtures/clip_paths.svg",
        "fixtures/switch.svg",        "fixtures/radial_focus.svg",
        "fixtures/clones.svg",        "fixtures/embedded_images.svg",
        "fixtures/markers.svg",
    };
    std::vector<Case> cases;
    for (const char* f : files)
        for (double zoom : {1.0, 2.25}) cases.push_back(Case{f, zoom});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RenderVsRsvg, ::testing::ValuesIn(fixtureCases()), caseName);

// Text drawn with the whole of a skewed transform, and pattern fills and strokes.
INSTANTIATE_TEST_SUITE_P(OwnTolerance, RenderVsRsvg,
                         ::testing::Values(Case{"fixtures/skewed_text.svg", 1, kText},
                                           Case{"fixtures/skewed_text.svg", 2.25, kText},
                                           Case{"fixtures/patterns.svg", 1, kPatternTiles},
                                           Case{"fixtures/patterns.svg", 2.25, kPatternTiles}),
                         caseName);

// Cases librsvg 2.54 draws wrongly, against CairoSVG instead: a gradient in bounding-box units
// on a rotated or skewed shape, and a symbol's content outside its view box (librsvg leaves it
// unclipped, and clips the content of a symbol whose overflow is visible).
INSTANTIATE_TEST_SUITE_P(
    SecondOracle, RenderVsRsvg,
    ::testing::Values(Case{"fixtures/gradient_rotated_box.svg", 1, kVectorArt, Oracle::CairoSvg},
                      Case{"fixtures/gradient_rotated_box.svg", 2.25, kVectorArt, Oracle::CairoSvg},
                      Case{"fixtures/symbol_overflow.svg", 1, kVectorArt, Oracle::CairoSvg},
                      Case{"fixtures/symbol_overflow.svg", 2.25, kVectorArt, Oracle::CairoSvg}),
    caseName);

}  // namespace
}  // namespace wh
