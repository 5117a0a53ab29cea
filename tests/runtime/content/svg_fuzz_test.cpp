// Thousands of damaged variants of a valid document: the reader must never crash or hang, and
// must either read a document or say why not.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "svg_test_util.h"

namespace wh {
namespace {

// Damages one valid SVG document 2000 times and parses each result. Odd rounds edit bytes anywhere
// in the text, while even rounds edit only quoted values. A refused variant must bring at least
// one error, and an accepted one must bring none. Accepted documents are then built, the root
// first and then each symbol, and the bounds are read on each frame, so that damage which slips
// past parsing still meets the later code. One generator feeds all rounds, so an added or removed
// draw changes every variant after it.
const char* const kValid = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
     xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" width="480" height="320">
  <sodipodi:namedview pagecolor="#ffffff"/>
  <metadata>made here</metadata>
  <defs>
    <linearGradient id="base"><stop offset="0" stop-color="#fff"/><stop offset="1" style="stop-color:red;stop-opacity:.5"/></linearGradient>
    <radialGradient id="glow" xlink:href="#base" cx="10" cy="10" r="5" fx="9" fy="9" gradientUnits="userSpaceOnUse" gradientTransform="rotate(20 10 10)" spreadMethod="repeat"/>
    <symbol id="Sheep_frames">
      <rect data-name="barrier" x="-5" y="-5" width="10" height="10" rx="2" style="display:none"/>
      <g data-frame="1"><path d="M0 0C1 2 3 4 5 6S9 10 11 12Q3 3 6 0T12 0A5 4 30 1 1 20 20zm1-1h2v2H0Z" fill="url(#base)"/></g>
      <g data-frame="2" transform="matrix(1 0 0 1 2 0)"><ellipse cx="0" cy="0" rx="4" ry="3" fill="url(#glow)" stroke="#000" stroke-width="1.5"/></g>
    </symbol>
    <symbol id="Sheep_IDL"><use href="#Sheep_frames" data-name="clip" transform="scale(-1 1)"/></symbol>
    <g id="Bush" opacity="0.8" transform="translate(0 -3)"><polygon points="0,0 10,0 5,-8"/><polyline points="0 0 1 1 2 0" stroke="green" fill="none"/></g>
  </defs>
  <g inkscape:groupmode="layer" inkscape:label="Layer 1" style="fill:#336699;stroke-linejoin:round">
    <use xlink:href="#Sheep_IDL" x="40" y="50" inkscape:label="sheep"/>
    <use xlink:href="#Bush" transform="rotate(45 10 10) translate(3,4)"/>
    <g transform="skewX(10)"><circle cx="5" cy="5" r="3"/><line x1="0" y1="0" x2="9" y2="9" stroke="black"/></g>
    <text data-name="output" x="240" y="30" data-width="200" data-height="40" style="font-size:14px;text-anchor:middle;font-weight:700"><tspan sodipodi:role="line">Hello</tspan><tspan sodipodi:role="line">there</tspan></text>
  </g>
</svg>
)svg";

// Fragments that make the damage interesting for this reader.
const char* const kTokens[] = {
    "<",
    ">",
    "\"",
    "/",
    "#",
    "(",
    ")",
    "-",
    ".",
    "e",
    "e-",
    "1e308",
    "-1e9",
    "nan",
    "inf",
    "0",
    "1",
    ",",
    " ",
    "url(#",
    "#Sheep_IDL",
    "M",
    "A",
    "z",
    "<g>",
    "</g>",
    "<use href=\"#Sheep_IDL\"/>",
    "data-frame=\"x\" ",
    "transform=\"skewY(30)\" ",
    "&amp;",
    "&#0;",
    "<![CDATA[",
    "]]>",
    "xlink:href=\"#Bush\" ",
    "style=\"fill:url(#glow)\" ",
    "\xff\xfe",
    "<symbol id=\"Bush\">",
    "</symbol>",
    "%",
};

// Makes one to four edits, each at an offset drawn from the current length, because earlier edits
// may have grown or shrunk the text. The loop stops on an empty string, where the modulo by its
// size would be undefined.
std::string mutate(std::string s, std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 4);
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !s.empty(); ++e) {
        const size_t at = rng() % s.size();
        switch (kind(rng)) {
            case 0:  // flip a byte
                s[at] = static_cast<char>(rng() % 256);
                break;
            case 1:  // delete a run
                // Near the end of the text erase cuts the count to what is left, so the run needs
                // no bound here.
                s.erase(at, 1 + rng() % 12);
                break;
            case 2:  // insert a token
                s.insert(at, kTokens[rng() % std::size(kTokens)]);
                break;
            case 3: {  // duplicate a slice elsewhere
                const size_t len = 1 + rng() % 60;
                // The slice is copied before the insert because the target offset may lie inside
                // it. At up to 60 bytes it can carry a whole tag or id, which gives duplicates and
                // stray nesting.
                const std::string slice = s.substr(at, len);
                s.insert(rng() % s.size(), slice);
                break;
            }
            default:  // replace a digit run with a token
                // Only the character at this offset changes. With the token "1e308" on the 8 of
                // "480" the value becomes "41e3080"; a character that is no digit becomes one.
                if (s[at] >= '0' && s[at] <= '9')
                    s.replace(at, 1, kTokens[rng() % std::size(kTokens)]);
                else
                    s[at] = static_cast<char>('0' + rng() % 10);
                break;
        }
    }
    return s;
}

