/*
 * Writes small packages into a temporary folder, loads them with Package::load and checks what the
 * resulting library offers or which errors the load reports. Most tests follow one path: TempRoot
 * gives the folder, the files are written, Loaded runs the load, and the test then asks the
 * package, the error list or the recorded audio. Some faults stop a load, while others, such as a
 * loop of symbols, show only when a clip is made, and both kinds are covered. The broken packages
 * come from a table and are loaded through textFromChild, so that a hang or crash counts as one
 * failed case. The last test covers the limit on decoded images, which a package shares with its
 * includes.
 */
#include "runtime/content/package.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/content/image_budget.h"
#include "tests/runtime/content/package_fixture.h"
#include "tests/runtime/content/svg_test_util.h"
#include "tests/support/blank_png.h"
#include "tests/support/hostile_files.h"

namespace wh {
namespace {

using test::allText;
using test::BoundClip;
using test::svgDocument;
using test::TempRoot;

// "Sheep_" has two frames, which later tests count to see that a clip got the symbol's content.
// "Pen" holds a named instance of "Sheep_" and so shows whether a binding also reaches nested
// clips.
const std::string kArt =
    svgDocument(R"(<symbol id="Dot"><circle r="2" fill="#000"/></symbol>)"
                R"(<symbol id="Sheep_"><g data-frame="1"><rect width="2" height="2"/></g>)"
                R"(<g data-frame="2"><rect width="3" height="3"/></g></symbol>)"
                R"(<symbol id="Pen"><use href="#Sheep_" data-name="inside"/></symbol>)");
// The stage defines no symbols of its own: both instances refer to symbols of art.svg, so it can
// be built only with the library at hand. "hero" and "dot" are instance names for getChildByName
// and no library names.
const std::string kStage =
    svgDocument("", R"(<rect width="480" height="320" fill="#7c5"/>)"
                    R"(<use href="#Sheep_" data-name="hero"/><use href="#Dot" data-name="dot"/>)");
// "Leaf" has a single drawing without frames here, so a version with two frames can be told apart
// from it.
const std::string kCommonArt =
    svgDocument(R"(<symbol id="Button_"><rect width="10" height="4"/></symbol>)"
                R"(<symbol id="Leaf"><circle r="1"/></symbol>)");

// A package "game" with a stage, art, a sound, a bitmap and a bound class, including "common".
void writeValidPackages(const TempRoot& t) {
    // Only "Sheep_" is bound; "Dot" and "Pen" stay plain clips for comparison. Tests that need
    // another manifest overwrite this file after calling the function.
    t.write("game/package.json", R"({
        "screen": "LevelScreen", "stage": "stage.svg", "library": ["art/art.svg"],
        "include": ["common"], "sounds": {"Blip": "blip.wav"}, "bitmaps": {"Sky": "sky.png"},
        "classes": {"Sheep_": {"class": "Sheep", "form": "static", "settings": {"mob": 1}}}})");
    t.write("game/stage.svg", kStage);
    t.write("game/art/art.svg", kArt);
    t.write("game/blip.wav", test::tinyWav());
    t.write("game/sky.png", test::tinyPng());
    // "Picky" makes a clip only for the form "ok", so "Button_" also shows that the form of an
    // included binding reaches the registry.
    t.write("common/package.json", R"({"library": ["common.svg"], "sounds": {"Music": "m.wav"},
        "classes": {"Button_": {"class": "Picky", "form": "ok"}}})");
    t.write("common/common.svg", kCommonArt);
    t.write("common/m.wav", test::tinyWav());
}

// Keeps what a load needs together with its result. The order of the members matters: they are
// destroyed in reverse, so package goes first and can still stop its sounds on audio. Moving
// package above audio would break that.
struct Loaded {
    ClassRegistry registry = test::testRegistry();
    RecordingAudio audio;
    std::vector<ContentError> errors;
    std::unique_ptr<Package> package;

