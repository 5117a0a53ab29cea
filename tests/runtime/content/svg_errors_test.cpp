// Faulty documents: each fault is reported with the file, the line, the element and what is
// wrong, and nothing is made from a faulty file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "svg_test_util.h"

namespace wh {
namespace {

using svgtest::base64;
using svgtest::joined;
using svgtest::parse;
using svgtest::wrap;

// PNG bytes as far as the header that declares the size.
std::string pngHeader(uint32_t width, uint32_t height) {
    // The length is given because the bytes contain zeros; built from the bare literal, the string
    // would end at the first one.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG numbers have the highest byte first: 4097 is 0x1001 and is written as 00 00 10 01.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
    // No checksum and no pixel data follow, so a reader that reports the size must have judged it
    // by the header alone.
    return png + std::string("\x08\x06\0\0\0", 5);
}

TEST(SvgErrorsTest, MalformedDocumentsGiveClearErrors) {
    struct Case {
        std::string document;
        std::string expected;  // every error text, one a line
    };
    const std::string deep = std::string(300, ' ');
    std::string nested;
    for (int i = 0; i < 300; ++i) nested += "<g>";
    for (int i = 0; i < 300; ++i) nested += "</g>";
    const Case cases[] = {
        {"<svg><g></svg>", "test.svg:1: malformed XML: Start-end tags mismatch\n"},
        {"<svg>\n<g>\n<rect", "test.svg:3: malformed XML: Error parsing start element tag\n"},
        {"", "test.svg:1: malformed XML: No document element found\n"},
        {"<html/>", "test.svg:1: <html>: not an SVG document\n"},
        {wrap("<image href=\"nope.png\" width=\"1\" height=\"1\"/>"),
         "test.svg:2: <image>: missing image 'nope.png'\n"},
        {wrap("<image href=\"../outside.png\"/>"),
         "test.svg:2: <image>: image '../outside.png' must be a path relative to the SVG file, "
         "inside its folder\n"},
        {wrap("<image href=\"/etc/x.png\"/>"),
         "test.svg:2: <image>: image '/etc/x.png' must be a path relative to the SVG file, "
         "inside its folder\n"},
        // Embedded pictures: only PNG and JPEG, well encoded, and within the bounds.
        {wrap("<image xlink:href=\"data:image/png;base64,AAAA\"/>"),
         "test.svg:2: <image>: the embedded picture is not a valid PNG image\n"},
        {wrap("<image href=\"data:image/gif;base64,R0lGODlh\"/>"),
         "test.svg:2: <image>: an embedded picture must be PNG or JPEG, not 'image/gif'\n"},
        {wrap("<image href=\"data:;base64,R0lGODlh\"/>"),
         "test.svg:2: <image>: an embedded picture must be PNG or JPEG: this one names no type "
         "and is neither\n"},
        {wrap("<image href=\"data:image/png;base64,iVBO*w0K\"/>"),
         "test.svg:2: <image>: bad base64 in the embedded picture\n"},
        {wrap("<image href=\"data:image/jpeg,%FF%D8%F\"/>"),
         "test.svg:2: <image>: bad percent encoding in the embedded picture\n"},
        {wrap("<image href=\"data:image/png;base64\"/>"),
         "test.svg:2: <image>: a data URI must read 'data:image/png;base64,...'\n"},
        {wrap("<image href=\"data:image/png;base64," + base64(pngHeader(8192, 4097)) + "\"/>"),
         "test.svg:2: <image>: the embedded picture (8192 x 4097 pixels) is larger than the 64 "
         "MiB a package's decoded images may take\n"},
        {wrap("<symbol id=\"A\">\n<use href=\"#B\"/>\n</symbol>\n<symbol id=\"B\">\n"
              "<g><use href=\"#A\"/></g>\n</symbol>"),
         "test.svg:6: <use>: instances lead back to the symbol being made: A -> B -> A\n"},
        {wrap("<defs><g id=\"Self\">\n<use href=\"#Self\"/></g></defs>"),
         "test.svg:3: <use>: instances lead back to the symbol being made: Self -> Self\n"},
        // Clones that contain themselves, directly or through other clones.
        {wrap("<use id=\"u\" href=\"#u\"/>"),
         "test.svg:2: <use>: the clone of '#u' contains itself: #u\n"},
        {wrap("<g id=\"a\">\n<use href=\"#a\"/></g>"),
         "test.svg:3: <use>: the clone of '#a' contains itself: #a\n"},
        {wrap("<defs><g>\n<g id=\"a\"><use href=\"#b\"/></g>\n<g id=\"b\"><use "
              "href=\"#a\"/></g>\n</g></defs>\n<use href=\"#a\"/>"),
         "test.svg:4: <use>: the clone of '#a' contains itself: #a -> #b -> #a\n"},
        {wrap("<use href=\"other.svg#A\"/>"),
         "test.svg:2: <use>: bad reference 'other.svg#A': write '#NAME' to name a symbol\n"},
        {wrap("<use/>"),
         "test.svg:2: <use>: an instance needs an href naming a symbol ('#NAME')\n"},
        {wrap("<g data-frame=\"1\"/>"),
         "test.svg:2: <g>: a data-frame group must be a direct child of a symbol\n"},
        {wrap("<symbol id=\"A\"/>\n<defs><path id=\"A\" d=\"M0 0\"/></defs>"),
         "test.svg:3: <path>: duplicate symbol 'A'\n"},
        {wrap("<symbol/>"), "test.svg:2: <symbol>: a symbol needs an id (its name)\n"},
        {wrap(nested), "test.svg:2: <g>: elements nested too deep\n"},
        // Every fault of a file is reported, not only the first.
        {wrap("<symbol/>\n<g data-frame=\"2\"/>\n<use/>"),
         "test.svg:2: <symbol>: a symbol needs an id (its name)\ntest.svg:3: <g>: a data-frame "
         "group must be a direct child of a symbol\ntest.svg:4: <use>: an instance needs an href "
         "naming a symbol ('#NAME')\n"},
    };
    for (const Case& c : cases) {
        auto p = parse(c.document);
        // One fault is enough for no document at all. EXPECT lets the other cases run.
        EXPECT_EQ(p.doc, nullptr) << c.document;
        // The whole text is compared, so a missing, extra or reordered error fails as well.
        EXPECT_EQ(joined(p.errors), c.expected) << c.document;
    }
}

// Invalid values and what the game does not draw are dropped with a warning naming file, line
// and element; the document reads and the rest of it is drawn (SVG's error handling).
TEST(SvgErrorsTest, InvalidValuesAreDroppedWithAWarning) {
    struct Case {
        std::string document;
        std::string expected;  // every warning text, one a line
    };
    const Case cases[] = {
        {wrap("<path d=\"M0 0 L 5 x\"/>"), "test.svg:2: <path>: bad path data at 'x'\n"},
        {wrap("<rect width=\"10\" height=\"1\" fill=\"url(#nope)\"/>"),
         "test.svg:2: <rect>: missing gradient '#nope'\n"},
        {wrap("<rect id=\"r\" width=\"1\" height=\"1\"/>\n<circle r=\"1\" stroke=\"url(#r)\"/>"),
         "test.svg:3: <circle>: '#r' is not a gradient or pattern\n"},
        {wrap("<pattern id=\"p\" width=\"4\" height=\"4\" patternUnits=\"userSpaceOnUse\">\n"
              "<rect width=\"2\" height=\"2\" fill=\"url(#p)\"/></pattern>\n"
              "<rect width=\"8\" height=\"8\" fill=\"url(#p)\"/>"),
         "test.svg:3: <rect>: pattern '#p' is drawn inside itself\n"},
        {wrap("<marker id=\"m\"><path d=\"M0 0 L1 1\" marker-end=\"url(#m)\"/></marker>\n"
              "<path d=\"M0 0 L5 5\" marker-end=\"url(#m)\"/>\n"
              "<path d=\"M0 0 L5 5\" marker-start=\"url(#nope)\"/>"),
         "test.svg:2: <path>: marker '#m' is drawn inside itself\n"
         "test.svg:4: <path>: missing marker '#nope'\n"},
        {wrap("<use href=\"#g\"/><linearGradient id=\"g\"/>"),
         "test.svg:2: <use>: '#g' is a <linearGradient>, which draws nothing\n"},
        {wrap("<text font-family=\"'Comic Sans MS', cursive\">Hi</text>\n"
              "<text font-family=\"Sans\">Hi</text>"),
         "test.svg:2: <text>: font 'Comic Sans MS' is not supported: text is drawn in DejaVu "
         "Sans, the game's only font\n"},
        {wrap("<g>\n<blob/>\n</g>"), "test.svg:3: <blob>: unknown element\n"},
        {wrap("<author/>\n<namedview/>"),
         "test.svg:2: <author>: unknown element\ntest.svg:3: <namedview>: unknown element\n"},
        {wrap("<flowRoot/>\n<foreignObject/>"),
         "test.svg:2: <flowRoot>: unsupported element\ntest.svg:3: <foreignObject>: "
         "unsupported element\n"},
        {wrap("<rect width=\"abc\" height=\"1\"/>"),
         "test.svg:2: <rect>: bad number 'abc' for width\n"},
        {wrap("<rect width=\"10qq\" height=\"1\"/>"),
         "test.svg:2: <rect>: bad number '10qq' for width\n"},
        {wrap("<rect width=\"-1\" height=\"1\"/>"),
         "test.svg:2: <rect>: a negative width or height\n"},
        {wrap("<rect style=\"fill:#12\" width=\"1\" height=\"1\"/>"),
         "test.svg:2: <rect>: bad value '#12' for fill\n"},
        {wrap("<rect fill=\"chartreusish\" width=\"1\" height=\"1\"/>"),
         "test.svg:2: <rect>: bad value 'chartreusish' for fill\n"},
        {wrap("<rect opacity=\"half\" width=\"1\" height=\"1\"/>"),
         "test.svg:2: <rect>: bad value 'half' for opacity\n"},
        {wrap("<rect opacity=\"0.8;\" style=\"stroke-miterlimit:0.0000000\" width=\"1\"/>"),
         "test.svg:2: <rect>: bad value '0.8;' for opacity\n"
         "test.svg:2: <rect>: bad value '0.0000000' for stroke-miterlimit\n"},
        {wrap("<linearGradient id=\"g\">\n<stop offset=\"0,5\" style=\"stop-color:none\"/>"
              "</linearGradient>\n<rect fill=\"url(#g)\" width=\"1\" height=\"1\"/>"),
         "test.svg:3: <stop>: bad number '0,5' for offset\n"
         "test.svg:3: <stop>: bad value 'none' for stop-color\n"},
        {wrap("<g transform=\"translate(1,2\"/>"), "test.svg:2: <g>: bad transform at 'end'\n"},
        {wrap("<text fill=\"url(#g)\">x</text><linearGradient id=\"g\"/>"),
         "test.svg:2: <text>: the fill of a text must be a colour\n"},
        {wrap("<text>a<circle r=\"1\"/></text>"),
         "test.svg:2: <circle>: unsupported element inside text\n"},
        {wrap("<polygon points=\"0,0 1,1 2\"/>"),
         "test.svg:2: <polygon>: an odd number of coordinates in points\n"},
        {wrap("<polyline points=\"0,0 1;1\"/>"),
         "test.svg:2: <polyline>: bad number in points '0,0 1;1'\n"},
        {wrap("<rect clip-path=\"url(#c)\" width=\"1\" height=\"1\"/>"),
         "test.svg:2: <rect>: missing clip path '#c'\n"},
        {wrap("<linearGradient id=\"a\" href=\"#b\"/><linearGradient id=\"b\" href=\"#a\"/>\n"
              "<rect fill=\"url(#a)\" width=\"1\" height=\"1\"/>"),
         "test.svg:2: <linearGradient>: gradient references lead back to '#a'\n"},
        {wrap("<linearGradient id=\"a\" x1=\"left\"><stop offset=\"0\"/><stop offset=\"1\"/>"
              "</linearGradient>\n<rect fill=\"url(#a)\" width=\"1\" height=\"1\"/>"),
         "test.svg:2: <linearGradient>: bad number 'left' for x1\n"},
        // Masks and filters are said once per file, where they first appear.
        {wrap("<rect mask=\"url(#m)\" width=\"1\"/>\n<g style=\"filter:url(#f)\">\n"
              "<rect mask=\"url(#m)\" style=\"filter:blur(2px)\" width=\"1\"/></g>"),
         "test.svg:2: <rect>: masks are not supported: drawn without them\n"
         "test.svg:3: <g>: filters are not supported: drawn without them\n"},
        {wrap("<path d=\"M0 0 Lx\"/>\n<rect width=\"q\"/>\n<wobble/>"),
         "test.svg:2: <path>: bad path data at 'x'\ntest.svg:3: <rect>: bad number 'q' for "
         "width\ntest.svg:4: <wobble>: unknown element\n"},
    };
    for (const Case& c : cases) {
        auto p = parse(c.document);
        // ASSERT here, because the warnings are read through the document two lines below.
        ASSERT_NE(p.doc, nullptr) << c.document << joined(p.errors);
        // Warnings are kept apart from errors: a dropped value leaves the error list empty.
        EXPECT_EQ(joined(p.errors), "") << c.document;
        EXPECT_EQ(joined(p.doc->warnings()), c.expected) << c.document;
    }
}

// Clones that nest or multiply past all reason are refused, quickly, with the reason.
TEST(SvgErrorsTest, ClonesAreBounded) {
    // Ten uses of the one before, six levels deep: a million rectangles.
    std::string laughs = "<defs><g>\n<rect id=\"l0\" width=\"1\" height=\"1\"/>";
    // Each level holds ten uses of the level below, so l5 stands for 100000 rectangles and l6 for
    // a million. The unnamed group in <defs> keeps these from being symbols, so the uses are
    // expanded as clones while the document is read.
    for (int level = 1; level <= 6; ++level) {
        laughs += "<g id=\"l" + std::to_string(level) + "\">";
        for (int i = 0; i < 10; ++i)
            laughs += "<use href=\"#l" + std::to_string(level - 1) + "\"/>";
        laughs += "</g>";
    }
    laughs += "</g></defs>\n<use href=\"#l6\"/>";
    // A chain of forty clones of clones.
    std::string chain = "<defs><g>\n<rect id=\"c0\" width=\"1\" height=\"1\"/>";
    // Each link is one clone of the link before, so the element count stays tiny and only the
    // depth of 40 can go past the bound of 32.
    for (int i = 1; i <= 40; ++i)
        chain +=
            "<use id=\"c" + std::to_string(i) + "\" href=\"#c" + std::to_string(i - 1) + "\"/>";
    chain += "</g></defs>\n<use href=\"#c40\"/>";
    struct Case {
        std::string document;
        std::string expected;
    };
    const Case cases[] = {
        {wrap(laughs), "test.svg:3: <use>: clones expand to more than 100000 elements\n"},
        {wrap(chain), "test.svg:3: <use>: clones of clones nested more than 32 deep\n"},
    };
    for (const Case& c : cases) {
        auto p = parse(c.document);
        // Unlike a bad value, which is dropped with a warning, going past these bounds refuses the
        // whole document.
        EXPECT_EQ(p.doc, nullptr);
        EXPECT_EQ(joined(p.errors), c.expected);
    }
}

TEST(SvgErrorsTest, FaultsFoundWhileMakingInstances) {
    auto p =
        parse(wrap("<symbol id=\"A\"><rect width=\"1\" height=\"1\"/></symbol>\n"
                   "<use href=\"#A\" transform=\"skewX(10)\"/>\n"
                   "<use href=\"#Missing\" data-name=\"m\"/>"));
    // The document reads although 'Missing' is nowhere in it. Whether a symbol is known is decided
    // by the factory at the time instances are made, as it may take symbols from other documents.
    ASSERT_TRUE(p.doc) << joined(p.errors);
    std::vector<ContentError> errors;
    auto stage = p.doc->instantiateRoot(p.doc->localFactory(errors), errors);
    EXPECT_EQ(joined(errors),
              "test.svg:3: <use>: an instance of 'A' cannot be skewed: use only move, scale, "
              "rotate and flip\n"
              "test.svg:4: <use>: unknown symbol 'Missing'\n");
    // Both instances are left out and the stage is still returned, empty.
    EXPECT_EQ(stage->numChildren(), 0);

    // Calls add to the list and do not clear it, so the earlier errors would be mixed into the
    // next comparison.
    errors.clear();
    Clip clip;
    EXPECT_FALSE(p.doc->instantiate("Nope", clip, p.doc->localFactory(errors), errors));
    // The request came from code and not from an element, so the text has neither a line nor an
    // element.
    EXPECT_EQ(joined(errors), "test.svg: unknown symbol 'Nope'\n");
}

// Neither document is at fault by itself, so both read. The cycle shows only while instances are
// being made, when the chain of symbols under way passes from one document to the other.
TEST(SvgErrorsTest, InstanceCyclesAcrossDocumentsAreRefused) {
    // Two documents whose symbols use each other: neither can see the cycle alone.
    auto a = parse(wrap("<symbol id=\"A\"><use href=\"#B\"/></symbol>"), "a.svg");
    auto b = parse(wrap("<symbol id=\"B\"><use href=\"#A\"/></symbol>"), "b.svg");
    ASSERT_TRUE(a.doc && b.doc);
    std::vector<ContentError> errors;
    // Declared before it is assigned because the lambda passes the factory on to `instantiate`. It
    // captures it by reference and so sees the finished function when it is called.
    InstanceFactory factory;
    factory = [&](std::string_view name) -> std::unique_ptr<Clip> {
        // Hands each symbol to the document that defines it, as a package of several files would.
        // A name known to neither gives null.
        const SvgDocument* doc = a.doc->hasSymbol(name)   ? a.doc.get()
                                 : b.doc->hasSymbol(name) ? b.doc.get()
                                                          : nullptr;
        if (!doc) return nullptr;
        auto clip = std::make_unique<Clip>();
        doc->instantiate(name, *clip, factory, errors);
        return clip;
    };
    // Starts the chain: A is filled from a.svg and asks for B, B is filled from b.svg and asks for
    // A again, and that use in b.svg is refused. The clip for A is still returned, so the errors
    // have to be checked and not the pointer.
    auto clip = factory("A");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(joined(errors),
              "b.svg:2: <use>: instances lead back to the symbol being made: A -> B -> A\n");
}

TEST(SvgErrorsTest, InstancesThatMultiplyWithoutEndAreStopped) {
    // Each symbol uses the next four times: 4^20 objects if nothing stopped it.
    std::string content = "<symbol id=\"S20\"><rect width=\"1\" height=\"1\"/></symbol>\n";
    // S0 to S19 use the next symbol four times each and S20 ends the chain, so there is no cycle
    // to find. Each symbol is small, and the document reads without a fault; the growth happens
    // only when instances are made.
    for (int i = 0; i < 20; ++i) {
        const std::string next = "#S" + std::to_string(i + 1);
        content += "<symbol id=\"S" + std::to_string(i) + "\">";
        for (int k = 0; k < 4; ++k) content += "<use href=\"" + next + "\"/>";
        content += "</symbol>\n";
    }
    content += "<use href=\"#S0\"/>";
    auto p = parse(wrap(content));
    ASSERT_TRUE(p.doc) << joined(p.errors);
    std::vector<ContentError> errors;
    // The stage itself does not matter here. What counts is that the call comes to an end and says
    // why it stopped.
    p.doc->instantiateRoot(p.doc->localFactory(errors), errors);
    ASSERT_FALSE(errors.empty());
    // Only the first error is pinned; how many follow is left open.
    EXPECT_EQ(errors[0].message,
              "more than 100000 objects, the most one screen or symbol may be made of: the rest "
              "is not made");
}

TEST(SvgErrorsTest, UnreadableFilesAreReported) {
    std::vector<ContentError> errors;
    EXPECT_EQ(SvgDocument::read("/nonexistent/dir/art.svg", errors), nullptr);
    // With no document there is no line or element to name, only the path and the reason.
    EXPECT_EQ(joined(errors), "/nonexistent/dir/art.svg: cannot open the file\n");
    errors.clear();
    // A folder where a file was expected.
    EXPECT_EQ(SvgDocument::read(std::filesystem::temp_directory_path(), errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The temporary folder differs between machines, so the message is compared without the path
    // in front of it.
    EXPECT_EQ(errors[0].message, "is a folder, not a file");
}

}  // namespace
}  // namespace wh
