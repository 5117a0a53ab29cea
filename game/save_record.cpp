/*
 * Builds, checks and converts the one record of progress, settings and screen geometry. A record
 * comes either from `buildDefaultRecord` or from `fromJson`, which returns nothing at the first
 * fault; `followScreen` and `completeRecord` then bring its device-dependent fields up to date,
 * and `toJson` turns it back into JSON. The limits applied when measuring and when reading have to
 * agree, or a record written in one run would be refused in the next. Keys the reader does not
 * know travel through the `extra` objects and come out again on writing.
 */
#include "game/save_record.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace wh {

// The array must list all 62 values: a shorter list would still compile and leave zeros at its
// end, and `fromJson` refuses a clock below 1. 1900 for level 2 means 19 seconds.
const std::array<int, kLevelCount> kDefaultClocks = {
    6000, 1900, 1800, 1900, 3000, 3200, 2900, 3000, 3100, 3500,  // 1 to 10
    3000, 3500, 5800, 3700, 5900, 5600, 4900, 4600, 4300, 6200,  // 11 to 20
    6100, 5000, 5000, 3800, 3600, 5100, 4900, 5600, 5500, 6300,  // 21 to 30
    6200, 8300, 4300, 5600, 4300, 4800, 6400, 5500, 7700, 6200,  // 31 to 40
    7900, 8700, 8500, 8200, 9300, 8400, 7300, 6600, 8200, 8600,  // 41 to 50
    6400, 8900, 8700, 9300, 7000, 6700, 8200, 8400, 6000, 7000,  // 51 to 60
    6000, 6000,                                                  // 61 and 62
};

namespace {

using Json = nlohmann::ordered_json;

// Both the writer and the reader take their keys from here. The number has no leading zero, which
// is the only spelling `parseLevelNumber` accepts.
std::string levelKey(int n) {
    return "level_" + std::to_string(n);
}

}  // namespace

// The steps depend on their order: the substitute size first, then the turn to landscape, then the
// cut, and the factor last so that it matches the height finally stored. A 1080 by 1920 ARM device
// becomes 1920 by 1080 with `scales` 1080 / 320 = 3.375.
ScreenGeometry measureGeometry(const DeviceFacts& device) {
    ScreenGeometry g;
    g.stageW = kStageWidth;
    g.stageH = kStageHeight;
    g.centerX = g.stageW * 0.5;
    g.centerY = g.stageH * 0.5;
    g.screenW = device.screenWidth;
    g.screenH = device.screenHeight;
    g.cpu = device.cpuArchitecture;
    if (!device.screenIsWindow && g.cpu.find("ARM") == std::string::npos) {
        g.screenW = kStageWidth;
        g.screenH = kStageHeight;
    }
    // The turn must come before the cut, because the two limits differ: they are meant for the
    // long and the short side.
    if (g.screenH > g.screenW) std::swap(g.screenW, g.screenH);
    // A record the next start would refuse must never be written: a screen larger than the game
    // draws is used as the largest one.
    g.screenW = std::min(g.screenW, kLargestScreenWidth);
    g.screenH = std::min(g.screenH, kLargestScreenHeight);
    // The cast keeps the fraction that integer division would drop. With the height cut to 2560
    // the factor is at most 8, the highest that `fromJson` accepts.
    g.scales = static_cast<double>(g.screenH) / g.stageH;
    return g;
}

ControlChoice chooseControl(const DeviceFacts& device) {
    const bool touchScreen = !device.touchscreenType.empty() && device.touchscreenType != "none";
    // A screen reporting just one touch point fails this test and falls through to tilt, or to
    // keys when there is no accelerometer.
    if (touchScreen && device.supportsTouchEvents && device.maxTouchPoints > 1) {
        return {ControlMode::touch, true};
    }
    if (touchScreen && device.accelerometer) return {ControlMode::gyro, false};
    return {ControlMode::keys, false};
}

LevelRecord* SaveRecord::levelRecord(int n) {
    if (n < 1 || n > kLevelCount) return nullptr;
    return &level[static_cast<size_t>(n - 1)];
}

const LevelRecord* SaveRecord::levelRecord(int n) const {
    if (n < 1 || n > kLevelCount) return nullptr;
    return &level[static_cast<size_t>(n - 1)];
}

LevelRecord* SaveRecord::find(std::string_view key) {
    constexpr std::string_view prefix = "level_";
    // `substr` shortens its count for a key shorter than the prefix, so such a key simply compares
    // unequal. "level_7" goes on as "7" and yields `level[6]`; "level_07" and "level_63" yield
    // nullptr.
    if (key.substr(0, prefix.size()) != prefix) return nullptr;
    const auto n = parseLevelNumber(key.substr(prefix.size()));
    return n ? levelRecord(*n) : nullptr;
}