    // The load runs in the body, when registry, audio and errors already exist. A failed load
    // leaves package null and the reasons in errors, so tests assert package before they use it.
    Loaded(const TempRoot& t, const std::string& name) {
        package = Package::load(t.root(), name, registry, audio, errors);
    }
};

TEST(Package, LoadsAValidPackageWithItsIncludes) {
    TempRoot t;
    writeValidPackages(t);
    Loaded l(t, "game");
    ASSERT_TRUE(l.package) << allText(l.errors);
    EXPECT_TRUE(l.errors.empty());
    EXPECT_EQ(l.package->name(), "game");
    EXPECT_EQ(l.package->screenClass(), "LevelScreen");
    // The loaded package comes first and its includes follow.
    EXPECT_EQ(l.package->packages(), (std::vector<std::string>{"game", "common"}));

    const Library& lib = l.package->library();
    // Symbols, sounds and bitmaps of both packages answer to one lookup by name, whatever their
    // kind.
    for (const char* name : {"Dot", "Sheep_", "Pen", "Blip", "Sky", "Button_", "Leaf", "Music"})
        EXPECT_TRUE(lib.exists(name)) << name;
    // Lookup respects case, and neither an instance name on the stage ("hero") nor a file name
    // ("blip.wav") counts as a library name.
    for (const char* name : {"", "dot", "Nothing", "hero", "blip.wav"})
        EXPECT_FALSE(lib.exists(name)) << name;

    auto sky = lib.bitmap("Sky");
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->width(), 2);
    EXPECT_EQ(lib.bitmap("Sky"), sky);  // shared, not copied
    // "Blip" exists but is a sound: asking for it as a bitmap gives null, just like the request
    // for "Sky" as a sound below.
    EXPECT_FALSE(lib.bitmap("Blip"));

    auto blip = lib.createSound("Blip");
    ASSERT_TRUE(blip);
    blip->play();
    ASSERT_TRUE(lib.createSound("Music"));  // from the included package
    EXPECT_FALSE(lib.createSound("Sky"));
    // Only the call to play() leaves a line. Creating "Music" and the refused request for "Sky"
    // add none.
    EXPECT_EQ(l.audio.lines(), std::vector<std::string>{"play Blip #1"});
}

TEST(Package, BoundSymbolsAreMadeThroughTheRegistryEverywhere) {
    TempRoot t;
    writeValidPackages(t);
    Loaded l(t, "game");
    ASSERT_TRUE(l.package) << allText(l.errors);
    const Library& lib = l.package->library();

    std::vector<ContentError> errors;
    auto sheep = lib.createClip("Sheep_", errors);
    ASSERT_TRUE(sheep) << allText(errors);
    // testRegistry makes BoundClip objects, so the cast succeeds only if the clip came through the
    // registry and not as a plain clip.
    auto* bound = dynamic_cast<BoundClip*>(sheep.get());
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->binding.className, "Sheep");
    EXPECT_EQ(bound->binding.form, "static");
    EXPECT_EQ(bound->binding.settings.at("mob"), 1);
    // The factory in testRegistry gets the binding alone, so the two frames show that the library
    // fills the compiled object with the symbol's content afterwards.
    EXPECT_EQ(sheep->totalFrames(), 2);

    // A nested instance of a bound symbol is the compiled class too.
    auto pen = lib.createClip("Pen", errors);
    ASSERT_TRUE(pen) << allText(errors);
    // "Pen" itself has no binding and must be a plain clip, although the instance inside it is a
    // bound one.
    EXPECT_FALSE(dynamic_cast<BoundClip*>(pen.get()));
    auto* inside = dynamic_cast<BoundClip*>(pen->getChildByName("inside"));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->totalFrames(), 2);

    // The stage: its instances come from the same factory.
    auto stage = lib.createStage(errors);
    ASSERT_TRUE(stage) << allText(errors);
    EXPECT_TRUE(dynamic_cast<BoundClip*>(stage->getChildByName("hero")));
    auto* dot = stage->getChildByName("dot");
    ASSERT_TRUE(dot);
    // "Dot" is unbound. Without this check a factory that made a BoundClip of everything would
    // pass as well.
    EXPECT_FALSE(dynamic_cast<BoundClip*>(dot));

    // A binding of the included package applies to its symbols.
    auto button = lib.createClip("Button_", errors);
    // dynamic_cast turns a null pointer into null, so this one assertion covers both a missing
    // clip and one of the wrong type.
    ASSERT_TRUE(dynamic_cast<BoundClip*>(button.get()));
    EXPECT_EQ(dynamic_cast<BoundClip*>(button.get())->binding.className, "Picky");
    // Has to stand before the two refused requests below, as they are given the same error list.
    EXPECT_TRUE(errors.empty()) << allText(errors);

    EXPECT_FALSE(lib.createClip("Blip", errors));  // a sound is no clip
    EXPECT_FALSE(lib.createClip("Nothing", errors));
}

