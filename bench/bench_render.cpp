// Rendering speed: composing a device frame from a map and sprites, rasterising multi-frame
// library art at a phone's scale next to librsvg drawing the same SVG content in the same run,
// and loading and drawing whole SVG files (the project's own art and the reader's test
// fixtures), ours against librsvg in-process, per file median and p90.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>
#ifdef WH_BENCH_RSVG
#include <librsvg/rsvg.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/content/svg_document.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/render/cairo_bitmap.h"
#include "runtime/render/compositor.h"
#include "runtime/render/renderer.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Frame composition: a large opaque map bitmap under 40 sprite bitmaps.

constexpr int kSprites = 40;
constexpr int kSpriteSize = 64;

// Colour varies at two scales. A 32 x 32 tile fixes green (120 to 199) and red (60 to 99), and the
// exclusive-or of x and y varies blue from 40 to 55 inside it. The tile at x = 32, y = 0 has
// number 7919, so green is 120 + 79 = 199 and red 60 + 39 = 99.
std::shared_ptr<BitmapData> makeMap() {
    auto map = std::make_shared<BitmapData>(2048, 1536, false);
    for (int y = 0; y < map->height(); ++y) {
        for (int x = 0; x < map->width(); ++x) {
            const uint32_t tile = static_cast<uint32_t>((x / 32) * 7919 + (y / 32) * 104729);
            const uint32_t g = 120 + (tile % 80), r = 60 + (tile % 40), b = 40 + ((x ^ y) & 15);
            map->setPixel32(x, y, 0xFF000000 | (r << 16) | (g << 8) | b);
        }
    }
    return map;
}

// A soft-edged disc in one of a few colours, premultiplied.
std::shared_ptr<BitmapData> makeSprite(int variant) {
    auto sprite = std::make_shared<BitmapData>(kSpriteSize, kSpriteSize);
    // The centre is 32 and the radius 30, so the soft edge ends before the outermost pixels and
    // the border of the sprite stays transparent.
    const double c = kSpriteSize / 2.0, radius = kSpriteSize / 2.0 - 2;
    const uint32_t colours[] = {0xF7F4EA, 0x3B3030, 0xE94F37, 0x3A7BD5, 0xF2C14E, 0x7CB518};
    // Eight sprites are made from six colours, so variants 6 and 7 repeat the colours of 0 and 1
    // but are bitmaps of their own.
    const uint32_t rgb = colours[variant % 6];
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
            // Coverage falls from 1 to 0 over one pixel across the rim: a pixel centre 29.5 or
            // less from the middle is opaque, one at 30 gets 0.5, one at 30.5 or more gets 0.
            const double a = std::clamp(radius - d + 0.5, 0.0, 1.0);
            // Rounds to nearest, so 255 at half coverage becomes 128. Alpha goes through the same
            // function as the colours, which keeps a colour channel from exceeding its alpha, as
            // premultiplied pixels require.
            auto premul = [a](uint32_t v) { return static_cast<uint32_t>(v * a + 0.5); };
            sprite->setPixel32(x, y,
                               (premul(255) << 24) | (premul((rgb >> 16) & 0xFF) << 16) |
                                   (premul((rgb >> 8) & 0xFF) << 8) | premul(rgb & 0xFF));
        }
    }
    return sprite;
}

// The picture shared by the two composition benchmarks. The stage owns the Bitmap objects, and
// `sprites` holds plain pointers to them that are good only while the stage keeps its children.
// The map and the sprite pictures are kept as members so that the bare cairo version can wrap the
// same pixels.
struct ComposeScene {
    Container stage;
    std::vector<Bitmap*> sprites;
    std::shared_ptr<BitmapData> map;
    std::vector<std::shared_ptr<BitmapData>> spriteData;