ScreenGeometry SaveRecord::geometry() const {
    // The values are matched by position, so this order must follow the members of
    // `ScreenGeometry`. Swapping two neighbours of the same type would still compile.
    return {stageW, stageH, centerX, centerY, screenW, screenH, cpu, scales};
}

// Overwrites the stage fields as well, which is why `followScreen` assigns its four fields itself
// instead of calling this.
void SaveRecord::setGeometry(const ScreenGeometry& g) {
    stageW = g.stageW;
    stageH = g.stageH;
    centerX = g.centerX;
    centerY = g.centerY;
    screenW = g.screenW;
    screenH = g.screenH;
    cpu = g.cpu;
    scales = g.scales;
}

bool followScreen(SaveRecord& record, const DeviceFacts& device) {
    const ScreenGeometry now = measureGeometry(device);
    // Comparing `scales` exactly works because an unchanged screen repeats the same division.
    // Including it also corrects a record whose factor disagrees with its own screen size.
    if (record.screenW == now.screenW && record.screenH == now.screenH && record.cpu == now.cpu &&
        record.scales == now.scales)
        return false;
    record.screenW = now.screenW;
    record.screenH = now.screenH;
    record.cpu = now.cpu;
    record.scales = now.scales;
    return true;
}

SaveRecord buildDefaultRecord(const DeviceFacts& device) {
    SaveRecord r;
    r.vers = 1;
    r.avail = 1;
    r.levels = kLevelCount;
    r.trivia.clear();
    r.score = 1;
    r.music = true;
    // This reset sets each clock to 0 and each quiz flag to false, so it has to run before the two
    // lines that fill them in.
    for (int n = 1; n <= r.levels; ++n) *r.levelRecord(n) = LevelRecord{};
    r.levelRecord(1)->trivia = true;
    for (int n = 1; n <= r.levels; ++n) r.levelRecord(n)->clock = kDefaultClocks[n - 1];
    r.setGeometry(measureGeometry(device));
    return r;
}

ControlChoice completeRecord(SaveRecord& record, const DeviceFacts& device,
                             std::string_view platformWord) {
    ControlChoice choice = chooseControl(device);
    record.control = choice.control;
    record.platform = std::string(platformWord);
    return choice;
}

// `ordered_json` keeps keys in the order of insertion, so the order of these statements is the
// order of the fields in the output.
Json toJson(const SaveRecord& r) {
    Json j = Json::object();
    j["vers"] = r.vers;
    j["avail"] = r.avail;
    j["levels"] = r.levels;
    j["trivia"] = r.trivia;
    j["score"] = r.score;
    j["music"] = r.music;
    for (int n = 1; n <= kLevelCount; ++n) {
        const LevelRecord& l = *r.levelRecord(n);
        Json e = Json::object();
        e["score"] = l.score;
        e["trivia"] = l.trivia;
        e["clock"] = l.clock;
        // `readLevel` keeps the three known names out of `extra`; one of them in here would
        // overwrite the value just set.
        for (const auto& [key, value] : l.extra.items()) e[key] = value;
        j[levelKey(n)] = std::move(e);
    }
    j["stageW"] = r.stageW;
    j["stageH"] = r.stageH;
    j["centerX"] = r.centerX;
    j["centerY"] = r.centerY;
    j["screenW"] = r.screenW;
    j["screenH"] = r.screenH;
    j["cpu"] = r.cpu;
    j["scales"] = r.scales;
    if (r.control) j["control"] = std::string(text(*r.control));
    if (r.platform) j["platform"] = *r.platform;
    if (r.uid) j["uid"] = *r.uid;
    if (r.view) {
        // Each inner pair starts with a text, so the library builds an object with four keys
        // rather than a list of lists.
        j["view"] = Json{{"x", r.view->x},
                         {"y", r.view->y},
                         {"width", r.view->width},
                         {"height", r.view->height}};
    }
    for (const auto& [key, value] : r.extra.items()) j[key] = value;
    return j;
}

namespace {

// Field readers: each returns false and names the field in `fault` when the value is missing or
// of the wrong type or range.
class Reader {
  public:
    // The object and the fault text are held by reference and must outlive the reader. `where` is
    // put before the field name, giving messages such as "level_7.clock is out of range".
    Reader(const Json& object, std::string where, std::string& fault)
        : object_(object), where_(std::move(where)), fault_(fault) {}