// The new manifest names neither stage, sounds nor bitmaps. Those files still lie in the folder,
// but a file takes part only when a manifest names it.
TEST(Package, OwnItemsAndBindingsComeBeforeIncludedOnes) {
    TempRoot t;
    writeValidPackages(t);
    // "game" redefines "Leaf" with two frames and binds "Button_" to another class.
    t.write("game/art/art.svg",
            svgDocument(R"(<symbol id="Leaf"><g data-frame="1"><circle r="1"/></g>)"
                        R"(<g data-frame="2"><circle r="2"/></g></symbol>)"));
    t.write("game/package.json", R"({"library": ["art/art.svg"], "include": ["common"],
        "classes": {"Button_": {"class": "Sheep", "form": "button"}}})");
    Loaded l(t, "game");
    ASSERT_TRUE(l.package) << allText(l.errors);
    // Two frames can come only from the "Leaf" of "game", as the one in "common" has no second
    // frame. The name in both packages is no clash here, unlike a name used twice within one
    // package.
    EXPECT_EQ(l.package->library().createClip("Leaf")->totalFrames(), 2);
    // The symbol comes from "common" and the binding from "game". With the included class "Picky"
    // the form "button" would make nothing, so a clip at all already shows which binding won.
    auto button = l.package->library().createClip("Button_");
    ASSERT_TRUE(dynamic_cast<BoundClip*>(button.get()));
    EXPECT_EQ(dynamic_cast<BoundClip*>(button.get())->binding.className, "Sheep");
}

TEST(Package, SharedIncludesAreNoCycle) {
    TempRoot t;
    writeValidPackages(t);
    // "common" is reached twice, through "game" and through "other". That is a shared include and
    // not a cycle, since no chain returns to a package it already contains.
    t.write("top/package.json", R"({"include": ["game", "other"]})");
    t.write("other/package.json", R"({"include": ["common"]})");
    Loaded l(t, "top");
    ASSERT_TRUE(l.package) << allText(l.errors);
    // The order is depth first: "common" follows "game", which includes it first, and is not
    // repeated after "other".
    EXPECT_EQ(l.package->packages(), (std::vector<std::string>{"top", "game", "common", "other"}));
    EXPECT_TRUE(l.package->library().exists("Leaf"));
    // The two samples are "Blip" of "game" and "Music" of "common"; a second load of "common"
    // would bring "Music" in again.
    EXPECT_EQ(l.audio.loaded().size(), 2u);  // "common" is loaded once
}