    ComposeScene(int width, int height) {
        map = makeMap();
        auto* ground = stage.addChild(std::make_unique<Bitmap>(map));
        // With this offset the 2048 x 1536 map spans -400 to 1648 across and -300 to 1236 down, so
        // it covers the whole frame at both benchmarked sizes. BM_ComposeFrameBareCairo repeats
        // these two numbers and must change with them.
        ground->x = -400;
        ground->y = -300;
        for (int i = 0; i < 8; ++i) spriteData.push_back(makeSprite(i));
        for (int i = 0; i < kSprites; ++i) {
            auto* s = stage.addChild(std::make_unique<Bitmap>(spriteData[i % 8]));
            // The remainder spreads the sprites while keeping their left edge within the frame: at
            // width 1280, sprite 7 gives 1381.1 mod 1216 = 165.1, then 165.35. Positions are
            // fractional, so sprites do not sit on whole pixels.
            s->x = std::fmod(i * 197.3, width - kSpriteSize) + 0.25;
            s->y = std::fmod(i * 89.7, height - kSpriteSize) + 0.5;
            if (i % 2) {  // half of them face left
                s->scaleX = -1;
                // A scale of -1 mirrors about the sprite's own left edge and would draw it to the
                // left of x. Moving it one sprite width to the right makes it cover the same
                // columns as before.
                s->x += kSpriteSize;
            }
            sprites.push_back(s);
        }
    }
    // Sprites move a little every frame, as in play.
    void step() {
        // Sprites drift towards y = 300 and then alternate around it. Sprite 0 starts at 0.5,
        // reaches 300.5 after 600 steps, and from then on switches between 300 and 300.5.
        for (Bitmap* s : sprites) s->y += s->y > 300 ? -0.5 : 0.5;
    }
};