// Damage only inside attribute values, so the XML stays well formed and the value readers
// (paths, numbers, transforms, colours, references) take the blows.
std::string mutateValues(std::string s, std::mt19937& rng) {
    // Holds no quote, '<', '&' or '=', so an inserted character can neither end the value nor
    // start markup, and the search for '="' still finds only real values.
    static const char kValueChars[] = "0123456789.-+eE,; #()%MmLlHhVvCcSsQqTtAaZzurl:abcdefxyz";
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) {
        // Find a random value: the text between a '="' and the next '"'.
        size_t at = s.find("=\"", rng() % s.size());
        // A search that starts behind the last value wraps to the first one. There is always one
        // to find, since the edits leave the '="' marks alone.
        if (at == std::string::npos) at = s.find("=\"");
        const size_t begin = at + 2;
        const size_t end = s.find('"', begin);
        if (end == std::string::npos) break;
        const size_t len = end - begin;
        // For an empty value this is the closing quote itself. Only the insert case acts then; the
        // others check len first.
        const size_t pos = begin + (len ? rng() % len : 0);
        switch (rng() % 4) {
            case 0:
                if (len) s[pos] = kValueChars[rng() % (sizeof kValueChars - 1)];
                break;
            case 1:
                // The bound end - pos protects the closing quote: at the last digit of "480" a
                // drawn count of 4 is cut to 1.
                if (len) s.erase(pos, std::min<size_t>(1 + rng() % 4, end - pos));
                break;
            case 2:
                s.insert(pos, 1, kValueChars[rng() % (sizeof kValueChars - 1)]);
                break;
            default:
                // Repeats the start of the value inside itself: "480" copied whole in front of its
                // 8 gives "448080".
                if (len) s.insert(pos, s.substr(begin, std::min<size_t>(len, 1 + rng() % 20)));
                break;
        }
    }
    return s;
}

TEST(SvgFuzzTest, DamagedDocumentsEitherReadOrSayWhy) {
    {
        // The undamaged text has to parse first, or the refusals below would say nothing about the
        // damage.
        auto p = svgtest::parse(kValid);
        ASSERT_TRUE(p.doc) << svgtest::joined(p.errors);
    }
    // The fixed seed makes a failure repeatable with the same standard library. The distribution
    // in mutate may map the same draws differently in another one.
    std::mt19937 rng(20261227);
    int read = 0, refused = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string variant = i % 2 ? mutate(kValid, rng) : mutateValues(kValid, rng);
        auto p = svgtest::parse(variant);
        if (!p.doc) {
            ++refused;
            ASSERT_FALSE(p.errors.empty()) << variant;
            for (const auto& e : p.errors) {
                ASSERT_EQ(e.file, "test.svg");
                ASSERT_FALSE(e.message.empty()) << variant;
            }
            continue;
        }
        ++read;
        ASSERT_TRUE(p.errors.empty()) << variant;
        std::vector<ContentError> errors;
        auto stage = p.doc->instantiateRoot(p.doc->localFactory(errors), errors);
        ASSERT_NE(stage, nullptr);
        for (const std::string& name : p.doc->symbolNames()) {
            Clip clip;
            // The list already holds errors from the root and from earlier symbols, so only its
            // growth counts. Success must add none and failure must add at least one.
            const size_t before = errors.size();
            const bool ok = p.doc->instantiate(name, clip, p.doc->localFactory(errors), errors);
            ASSERT_EQ(ok, errors.size() == before) << variant;
            // Frames count from 1, so a clip that was built has at least one. A failed clip may
            // have none, and the loop below is then skipped.
            ASSERT_GE(clip.totalFrames(), ok ? 1 : 0);
            for (int f = 1; f <= clip.totalFrames(); ++f) {
                clip.gotoFrame(f);
                (void)clip.getBounds(&clip);
            }
        }
        (void)stage->getBounds(stage.get());
    }
    // The damage is varied enough to exercise both outcomes.
    EXPECT_GT(read, 100);
    // If nearly every variant were refused, or nearly none, one half of the checks above would
    // hardly run.
    EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace wh