TEST(Package, UnloadStopsAndReleasesEverySoundOnce) {
    TempRoot t;
    writeValidPackages(t);
    Loaded l(t, "game");
    ASSERT_TRUE(l.package) << allText(l.errors);
    // Taken before the unload and held to the end of the test, to see what becomes of a sound
    // still in use.
    auto blip = l.package->library().createSound("Blip");
    l.package->unload();
    std::vector<std::string> stopped = l.audio.stoppedSamples();
    // Sorted because the test does not fix the order in which sounds are stopped, only that each
    // is stopped once.
    std::sort(stopped.begin(), stopped.end());
    EXPECT_EQ(stopped, (std::vector<std::string>{"Blip", "Music"}));
    // After unload() the package object can still be asked: lookups say no and create calls return
    // null. Callers with a reference to the library get an empty answer.
    EXPECT_FALSE(l.package->loaded());
    EXPECT_FALSE(l.package->library().exists("Blip"));
    EXPECT_FALSE(l.package->library().createSound("Blip"));
    EXPECT_FALSE(l.package->library().createClip("Dot"));
    EXPECT_FALSE(l.package->library().createStage());

    l.package->unload();  // again: nothing more happens
    l.package.reset();    // nor when it is dropped
    // Still one stop for "Blip" and one for "Music": neither the second unload() nor the
    // destructor repeats the work.
    EXPECT_EQ(l.audio.stoppedSamples().size(), 2u);
    EXPECT_EQ(blip->name(), "Blip");  // a sound a screen still holds stays valid
}

TEST(Package, DroppingAPackageUnloadsIt) {
    TempRoot t;
    writeValidPackages(t);
    Loaded l(t, "game");
    ASSERT_TRUE(l.package) << allText(l.errors);
    // No unload() before this, so the two stops, one for each sound, must come from the
    // destructor.
    l.package.reset();
    EXPECT_EQ(l.audio.stoppedSamples().size(), 2u);
}