void BM_ComposeFrame(benchmark::State& state) {
    // The two ranges are the width and height given by the Args pairs at the registration.
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    ComposeScene scene(width, height);
    BitmapData frame(width, height, false);
    Compositor compositor;
    for (auto _ : state) {
        scene.step();
        compositor.compose(scene.stage, frame, Point{0, 0});
        // The pixels are not read by the benchmark, so this and the memory clobber keep the
        // compiler from treating the drawing as dead work.
        benchmark::DoNotOptimize(frame.pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeFrame)
    ->Args({1280, 720})
    ->Args({480, 320})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The same picture drawn with bare cairo calls and no display list: the floor for the
// compositor's own cost.
void BM_ComposeFrameBareCairo(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    ComposeScene scene(width, height);
    BitmapData frame(width, height, false);
    // The surface draws straight into the frame's pixels. It is declared after the frame and is
    // therefore destroyed before it.
    CairoSurface target = wrapBitmap(frame);
    CairoSurface mapSurface = wrapBitmapForReading(*scene.map);
    std::vector<CairoSurface> spriteSurfaces;
    // Same order as the scene's sprite pictures, so index i % 8 below finds the picture that the
    // scene gave to sprite i.
    for (auto& d : scene.spriteData) spriteSurfaces.push_back(wrapBitmapForReading(*d));
    for (auto _ : state) {
        scene.step();
        cairo_t* cr = cairo_create(target.get());
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, mapSurface.get(), -400, -300);
        cairo_paint(cr);
        for (int i = 0; i < kSprites; ++i) {
            const Bitmap& s = *scene.sprites[i];
            // Save and restore keep one sprite's translation and scale from adding to those of the
            // next.
            cairo_save(cr);
            cairo_translate(cr, s.x, s.y);
            // The scale must come after the translation, so that mirroring happens about the
            // sprite's own origin: a sprite with scaleX = -1 then fills x - 64 to x, as it does on
            // the stage.
            cairo_scale(cr, s.scaleX, s.scaleY);
            cairo_set_source_surface(cr, spriteSurfaces[i % 8].get(), 0, 0);
            // Setting a source surface makes a new pattern with the default filter, so the filter
            // has to be set again after it for each sprite.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_rectangle(cr, 0, 0, kSpriteSize, kSpriteSize);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        // Cairo may hold back drawing; the flush is what makes the frame's own pixels complete
        // before they are handed on.
        cairo_surface_flush(target.get());
        benchmark::DoNotOptimize(frame.pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeFrameBareCairo)
    ->Args({1280, 720})
    ->Args({480, 320})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// ---------------------------------------------------------------------------------------------
// Rasterising library art: 10 clips of 4 frames each at scale 2.25.

constexpr int kClips = 10;
constexpr int kFrames = 4;
constexpr double kScale = 2.25;
// Every frame's art lies inside this box (art units), centred on the clip's origin.
constexpr double kBoxW = 72, kBoxH = 64;

// A url(#...) reference here resolves within its own document, so these gradients are written once
// into the library and again into each standalone frame file. The ids must match those used in
// frameArt.
const char* kDefs = R"(<defs>
  <radialGradient id="shade" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#000000" stop-opacity="0.45"/>
    <stop offset="1" stop-color="#000000" stop-opacity="0"/>
  </radialGradient>
  <linearGradient id="wool" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#ffffff"/>
    <stop offset="1" stop-color="#d9d2c0"/>
  </linearGradient>
</defs>
)";

// One frame of one clip: a sheep-like figure whose legs, head and tail move with the frame.
std::string frameArt(int clip, int frame) {
    // Legs swing one way on even frames and the other on odd ones, by 8 degrees for clip 0 and up
    // to 17 for clip 9. Together with the size factor, 0.8 to 1.16, this makes the ten clips
    // differ.
    const double swing = (frame % 2 ? 1 : -1) * (8 + clip);
    const double bob = frame % 2 ? -1.5 : 0;
    const double size = 0.8 + 0.04 * clip;
    const char* bodies[] = {"#f7f4ea", "#efe6d2", "#fdfbf5", "#e8e0cc", "#f3ede0"};
    std::ostringstream s;
    // Frames 0 and 2 share the leg swing and the bob, as do 1 and 3, but the tail's curve and the
    // head's angle use the frame number itself (-6, -2, 2 and 6 degrees for the head), so the four
    // frames are four different pictures.
    s << "<g transform=\"scale(" << size << ")\">\n"
      << "  <ellipse cx=\"0\" cy=\"24\" rx=\"26\" ry=\"5\" fill=\"url(#shade)\"/>\n"
      << "  <rect x=\"-16\" y=\"6\" width=\"4\" height=\"14\" fill=\"#3b3030\" transform=\"rotate("
      << swing << " -14 6)\"/>\n"
      << "  <rect x=\"10\" y=\"6\" width=\"4\" height=\"14\" fill=\"#3b3030\" transform=\"rotate("
      << -swing << " 12 6)\"/>\n"
      << "  <ellipse cx=\"0\" cy=\"" << bob << "\" rx=\"22\" ry=\"14\" fill=\"url(#wool)\" "
      << "stroke=\"#6d6459\" stroke-width=\"1.5\"/>\n"
      << "  <path d=\"M -14 " << -6 + bob << " c 4 -6 10 -6 14 0 c 4 -6 10 -6 14 0\" fill=\"none\" "
      << "stroke=\"" << bodies[clip % 5] << "\" stroke-width=\"2\" stroke-linecap=\"round\"/>\n"
      << "  <path d=\"M -22 " << bob << " q -8 " << -4 - frame << " -10 -8\" fill=\"none\" "
      << "stroke=\"#6d6459\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n"
      << "  <g transform=\"rotate(" << frame * 4 - 6 << " 20 -6)\">\n"
      << "    <ellipse cx=\"22\" cy=\"" << -6 + bob << "\" rx=\"8\" ry=\"6\" fill=\"#3b3030\"/>\n"
      << "    <circle cx=\"25\" cy=\"" << -8 + bob << "\" r=\"1.5\" fill=\"#ffffff\"/>\n"
      << "    <path d=\"M 17 -11 L 13 -15 L 19 -13 Z\" fill=\"#3b3030\" fill-rule=\"evenodd\"/>\n"
      << "  </g>\n"
      << "  <g opacity=\"0.6\"><circle cx=\"-6\" cy=\"" << 2 + bob
      << "\" r=\"4\" fill=\"#ffffff\"/><circle cx=\"4\" cy=\"" << 4 + bob
      << "\" r=\"5\" fill=\"#ffffff\"/></g>\n"
      << "</g>\n";
    return s.str();
}

// Writes the same art in two forms: one library whose symbols hold the frames, for our reader, and
// one document per frame, for librsvg. The folder lives as long as the object and is removed with
// it.
struct ArtFiles {
    fs::path dir;
    fs::path library;                           // the symbols, with their frames
    std::vector<std::vector<fs::path>> frames;  // the same frames as standalone documents

    ArtFiles() {
        // The process number keeps benchmarks running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("wh_bench_render_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ostringstream lib;
        lib << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kBoxW << "\" height=\""
            << kBoxH << "\">\n"
            << kDefs;
        lib << "<defs>\n";
        for (int c = 0; c < kClips; ++c) {
            lib << "<symbol id=\"Sheep" << c << "\" overflow=\"visible\">\n";
            frames.emplace_back();
            for (int f = 0; f < kFrames; ++f) {
                const std::string art = frameArt(c, f);
                // Frames are numbered from 1 in the library, matching gotoFrame, while the file
                // names and the `frames` lists count from 0.
                lib << "<g data-frame=\"" << f + 1 << "\">\n" << art << "</g>\n";
                std::ostringstream one;
                // The viewBox starts at -36 -32, which puts the art's origin at the centre of the
                // page. clipMatrix does the same for our renderer; if one changes, the two
                // pictures no longer line up.
                one << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kBoxW
                    << "\" height=\"" << kBoxH << "\" viewBox=\"" << -kBoxW / 2 << " " << -kBoxH / 2
                    << " " << kBoxW << " " << kBoxH << "\">\n"
                    << kDefs << art << "</svg>\n";
                const fs::path file =
                    dir / ("sheep" + std::to_string(c) + "_" + std::to_string(f) + ".svg");
                // The temporary stream is closed at the end of the statement, so the file is
                // complete before anything reads it.
                std::ofstream(file) << one.str();
                frames.back().push_back(file);
            }
            lib << "</symbol>\n";
        }
        lib << "</defs>\n</svg>\n";
        library = dir / "library.svg";
        std::ofstream(library) << lib.str();
    }
    ~ArtFiles() {
        // The error code form does not throw on a failed removal, which matters in a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const ArtFiles& artFiles() {
    // Written on the first call and removed at normal exit, std::exit included. The callers first
    // ask for it before their timed loops, so writing the files is not measured.
    static const ArtFiles files;
    return files;
}

int rasterWidth() {
    // 72 x 2.25 = 162 pixels; the height below is 64 x 2.25 = 144. Both are whole, so the bitmap
    // is exactly the size of the librsvg viewport.
    return static_cast<int>(std::ceil(kBoxW * kScale));
}
int rasterHeight() {
    return static_cast<int>(std::ceil(kBoxH * kScale));
}
// Our drawing matrix: the clip's origin at the box centre, then the phone's scale.
Matrix clipMatrix() {
    // The right-hand factor applies first: the origin moves to (36, 32) and is then scaled to (81,
    // 72), the middle of the 162 x 144 picture. In the other order it would land at (36, 32).
    return Matrix::scaling(kScale, kScale) * Matrix::translation(kBoxW / 2, kBoxH / 2);
}

// Builds the ten clips from the library file. A failure ends the program, since timing missing or
// shortened clips would give a figure for different work.
std::vector<std::unique_ptr<Clip>> loadClips() {
    std::vector<ContentError> errors;
    auto doc = SvgDocument::read(artFiles().library, errors);
    std::vector<std::unique_ptr<Clip>> clips;
    if (!doc) {
        std::fprintf(stderr, "cannot read the bench art: %s\n",
                     errors.empty() ? "?" : errors.front().message.c_str());
        std::exit(1);
    }
    const InstanceFactory factory = doc->localFactory(errors);
    for (int c = 0; c < kClips; ++c) {
        auto clip = std::make_unique<Clip>();
        // The frame count is checked as well because the drawing loops and the frames/s counter
        // take kFrames for granted.
        if (!doc->instantiate("Sheep" + std::to_string(c), *clip, factory, errors) ||
            clip->totalFrames() != kFrames) {
            std::fprintf(stderr, "bench art symbol %d did not load\n", c);
            std::exit(1);
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

void BM_RasteriseClips_Ours(benchmark::State& state) {
    // Reading and building the clips stays outside the loop, so the figure covers drawing alone.
    // The librsvg counterpart likewise loads its handles beforehand.
    auto clips = loadClips();
    BitmapData target(rasterWidth(), rasterHeight());
    const Matrix m = clipMatrix();
    for (auto _ : state) {
        for (auto& clip : clips) {
            for (int f = 1; f <= kFrames; ++f) {
                clip->gotoFrame(f);
                // The art has a transparent background, so without clearing, the previous frame
                // would show through.
                target.fill(0);
                draw(target, *clip, m, true);
                benchmark::DoNotOptimize(target.pixels());
            }
        }
        benchmark::ClobberMemory();
    }
    // An iteration draws 10 x 4 = 40 frames, and this kind of counter multiplies that by the
    // iterations and divides by the time: 20 ms an iteration would read 2000 frames/s.
    state.counters["frames/s"] =
        benchmark::Counter(kClips * kFrames, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RasteriseClips_Ours)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

#ifdef WH_BENCH_RSVG
// Owns one loaded handle per standalone file, in clip order and then frame order, so frame f of
// clip c is at c * kFrames + f. checkSamePictures relies on that order.
struct RsvgHandles {
    std::vector<RsvgHandle*> handles;
    RsvgHandles() {
        for (const auto& clip : artFiles().frames) {
            for (const fs::path& file : clip) {
                GError* error = nullptr;
                RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &error);
                if (h == nullptr) {
                    std::fprintf(stderr, "librsvg cannot read %s: %s\n", file.c_str(),
                                 error ? error->message : "?");
                    std::exit(1);
                }
                handles.push_back(h);
            }
        }
    }
    ~RsvgHandles() {
        for (RsvgHandle* h : handles) g_object_unref(h);
    }
};

void BM_RasteriseClips_Librsvg(benchmark::State& state) {
    RsvgHandles rsvg;
    BitmapData target(rasterWidth(), rasterHeight());
    CairoSurface surface = wrapBitmap(target);
    const RsvgRectangle viewport{0, 0, kBoxW * kScale, kBoxH * kScale};
    for (auto _ : state) {
        for (RsvgHandle* h : rsvg.handles) {
            cairo_t* cr = cairo_create(surface.get());
            // Painting with the clear operator empties the picture, the equivalent of fill(0) in
            // our version. The operator must go back to over before rendering, or the art would
            // erase instead of draw.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            GError* error = nullptr;
            if (!rsvg_handle_render_document(h, cr, &viewport, &error)) {
                state.SkipWithError("librsvg failed to render");
                // The caller owns the error that librsvg fills in.
                if (error) g_error_free(error);
            }
            cairo_destroy(cr);
            cairo_surface_flush(surface.get());
            benchmark::DoNotOptimize(target.pixels());
        }
        benchmark::ClobberMemory();
    }
    state.counters["frames/s"] =
        benchmark::Counter(kClips * kFrames, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RasteriseClips_Librsvg)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// Before timing anything: both renderers must draw the same pictures, or the figures compare
// different work.
void checkSamePictures() {
    // Draws the 40 frames with both renderers and prints the mean difference per channel. The
    // number is for the reader to judge; the run continues whatever it is.
    auto clips = loadClips();
    RsvgHandles rsvg;
    BitmapData ours(rasterWidth(), rasterHeight());
    BitmapData theirs(rasterWidth(), rasterHeight());
    CairoSurface surface = wrapBitmap(theirs);
    const RsvgRectangle viewport{0, 0, kBoxW * kScale, kBoxH * kScale};
    double sum = 0;
    long long n = 0;
    for (int c = 0; c < kClips; ++c) {
        for (int f = 0; f < kFrames; ++f) {
            clips[c]->gotoFrame(f + 1);
            ours.fill(0);
            draw(ours, *clips[c], clipMatrix(), true);
            theirs.fill(0);
            cairo_t* cr = cairo_create(surface.get());
            // Handles lie clip by clip: clip 2, frame 3 is handle 11. Our clip was sent to frame f
            // + 1 because its frames count from 1.
            rsvg_handle_render_document(rsvg.handles[c * kFrames + f], cr, &viewport, nullptr);
            cairo_destroy(cr);
            cairo_surface_flush(surface.get());
            for (int i = 0; i < ours.width() * ours.height(); ++i) {
                // Takes the four 8-bit channels of the pixel in turn, alpha included, so n ends at
                // 40 x 162 x 144 x 4 = 3,732,480.
                for (int shift = 0; shift < 32; shift += 8) {
                    // Converted to int before subtracting: 10 against 12 must give 2, where an
                    // unsigned subtraction would wrap round.
                    sum += std::abs(static_cast<int>((ours.pixels()[i] >> shift) & 0xFF) -
                                    static_cast<int>((theirs.pixels()[i] >> shift) & 0xFF));
                    ++n;
                }
            }
        }
    }
    std::fprintf(stderr, "art check: mean channel difference ours vs librsvg = %.4f / 255\n",
                 sum / static_cast<double>(n));
}
#endif

// ---------------------------------------------------------------------------------------------
// Loading and drawing whole files: each file is read and drawn at its page size into a new
// transparent picture, as svgrender does. Every iteration handles every file once; each file's
// time is its median over the iterations. The figures are the median and the 90th percentile of
// those over the files, and of each file's ratio ours / librsvg.
//
// Two corpora: the project's own art and the reader's fixtures, and real files made in drawing
// programs, taken at run time from installed Debian packages (openclipart-svg, icon themes; or
// the folders listed, separated by ':', in WH_BENCH_SVG_CORPUS). Nothing of them is shipped.

std::vector<fs::path> ownFiles() {
    std::vector<fs::path> files;
    const fs::path root(WH_SOURCE_DIR);
    for (const char* folder : {"ressources", "tests/runtime/render/data"}) {
        std::error_code ec;
        // With the error code, a folder that cannot be opened yields an empty walk instead of an
        // exception.
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, ec))
            if (entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives the same sequence from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Files of the real corpus: at most this many, spread evenly over the sorted list, and none
// larger than a drawing program's usual file.
constexpr size_t kRealFiles = 300;
// One MiB; a file of exactly that size is still taken.
constexpr std::uintmax_t kRealFileBytes = 1 << 20;

std::vector<fs::path> realFiles() {
    std::vector<std::string> folders;
    // When the variable is set it replaces the default folders, even if it names none.
    if (const char* env = std::getenv("WH_BENCH_SVG_CORPUS")) {
        std::string list = env;
        // Splits at the colons and drops empty pieces: "/a::/b" gives "/a" and "/b". Running up to
        // and including the list's size is harmless, since an empty last piece is skipped too.
        for (size_t pos = 0; pos <= list.size();) {
            size_t end = list.find(':', pos);
            if (end == std::string::npos) end = list.size();
            if (end > pos) folders.push_back(list.substr(pos, end - pos));
            pos = end + 1;
        }
    } else {
        folders = {"/usr/share/openclipart/svg", "/usr/share/icons/Adwaita/scalable"};
    }
    // The same picture filed under several categories counts once.
    std::map<std::string, fs::path> byName;
    for (const std::string& folder : folders) {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
            std::error_code sizeError;
            // The error code keeps a broken link or an unreadable entry from throwing; such an
            // entry counts as not regular and is passed over.
            if (entry.path().extension() != ".svg" || !entry.is_regular_file(sizeError)) continue;
            const auto bytes = entry.file_size(sizeError);
            if (sizeError || bytes > kRealFileBytes) continue;
            // The key is the bare file name and emplace keeps the entry already there, so the
            // first path met wins and a folder listed earlier goes before a later one.
            byName.emplace(entry.path().filename().string(), entry.path());
        }
    }
    std::vector<fs::path> all;
    for (const auto& [name, path] : byName) all.push_back(path);
    // The map was ordered by file name; sorting by path groups the files by folder, so the even
    // picking below draws from the folders in proportion.
    std::sort(all.begin(), all.end());
    if (all.size() <= kRealFiles) return all;
    std::vector<fs::path> picked;
    // Multiplying before dividing spreads the picks: of 1000 files it takes 0, 3, 6, 10 and so on
    // up to 996. With more than kRealFiles files the step exceeds 1, so no file is picked twice.
    for (size_t i = 0; i < kRealFiles; ++i) picked.push_back(all[i * all.size() / kRealFiles]);
    return picked;
}

const std::vector<fs::path>& corpus(const std::string& name) {
    // Both lists are built at the first call and stay unchanged afterwards. This gives both
    // renderers the same files at the same indices, which reportFileRatios needs. A name other
    // than "real" gives the project's own files.
    static const std::vector<fs::path> own = ownFiles();
    static const std::vector<fs::path> real = realFiles();
    return name == "real" ? real : own;
}

// Per corpus and renderer: each file's median time in milliseconds.
std::map<std::string, std::map<std::string, std::vector<double>>>& fileTimes() {
    static std::map<std::string, std::map<std::string, std::vector<double>>> all;
    return all;
}

// Nearest-rank quantile without interpolation; the vector is a copy because it gets sorted. For 10
// values, q = 0.9 gives 8.1 + 0.5, cut to index 8, the ninth value. For an even count the median
// is the upper of the middle two: index 2 of 4. An empty list gives 0.
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5));
    return v[i];
}

// Runs `drawFile` over a corpus and stores one median per file under the corpus and renderer
// names. The callback must do the whole job, reading included, and whatever it releases before
// returning is timed too.
template <class Draw>
void timeFiles(benchmark::State& state, const std::string& set, const char* who, Draw drawFile) {
    const std::vector<fs::path>& files = corpus(set);
    // Nothing is stored for an empty corpus, so the final report leaves it out.
    if (files.empty()) {
        state.SkipWithError("no files: install openclipart-svg or set WH_BENCH_SVG_CORPUS");
        return;
    }
    std::vector<std::vector<double>> times(files.size());
    for (auto _ : state) {
        for (size_t i = 0; i < files.size(); ++i) {
            // The benchmark's own time covers a pass over the whole corpus; this clock separates
            // the files.
            const auto start = std::chrono::steady_clock::now();
            drawFile(files[i]);
            const auto end = std::chrono::steady_clock::now();
            times[i].push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    std::vector<double> perFile;
    // Taking the median first keeps one slow iteration, such as the first read from disk, from
    // shifting a file's figure.
    for (const auto& t : times) perFile.push_back(quantile(t, 0.5));
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["median_ms"] = quantile(perFile, 0.5);
    state.counters["p90_ms"] = quantile(perFile, 0.9);
    // Moved last, after the counters have read the list. A later run with the same names replaces
    // the earlier result.
    fileTimes()[set][who] = std::move(perFile);
}

void BM_LoadAndDrawFiles_Ours(benchmark::State& state, const std::string& set) {
    timeFiles(state, set, "ours", [](const fs::path& file) {
        std::vector<ContentError> errors;
        auto doc = SvgDocument::read(file, errors);
        // A file that does not load keeps its place in the list, so indices still match between
        // the renderers.
        if (!doc) return;
        auto root = doc->instantiateRoot(doc->localFactory(errors), errors);
        // Rounded up so a fractional page is not cut off, and at least 1 so the bitmap is never
        // empty: 99.2 gives 100, 0 gives 1. The librsvg version sizes its bitmap the same way.
        const int w = std::max(1, static_cast<int>(std::ceil(doc->viewportWidth())));
        const int h = std::max(1, static_cast<int>(std::ceil(doc->viewportHeight())));
        BitmapData picture(w, h);
        draw(picture, *root, Matrix(), true);
        benchmark::DoNotOptimize(picture.pixels());
    });
}
// The own corpus gets 30 iterations and the real one 10. The librsvg registrations use the same
// counts, so the medians rest on equally many samples.
BENCHMARK_CAPTURE(BM_LoadAndDrawFiles_Ours, own, std::string("own"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_LoadAndDrawFiles_Ours, real, std::string("real"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

#ifdef WH_BENCH_RSVG
void BM_LoadAndDrawFiles_Librsvg(benchmark::State& state, const std::string& set) {
    timeFiles(state, set, "librsvg", [](const fs::path& file) {
        RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), nullptr);
        if (!h) return;
        double w = 0, ht = 0;
        // Without a size in pixels, for example when the document gives percentages, the page
        // falls back to 1 x 1.
        if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &ht)) w = ht = 1;
        BitmapData picture(std::max(1, static_cast<int>(std::ceil(w))),
                           std::max(1, static_cast<int>(std::ceil(ht))));
        CairoSurface surface = wrapBitmap(picture);
        cairo_t* cr = cairo_create(surface.get());
        const RsvgRectangle viewport{0, 0, w, ht};
        rsvg_handle_render_document(h, cr, &viewport, nullptr);
        cairo_destroy(cr);
        cairo_surface_flush(surface.get());
        benchmark::DoNotOptimize(picture.pixels());
        // Released inside the timed callback, just as our document and its display tree are
        // destroyed before the callback returns.
        g_object_unref(h);
    });
}
BENCHMARK_CAPTURE(BM_LoadAndDrawFiles_Librsvg, own, std::string("own"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_LoadAndDrawFiles_Librsvg, real, std::string("real"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
#endif

// A large canvas that is nearly empty costs what is drawn into it: a 500-unit page at the
// phone's 2.25 (1125 x 1125 pixels) holding one small shape.
void BM_LargeNearlyEmptyCanvas(benchmark::State& state) {
    // Under the identity matrix this is 8 x 8 = 64 pixels out of 1,265,625.
    auto dot = Shape::rectangle(500, 500, 8, 8, Paint::solid(0xFF336699));
    for (auto _ : state) {
        // Made anew in each iteration, so the cost of creating the large bitmap belongs to the
        // figure.
        BitmapData picture(1125, 1125);
        draw(picture, *dot, Matrix(), true);
        benchmark::DoNotOptimize(picture.pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LargeNearlyEmptyCanvas)->Unit(benchmark::kMicrosecond);

// The two renderers' figures side by side, once both have run on a corpus.
void reportFileRatios() {
    for (const auto& [set, byWho] : fileTimes()) {
        // A corpus lacks one side when a filter left that benchmark out, when it had no files, or
        // when the build has no librsvg.
        if (!byWho.count("ours") || !byWho.count("librsvg")) continue;
        const std::vector<double>& o = byWho.at("ours");
        const std::vector<double>& r = byWho.at("librsvg");
        std::vector<double> ratios;
        // The same index means the same file on both sides. A time of 0 is left out because it
        // cannot be a divisor.
        for (size_t i = 0; i < o.size() && i < r.size(); ++i)
            if (r[i] > 0) ratios.push_back(o[i] / r[i]);
        // The ratio of medians and the median of per-file ratios can disagree. With ours at 1, 4,
        // 4 ms and librsvg at 2, 2, 8 ms, the medians are 4 and 2, a ratio of 2.00, while the
        // per-file ratios 0.5, 2 and 0.5 have the median 0.50.
        std::fprintf(stderr,
                     "whole files (%s, %zu), load and draw: ours median %.3f ms, p90 %.3f ms; "
                     "librsvg median %.3f ms, p90 %.3f ms; ours / librsvg: median %.2f, p90 "
                     "%.2f; per-file ratio: median %.2f, p90 %.2f\n",
                     set.c_str(), o.size(), quantile(o, 0.5), quantile(o, 0.9), quantile(r, 0.5),
                     quantile(r, 0.9), quantile(o, 0.5) / quantile(r, 0.5),
                     quantile(o, 0.9) / quantile(r, 0.9), quantile(ratios, 0.5),
                     quantile(ratios, 0.9));
    }
}

}  // namespace
}  // namespace wh

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so anything left is a mistake, and the program
    // ends before the art files are written.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#ifdef WH_BENCH_RSVG
    wh::checkSamePictures();
#endif
    benchmark::RunSpecifiedBenchmarks();
    // Must follow the benchmarks, which fill the times it reads.
    wh::reportFileRatios();
    benchmark::Shutdown();
    return 0;
}
