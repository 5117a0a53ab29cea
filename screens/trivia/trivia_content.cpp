/*
 * Checks that a package can carry the quiz and words each shortcoming as one line of text. The
 * table of instance names drives the stage check, which looks up every name and compares the
 * actor's prefix. The question check draws each text into an image larger than its field and looks
 * for ink outside the field's box. checkTriviaContent runs both on a fresh stage, adds the
 * library's sky and sounds and the bank file, and returns the faults together.
 */
#include "screens/trivia/trivia_content.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/question_panel.h"
#include "runtime/content/package.h"
#include "runtime/display/bitmap_data.h"
#include "runtime/display/text_field.h"
#include "runtime/render/renderer.h"

namespace wh {

namespace {

// How many times the field's size a probe gets, so that every line of a question is drawn.
constexpr int kProbeSize = 4;

// Whether any pixel of the image outside the rectangle (x0, 0, width, height) holds ink.
bool inkOutside(const BitmapData& image, int x0, int width, int height) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = y < height && x >= x0 && x < x0 + width;
            // The top byte of a pixel decides: anything but zero counts as ink.
            if (!inside && (image.pixels()[y * image.width() + x] >> 24)) return true;
        }
    }
    return false;
}

const Screen_* questionPanel(const Container& stage) {
    // The cast gives null both for a missing child and for one of another class, so callers need a
    // single test.
    return dynamic_cast<const Screen_*>(stage.getChildByName("ico_screen"));
}

}  // namespace

const std::vector<std::pair<const char*, const char*>>& triviaInstances() {
    static const std::vector<std::pair<const char*, const char*>> all = {
        {"btn_a", "Medium_"},        {"btn_b", "Medium_"},
        {"btn_c", "Medium_"},        {"ico_screen", "Screen_"},
        {"mov_true", "True_"},       {"mov_false", "False_"},
        {"clock0", "Numsmall_"},     {"clock1", "Numsmall_"},
        {"clock2", "Numsmall_"},     {"clock3", "Numsmall_"},
        {"clock", "Clock_"},         {"score0", "Nums_"},
        {"score1", "Nums_"},         {"score2", "Nums_"},
        {"score3", "Nums_"},         {"ico_score", "Score_"},
        {"ico_scorebg", "ScoreBG_"}, {"btn_play", "Large_"},
        {"btn_home", "Medium_"},     {"ico_pause", "Pause_"},
        {"ico_pausebg", "PauseBG_"}, {"map_map", ""}};
    return all;
}

std::vector<std::string> triviaStageFaults(const Container& stage) {
    std::vector<std::string> faults;
    // An empty prefix, as for map_map, switches off the class test: any object of that name will
    // do.
    for (const auto& [name, prefix] : triviaInstances()) {
        const DisplayObject* object = stage.getChildByName(name);
        const auto* actor = dynamic_cast<const Actor*>(object);
        if (!object) {
            faults.push_back("the stage has no \"" + std::string(name) + "\"");
        } else if (*prefix && (!actor || actor->prefix != prefix)) {
            faults.push_back("\"" + std::string(name) + "\" is " +
                             (actor ? "a " + actor->prefix : std::string("no actor")) + ", not a " +
                             prefix);
        }
    }
    // The map picture is drawn at the art's size from the art's origin: art beginning
    // elsewhere would be cut off at the far side.
    if (const DisplayObject* art = stage.getChildByName("map_map")) {
        // Measured in the art's own coordinates, so where the clip is placed on the stage plays no
        // part. An origin off by 0.4 passes, one off by 3 does not.
        const Rect b = art->getBounds(art);
        if (std::abs(b.x) > 0.5 || std::abs(b.y) > 0.5) {
            faults.push_back("the map art \"map_map\" begins at (" + std::to_string(b.x) + ", " +
                             std::to_string(b.y) + "), not at its origin");
        }
    }
    // A missing panel, or one of another class, has been reported by the loop above and adds
    // nothing here.
    if (const Screen_* panel = questionPanel(stage); panel && !panel->output()) {
        faults.push_back("the question panel \"ico_screen\" has no text field \"output\"");
    }
    return faults;
}

std::vector<std::string> questionsCutOff(const TextField& field,
                                         const std::vector<Question>& bank) {
    std::vector<std::string> cut;
    // Sizes are rounded up to whole pixels and do not fall below 1: a width of 200.2 gives 201.
    const int width = std::max(1, static_cast<int>(std::ceil(field.width)));
    const int height = std::max(1, static_cast<int>(std::ceil(field.height)));
    // A probe of the field's size, taller (and, when lines are not wrapped at the field's width,
    // wider) shows what the field's box would cut off; the box lies where the alignment puts it.
    const int probeWidth = field.wordWrap ? width : width * kProbeSize;
    // For an unwrapped field 100 wide the probe is 400 wide: the box begins at 0 for left, 150 for
    // centred and 300 for right alignment. With wrapping the two widths are equal and it begins at
    // 0.
    int boxLeft = 0;
    if (field.format.align == TextAlign::Center) boxLeft = (probeWidth - width) / 2;
    if (field.format.align == TextAlign::Right) boxLeft = probeWidth - width;
    for (const Question& q : bank) {
        TextField probe;
        probe.text = q.txt;
        probe.format = field.format;
        probe.wordWrap = field.wordWrap;
        probe.width = field.wordWrap ? field.width : probeWidth;
        probe.height = field.height * kProbeSize;
        BitmapData image(probeWidth, height * kProbeSize);
        draw(image, probe, Matrix(), true);
        if (inkOutside(image, boxLeft, width, height)) {
            cut.push_back("the question panel's text field (" + std::to_string(width) + " x " +
                          std::to_string(height) + ") cuts off entry " + std::to_string(q.ndx) +
                          ": \"" + q.txt.substr(0, q.txt.find('\n')) + "\"");
        }
    }
    return cut;
}

std::vector<std::string> checkTriviaContent(const Package& package) {
    const Library& library = package.library();
    std::unique_ptr<Container> stage = library.hasStage() ? library.createStage() : nullptr;
    if (!stage) return {"the package has no stage"};
    std::vector<std::string> faults = triviaStageFaults(*stage);
    if (!library.bitmap("Sky")) faults.push_back("no bitmap \"Sky\" (the sky under the map)");
    for (const char* sound : {"ButtonHit", "MagicChime", "TickTock"}) {
        if (!library.createSound(sound))
            faults.push_back("no sound \"" + std::string(sound) + "\"");
    }
    const QuestionBankRead read = readQuestionBankFile(package.folder());
    faults.insert(faults.end(), read.faults.begin(), read.faults.end());
    const Screen_* panel = questionPanel(*stage);
    // The drawing test needs the panel's field, and it runs only on a bank that passed its own
    // checks, so a malformed text is not reported a second time as cut off.
    if (panel && panel->output() && read.faults.empty()) {
        const std::vector<std::string> cut = questionsCutOff(*panel->output(), read.bank);
        faults.insert(faults.end(), cut.begin(), cut.end());
    }
    return faults;
}

}  // namespace wh