// Neither document loops by itself: "A" refers to b.svg and "B" back to a.svg. The loop exists
// only once both are in one library.
TEST(Package, InstanceChainsAcrossDocumentsThatLoopAreRefused) {
    TempRoot t;
    t.write("loop/package.json", R"({"library": ["a.svg", "b.svg"]})");
    t.write("loop/a.svg", svgDocument(R"(<symbol id="A"><use href="#B"/></symbol>)"));
    t.write("loop/b.svg", svgDocument(R"(<symbol id="B"><use href="#A"/></symbol>)"));
    Loaded l(t, "loop");
    // The load succeeds, as the loop is found only when a clip is made. createClip must then give
    // up with the chain A -> B -> A instead of nesting without end.
    ASSERT_TRUE(l.package) << allText(l.errors);
    std::vector<ContentError> errors;
    EXPECT_FALSE(l.package->library().createClip("A", errors));
    EXPECT_NE(allText(errors).find("A -> B -> A"), std::string::npos) << allText(errors);
}

TEST(Package, ErrorsWithoutAListGoToTheSink) {
    TempRoot t;
    // "Picky" makes nothing for a form it does not know: the fault shows when the clip is made.
    t.write("p/package.json", R"({"library": ["a.svg"],
        "classes": {"A": {"class": "Picky", "form": "odd"}}})");
    t.write("p/a.svg", svgDocument(R"(<symbol id="A"><rect width="1" height="1"/></symbol>)"));
    Loaded l(t, "p");
    // The load passes because "Picky" is a registered class. Whether it accepts the form "odd" is
    // known only once its factory is called.
    ASSERT_TRUE(l.package) << allText(l.errors);
    std::vector<ContentError> seen;
    // The sink receives the errors of calls made without a list, as in the next line. It keeps a
    // reference to seen, so seen has to live as long as clips are requested here.
    l.package->library().setErrorSink([&](const ContentError& e) { seen.push_back(e); });
    EXPECT_FALSE(l.package->library().createClip("A"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text().find("class \"Picky\" made nothing for symbol \"A\" (form \"odd\")"),
              std::string::npos)
        << seen[0].text();
}

// Broken packages: each case writes a small package "p" (and whatever else it needs) and names
// a piece of the text the load must report.
struct BrokenCase {
    // Shown by SCOPED_TRACE when a case fails, so it should identify the case within the table.
    const char* title;
    std::function<void(const TempRoot&)> write;
    // Searched for as a part of the report, so a case need not spell out text that varies, such as
    // the path of the temporary folder.
    std::string expected;
    // The name handed to the load. Only the last two cases replace it, to ask for a package that
    // is not there and for a name that is not allowed.
    std::string load = "p";
};

// Writes the manifest and with it the folder p, but none of the files the manifest names. The
// cases for missing files rely on that, and others add their files afterwards.
void manifestOnly(const TempRoot& t, const std::string& json) {
    t.write("p/package.json", json);
}

// Apart from the fault under test, each case is kept valid where this matters, so that the
// reported reason can only be the expected one. A new case needs the same care: with a second
// fault in it, the search for the expected text could hide which check has fired.
std::vector<BrokenCase> brokenCases() {
    return {
        {"missing package.json", [](const TempRoot& t) { t.write("p/readme.txt", "x"); },
         "p/package.json: missing package.json"},
        {"malformed JSON", [](const TempRoot& t) { manifestOnly(t, "{\"stage\": }"); },
         "p/package.json:1: malformed JSON"},
        {"wrong type", [](const TempRoot& t) { manifestOnly(t, R"({"sounds": {"Blip": 3}})"); },
         R"(p/package.json: "sounds"."Blip": expected a string, got a number)"},
        {"absolute path", [](const TempRoot& t) { manifestOnly(t, R"({"stage": "/etc/hosts"})"); },
         R"(p/package.json: "stage": path must be relative to the package: "/etc/hosts")"},
        {"path with ..",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"library": ["../q/a.svg"]})");
             // The target exists, so the refusal comes from the form of the path and not from a
             // missing file.
             t.write("q/a.svg", svgDocument(""));
         },
         R"(p/package.json: "library"[0]: path must stay inside the package)"},
        {"symlink leading outside",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"bitmaps": {"Sky": "sky.png"}})");
             // A real PNG outside the ressources folder: nothing but its place can be at fault.
             // The link itself lies inside the package and its name is a proper relative path, so
             // the check has to follow the link.
             TempRoot::writeAt(t.outside() / "secret.png", test::tinyPng());
             std::filesystem::create_symlink(t.outside() / "secret.png", t.root() / "p/sky.png");
         },
         R"(p/package.json: "bitmaps"."Sky": "sky.png": file leads outside the package)"},
        {"manifest symlinked from outside",
         [](const TempRoot& t) {
             TempRoot::writeAt(t.outside() / "elsewhere.json", "{}");
             // Creating a symlink does not make the folders above it, and no manifest has been
             // written here that would have made p.
             std::filesystem::create_directories(t.root() / "p");
             std::filesystem::create_symlink(t.outside() / "elsewhere.json",
                                             t.root() / "p/package.json");
         },
         "p/package.json: file leads outside the package"},
        {"package folder symlinked from outside",
         [](const TempRoot& t) {
             TempRoot::writeAt(t.outside() / "real/package.json", "{}");
             // Here p itself is the link, so it must not exist beforehand; that is why the
             // manifest is written to the real folder outside.
             std::filesystem::create_directory_symlink(t.outside() / "real", t.root() / "p");
         },
         "package folder leads outside the ressources folder"},
        {"missing svg", [](const TempRoot& t) { manifestOnly(t, R"({"library": ["art.svg"]})"); },
         R"(p/package.json: "library"[0]: "art.svg": file not found)"},
        {"missing stage", [](const TempRoot& t) { manifestOnly(t, R"({"stage": "stage.svg"})"); },
         R"(p/package.json: "stage": "stage.svg": file not found)"},
        {"a folder named as a document",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"library": ["art"]})");
             // The name exists, so the check has to look at the kind of file and not only at its
             // presence.
             std::filesystem::create_directories(t.root() / "p/art");
         },
         R"(p/package.json: "library"[0]: "art": not a regular file)"},
        {"broken svg",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"library": ["art.svg"]})");
             // The elements are never closed. Only the document's name is expected in the report,
             // which leaves the wording to the SVG reader.
             t.write("p/art.svg", "<svg><defs>");
         },
         "art.svg"},
        {"missing sound",
         [](const TempRoot& t) { manifestOnly(t, R"({"sounds": {"Blip": "blip.wav"}})"); },
         R"(p/package.json: "sounds"."Blip": "blip.wav": file not found)"},
        {"undecodable sound",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"sounds": {"Blip": "blip.wav"}})");
             // The file is there but holds no sound data. The expected text ends after the key,
             // since the rest of the message comes from the decoder.
             t.write("p/blip.wav", "BAD");
         },
         R"(p/package.json: "sounds"."Blip": )"},
        {"missing bitmap",
         [](const TempRoot& t) { manifestOnly(t, R"({"bitmaps": {"Sky": "sky.png"}})"); },
         R"(p/package.json: "bitmaps"."Sky": "sky.png": file not found)"},
        {"bitmap that is no PNG",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"bitmaps": {"Sky": "sky.png"}})");
             t.write("p/sky.png", "not a png");
         },
         R"(p/package.json: "bitmaps"."Sky": )"},
        {"unknown class",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"library": ["a.svg"], "classes": {"A": {"class": "Wizard"}}})");
             // The symbol exists, so only the class name is left to complain about. Unlike a
             // refused form, an unknown class is already found by the load.
             t.write("p/a.svg",
                     svgDocument(R"(<symbol id="A"><rect width="1" height="1"/></symbol>)"));
         },
         R"(p/package.json: "classes"."A"."class": unknown class "Wizard")"},
        {"binding of a symbol that does not exist",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"classes": {"Ghost_": {"class": "Sheep"}}})");
         },
         R"(p/package.json: "classes"."Ghost_": no symbol of this name in the library)"},
        {"one name for a symbol and a sound",
         [](const TempRoot& t) {
             // Symbols and sounds share one set of names within a package. Both files are valid,
             // so the clash is the only fault.
             manifestOnly(t, R"({"library": ["a.svg"], "sounds": {"A": "a.wav"}})");
             t.write("p/a.svg",
                     svgDocument(R"(<symbol id="A"><rect width="1" height="1"/></symbol>)"));
             t.write("p/a.wav", test::tinyWav());
         },
         R"(p/package.json: "A": the name of both a symbol of a.svg and a sound)"},
        {"one symbol in two documents",
         [](const TempRoot& t) {
             // The documents of one package may not repeat a symbol either: neither takes
             // precedence, unlike a package over its includes.
             manifestOnly(t, R"({"library": ["a.svg", "b.svg"]})");
             t.write("p/a.svg",
                     svgDocument(R"(<symbol id="A"><rect width="1" height="1"/></symbol>)"));
             t.write("p/b.svg",
                     svgDocument(R"(<symbol id="A"><rect width="1" height="1"/></symbol>)"));
         },
         R"(p/package.json: "A": the name of both a symbol of a.svg and a symbol of b.svg)"},
        {"include cycle",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"include": ["q"]})");
             t.write("q/package.json", R"({"include": ["r"]})");
             // This include closes the ring, so the error is reported at r/package.json although p
             // was loaded, and the chain starts and ends with p.
             t.write("r/package.json", R"({"include": ["p"]})");
         },
         R"(r/package.json: "include"[0]: include cycle: p -> q -> r -> p)"},
        {"package including itself",
         [](const TempRoot& t) { manifestOnly(t, R"({"include": ["p"]})"); },
         R"(p/package.json: "include"[0]: include cycle: p -> p)"},
        {"missing included package",
         [](const TempRoot& t) { manifestOnly(t, R"({"include": ["nope"]})"); },
         R"(p/package.json: "include"[0]: "nope": no package of this name)"},
        {"fault inside an included package",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"include": ["q"]})");
             // The error names q/package.json, the manifest to be corrected, and not that of p,
             // which includes it.
             t.write("q/package.json", R"({"sounds": {"Blip": "gone.wav"}})");
         },
         R"(q/package.json: "sounds"."Blip": "gone.wav": file not found)"},
        // Files that are no small regular files, made at run time (sparse where large).
        {"an image an SVG document shows that is a pipe",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"library": ["art.svg"]})");
             // The image is reached through the SVG document and not through the manifest. Opening
             // a pipe for reading waits for a writer, and none comes here, so the file has to be
             // recognised by its kind before such an open.
             t.write("p/art.svg",
                     svgDocument(R"(<symbol id="Sky"><image href="fifo.png"/></symbol>)"));
             ::mkfifo((t.root() / "p/fifo.png").c_str(), 0600);
         },
         "fifo.png': it is not a regular file"},
        {"a manifest of 4 GiB",
         [](const TempRoot& t) { test::makeSparse(t.root() / "p/package.json", 4ULL << 30); },
         "p/package.json: is larger than 1 MiB"},
        {"an SVG document of 4 GiB",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"library": ["art.svg"]})");
             // 4ULL << 30 is 4294967296 bytes. The suffix is needed because the value does not fit
             // a 32-bit int. It is far above the limit of 16 MiB, and the file must be refused for
             // its size.
             test::makeSparse(t.root() / "p/art.svg", 4ULL << 30);
         },
         R"(p/package.json: "library"[0]: "art.svg": is larger than 16 MiB)"},
        {"a bitmap of 4 GiB",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"bitmaps": {"Sky": "sky.png"}})");
             // Built from the bytes of a real PNG, so that the expected fault is the size and not
             // the format.
             test::makeSparseAfter(t.root() / "p/sky.png", test::tinyPng(), 4ULL << 30);
         },
         "sky.png': it is larger than 64 MiB"},
        {"a sound of 4 GiB",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"sounds": {"Blip": "blip.wav"}})");
             test::makeSparseAfter(t.root() / "p/blip.wav", test::tinyWav(), 4ULL << 30);
         },
         "blip.wav: sound file is larger than 64 MiB"},
        {"a sound that plays 3:01",
         [](const TempRoot& t) {
             manifestOnly(t, R"({"sounds": {"Blip": "blip.wav"}})");
             // 181 seconds are 3 minutes and 1 second, the 3:01 of the message; with 8000 samples
             // for each second that makes 1448000. This fault is about playing time, apart from
             // the limit on file size above.
             t.write("p/blip.wav", test::tinyWav(8000 * 181));
         },
         "blip.wav: sound is too long: it plays 3:01"},
        {"missing package", [](const TempRoot&) {}, "nope: cannot load the package from", "nope"},
        {"bad package name", [](const TempRoot&) {}, "package name must be made of", "../p"},
    };
}