    // Takes whole numbers only, so 5.0 is refused. `out` is written only once the value has
    // passed.
    bool integer(const char* key, int& out, long long min, long long max) {
        const Json* v = get(key);
        if (!v) return false;
        if (!v->is_number_integer()) return fail(key, "is not a whole number");
        long long value = 0;
        if (v->is_number_unsigned()) {
            const auto u = v->get<unsigned long long>();
            // Very large values are stopped before the conversion to a signed type, where
            // 18446744073709551615 would turn into -1. The cast of `max` relies on callers passing
            // a limit that is not negative.
            if (u > static_cast<unsigned long long>(max)) return fail(key, "is out of range");
            value = static_cast<long long>(u);
        } else {
            value = v->get<long long>();
        }
        if (value < min || value > max) return fail(key, "is out of range");
        out = static_cast<int>(value);
        return true;
    }

    // Whole numbers are accepted here too. `out` is already overwritten when a later check fails,
    // so a caller must drop the result on false.
    bool number(const char* key, double& out, bool positive) {
        const Json* v = get(key);
        if (!v) return false;
        if (!v->is_number()) return fail(key, "is not a number");
        out = v->get<double>();
        if (!std::isfinite(out)) return fail(key, "is not finite");
        if (positive && !(out > 0)) return fail(key, "must be above 0");
        return true;
    }

    bool numberWithin(const char* key, double& out, double min, double max) {
        if (!number(key, out, false)) return false;
        if (out < min || out > max) return fail(key, "is out of range");
        return true;
    }

    bool boolean(const char* key, bool& out) {
        const Json* v = get(key);
        if (!v) return false;
        if (!v->is_boolean()) return fail(key, "is not true or false");
        out = v->get<bool>();
        return true;
    }

    bool text(const char* key, std::string& out) {
        const Json* v = get(key);
        if (!v) return false;
        if (!v->is_string()) return fail(key, "is not a text");
        // The length is measured through a reference, so an oversized text is refused without
        // being copied. Exactly 256 bytes still pass.
        if (v->get_ref<const std::string&>().size() > kSaveTextLimit)
            return fail(key, "is longer than any the game stores");
        out = v->get<std::string>();
        return true;
    }

    bool optionalText(const char* key, std::optional<std::string>& out) {
        // A missing key counts as success and leaves `out` as it was; a key that is present, even
        // with null, must hold a valid text.
        if (!object_.contains(key)) return true;
        std::string s;
        if (!text(key, s)) return false;
        out = std::move(s);
        return true;
    }

    const Json* get(const char* key) {
        auto it = object_.find(key);
        if (it == object_.end()) {
            fail(key, "is missing");
            return nullptr;
        }
        return &*it;
    }

    // The result is false in every case, so a check can report its fault and leave in one
    // statement.
    bool fail(const std::string& key, const char* what) {
        fault_ = where_ + key + " " + what;
        return false;
    }

  private:
    const Json& object_;
    std::string where_;
    std::string& fault_;
};

constexpr long long kIntMax = std::numeric_limits<int>::max();

// The largest stage and device screen a record may name: the screens build bitmaps the size of
// the device screen (the curtain, the home map's frame) and of the map at the display factor, so
// a record beyond the largest screen the game draws is damaged rather than something to draw.
constexpr double kMaxScales = static_cast<double>(kLargestScreenHeight) / kStageHeight;

// Fills `out` field by field, so after a fault it may be half written; `fromJson` then discards
// the whole record.
bool readLevel(const Json& j, const std::string& key, LevelRecord& out, std::string& fault) {
    if (!j.is_object()) {
        fault = key + " is not a record";
        return false;
    }
    Reader rd(j, key + ".", fault);
    if (!rd.integer("score", out.score, 0, kIntMax)) return false;
    if (!rd.boolean("trivia", out.trivia)) return false;
    if (!rd.integer("clock", out.clock, 1, kIntMax)) return false;
    out.extra = Json::object();
    for (const auto& [k, v] : j.items()) {
        if (k != "score" && k != "trivia" && k != "clock") out.extra[k] = v;
    }
    return true;
}

bool readView(const Json& j, ViewRect& out, std::string& fault) {
    if (!j.is_object()) {
        fault = "view is not a rectangle";
        return false;
    }
    Reader rd(j, "view.", fault);
    // The chain stops at the first bad number, so `fault` names that one. Any finite values pass,
    // whatever their sign.
    return rd.number("x", out.x, false) && rd.number("y", out.y, false) &&
           rd.number("width", out.width, false) && rd.number("height", out.height, false);
}

// This list must match the fields that `fromJson` reads and `toJson` writes. A field missing here
// would also be stored in `extra`, and the last loop of `toJson` would then write the old value
// over the current one. "level_63" is not known, so it is kept as an extra key.
bool isKnownKey(const std::string& key) {
    static const std::set<std::string, std::less<>> known = {
        "vers",   "avail",  "levels",  "trivia",   "score",   "music",
        "stageW", "stageH", "centerX", "centerY",  "screenW", "screenH",
        "cpu",    "scales", "control", "platform", "uid",     "view"};
    if (known.count(key)) return true;
    if (key.rfind("level_", 0) == 0) {
        const auto n = parseLevelNumber(std::string_view(key).substr(6));
        return n.has_value();
    }
    return false;
}

}  // namespace