// Each case under the harness's time limit: a pipe used to block the load for ever.
TEST(Package, BrokenPackagesAreRefusedWithAClearReason) {
    for (const auto& c : brokenCases()) {
        SCOPED_TRACE(c.title);
        // A new folder for each case, so that no file of an earlier case can hide a missing one.
        TempRoot t;
        c.write(t);
        // The load happens inside the callable, which hands back its outcome as plain text. A
        // package that loads by mistake gives "loaded", which matches none of the expected pieces
        // and is printed by the check below.
        const auto text = test::textFromChild([&] {
            Loaded l(t, c.load);
            return l.package ? std::string("loaded") : allText(l.errors);
        });
        // No text means that the callable did not finish. The loop goes on, so one bad case does
        // not keep the others from running.
        if (!text) {
            ADD_FAILURE() << "hung or crashed";
            continue;
        }
        EXPECT_NE(text->find(c.expected), std::string::npos) << *text;
    }
}

TEST(Package, ReportsEveryFaultOfALoad) {
    TempRoot t;
    t.write("p/package.json", R"({"library": ["a.svg"], "sounds": {"Blip": "b.wav"},
        "bitmaps": {"Sky": "s.png"}, "include": ["nope"]})");
    Loaded l(t, "p");
    EXPECT_FALSE(l.package);
    // One fault for each of the four things named but not written: a.svg, b.wav, s.png and the
    // package "nope". A load that stopped at the first would report just one.
    EXPECT_EQ(l.errors.size(), 4u) << allText(l.errors);
}

// A package's decoded images are bounded together (64 MiB): huge images in a small package are
// refused by their declared size before any is decoded.
TEST(Package, DecodedImagesOfAPackageAreBoundedTogether) {
    const std::string huge = test::blankPng(16384, 16384);   // decodes to 1 GiB
    // At four bytes a pixel, 2048 x 2048 pixels take 16 MiB, and four such images make exactly 64
    // MiB.
    const std::string quarter = test::blankPng(2048, 2048);  // a quarter of the bound
    // Package p with the bitmaps A to D, all of `png`, and what `more` adds to its manifest.
    auto fourBitmaps = [](const TempRoot& t, const std::string& png, const std::string& more) {
        // What more adds goes in front of "bitmaps", so it must be empty or end with a comma to
        // keep the JSON valid.
        t.write("p/package.json", "{" + more + R"("bitmaps": {"A": "a.png", "B": "b.png",
            "C": "c.png", "D": "d.png"}})");
        for (const char* f : {"a.png", "b.png", "c.png", "d.png"})
            t.write(std::string("p/") + f, png);
    };
    // Each file must stay below 1 MiB, so that four remain below 4 MiB. This confirms that the
    // images are small on disk and that limits on file size cannot be what refuses them.
    ASSERT_LT(huge.size(), 4u * 1024 * 1024 / 4);
    struct Case {
        const char* what;
        std::function<void(const TempRoot&)> write;
        const char* fault;  // empty: the package loads
    };
    // The case that fits exactly and the one with a fifth quarter mark the limit from both sides:
    // 64 MiB are accepted, 80 MiB are not. The lambdas refer to the local images and to
    // fourBitmaps, so the table has to stay within this function.
    const std::vector<Case> cases = {
        {"four 16384 x 16384 bitmaps in a 4 MB package",
         [&](const TempRoot& t) { fourBitmaps(t, huge, ""); },
         R"("bitmaps"."A": "a.png": a.png (16384 x 16384 pixels) would take the package's decoded images past 64 MiB)"},
        {"four quarters fit exactly", [&](const TempRoot& t) { fourBitmaps(t, quarter, ""); }, ""},
        {"a fifth quarter in an included package",
         [&](const TempRoot& t) {
             fourBitmaps(t, quarter, R"("include": ["q"], )");
             // This image would fit easily if "q" had a limit of its own. It fails because p and
             // its includes draw on the same 64 MiB.
             t.write("q/package.json", R"({"bitmaps": {"E": "e.png"}})");
             t.write("q/e.png", quarter);
         },
         "past 64 MiB"},
        {"a huge image an SVG document shows",
         [&](const TempRoot& t) {
             t.write("p/package.json", R"({"library": ["art.svg"]})");
             t.write("p/art.svg",
                     svgDocument(R"(<symbol id="Sky"><image href="big.png"/></symbol>)"));
             // The manifest lists only the SVG document, so an image reached through it has to
             // count towards the limit too, and the error is placed at the document's entry.
             t.write("p/big.png", huge);
         },
         R"("library"[0]: "art.svg": big.png (16384 x 16384 pixels) would take)"},
        {"a huge picture embedded in an SVG document",
         [&](const TempRoot& t) {
             // The picture is a single column too wide: 4097 x 4096 pixels at four bytes are
             // 67125248 bytes, 16384 more than 64 MiB. It has no file of its own, so the message
             // names it by its id, 'photo'.
             t.write("p/package.json", R"({"library": ["art.svg"]})");
             t.write(
                 "p/art.svg",
                 svgDocument(R"(<symbol id="Sky"><image id="photo" href="data:image/png;base64,)" +
                             svgtest::base64(test::blankPng(4097, 4096)) + R"("/></symbol>)"));
         },
         R"("library"[0]: "art.svg": the embedded picture 'photo' (4097 x 4096 pixels) would take)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempRoot t;
        c.write(t);
        Loaded l(t, "p");
        const std::string text = allText(l.errors);
        // Compared as a string, because comparing the pointer would not test whether the text is
        // empty.
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(l.package) << text;
        } else {
            EXPECT_FALSE(l.package);
            EXPECT_NE(text.find(c.fault), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace wh