std::optional<SaveRecord> fromJson(const Json& j, std::string& fault) {
    if (!j.is_object()) {
        fault = "the file does not hold one record";
        return std::nullopt;
    }
    SaveRecord r;
    Reader rd(j, "", fault);
    int vers = 0;
    if (!rd.integer("vers", vers, 0, kIntMax)) return std::nullopt;
    r.vers = static_cast<unsigned>(vers);
    // Equal lower and upper limits mean that only 62 is accepted.
    if (!rd.integer("levels", r.levels, kLevelCount, kLevelCount)) return std::nullopt;
    if (!rd.integer("avail", r.avail, 1, kLevelCount)) return std::nullopt;
    {
        const Json* t = rd.get("trivia");
        if (!t) return std::nullopt;
        if (!t->is_array()) {
            fault = "trivia is not a list";
            return std::nullopt;
        }
        std::set<int> seen;
        for (const Json& e : *t) {
            if (!e.is_number_integer()) {
                fault = "trivia holds something other than a whole number";
                return std::nullopt;
            }
            const long long v = e.get<long long>();
            if (v < 0 || v >= kTriviaBankSize) {
                fault = "trivia holds a position outside 0.." + std::to_string(kTriviaBankSize - 1);
                return std::nullopt;
            }
            // The set serves only to find repeats, while `r.trivia` keeps the order of the file.
            // The list 5, 12, 5 stops at its third entry with "trivia holds position 5 twice".
            if (!seen.insert(static_cast<int>(v)).second) {
                fault = "trivia holds position " + std::to_string(v) + " twice";
                return std::nullopt;
            }
            r.trivia.push_back(static_cast<int>(v));
        }
    }
    if (!rd.integer("score", r.score, 0, kIntMax)) return std::nullopt;
    if (!rd.boolean("music", r.music)) return std::nullopt;
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string key = levelKey(n);
        const Json* e = rd.get(key.c_str());
        if (!e) return std::nullopt;
        if (!readLevel(*e, key, *r.levelRecord(n), fault)) return std::nullopt;
    }
    if (!rd.integer("stageW", r.stageW, 1, kLargestScreenWidth)) return std::nullopt;
    if (!rd.integer("stageH", r.stageH, 1, kLargestScreenHeight)) return std::nullopt;
    if (!rd.numberWithin("centerX", r.centerX, -kLargestScreenWidth, kLargestScreenWidth))
        return std::nullopt;
    if (!rd.numberWithin("centerY", r.centerY, -kLargestScreenHeight, kLargestScreenHeight))
        return std::nullopt;
    if (!rd.integer("screenW", r.screenW, 1, kLargestScreenWidth)) return std::nullopt;
    if (!rd.integer("screenH", r.screenH, 1, kLargestScreenHeight)) return std::nullopt;
    if (!rd.text("cpu", r.cpu)) return std::nullopt;
    if (!rd.number("scales", r.scales, true)) return std::nullopt;
    if (r.scales > kMaxScales) {
        fault = "scales is out of range";
        return std::nullopt;
    }
    // The mode is chosen afresh at every start: a text that names none is left out.
    std::optional<std::string> control;
    if (!rd.optionalText("control", control)) return std::nullopt;
    // An unknown word leaves `control` empty without refusing the record; only a value that is not
    // a text, or is too long, does that.
    if (control) r.control = controlModeFromText(*control);
    if (!rd.optionalText("platform", r.platform)) return std::nullopt;
    if (!rd.optionalText("uid", r.uid)) return std::nullopt;
    if (j.contains("view")) {
        ViewRect v;
        if (!readView(j.at("view"), v, fault)) return std::nullopt;
        r.view = v;
    }
    for (const auto& [key, value] : j.items()) {
        if (!isKnownKey(key)) r.extra[key] = value;
    }
    return r;
}

std::optional<int> parseLevelNumber(std::string_view text) {
    // Two digits at most keep the sum below 100, so it cannot overflow. Refusing a leading zero
    // gives each level a single spelling: "62" becomes 6 * 10 + 2 = 62, while "07", "0" and "63"
    // yield nothing.
    if (text.empty() || text.size() > 2 || text[0] == '0') return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > kLevelCount) return std::nullopt;
    return n;
}

int addToScore(int score, int gain) {
    // The sum is taken in a wider type because it may exceed an int before it is cut: 2147483637
    // plus 50 gives 2147483647. A negative gain counts as 0.
    const long long sum = static_cast<long long>(score) + std::max(0, gain);
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

}  // namespace wh
