#pragma once
// The player's progress, settings and the device geometry measured when the record was built:
// one record (`mydat`) that the shell owns and lends, not copies, to the home, level and trivia
// screens. The screens change it in place and ask the shell to write it.

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/control_mode.h"
#include "runtime/device/device.h"
#include "runtime/display/stage_size.h"

namespace wh {

inline constexpr int kLevelCount = 62;
inline constexpr int kTriviaBankSize = 88;  // question positions 0..87
// The longest text a record's `cpu`, `control`, `platform` or `uid` may hold, in bytes: far
// above any the game stores, and small enough that the known fields of a record always fit the
// save file's bound.
inline constexpr std::size_t kSaveTextLimit = 256;

// The time limit every level starts with, in hundredths of a second; index 0 is level 1.
extern const std::array<int, kLevelCount> kDefaultClocks;

// One entry `level_1` .. `level_62`.
struct LevelRecord {
    int score = 0;        // hundredths of a second earned on this level
    bool trivia = false;  // the quiz after this level has been played
    int clock = 0;        // time limit in hundredths of a second; a win stores the time used
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();  // unknown keys, kept
};

// The web panel's rectangle in stage units.
struct ViewRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The geometry group, measured only when the record is built.
struct ScreenGeometry {
    int stageW = kStageWidth;
    int stageH = kStageHeight;
    double centerX = kStageWidth * 0.5;
    double centerY = kStageHeight * 0.5;
    int screenW = kStageWidth;  // device screen in landscape, pixels
    int screenH = kStageHeight;
    std::string cpu;
    double scales = 1;  // screenH over stageH
};

// Device screen size and display factor from the device facts: a processor whose architecture
// name lacks "ARM" (case-sensitive) counts as a 480 by 320 screen, unless the screen is the
// game's desktop window (`screenIsWindow`), whose size counts as it is; a portrait size is turned
// to landscape (a square stays) and cut down to the largest screen the game draws
// (kLargestScreenWidth by kLargestScreenHeight); `scales` is screenH / stageH.
ScreenGeometry measureGeometry(const DeviceFacts& device);

// The control mode and whether touch input must be switched to per-finger touch points.
struct ControlChoice {
    ControlMode control = ControlMode::keys;
    bool touchPoints = false;
};
// First match: a touch screen delivering touch events for more than one point -> "touch"
// (with touch points switched on); else a touch screen with an accelerometer -> "gyro";
// else "keys".
ControlChoice chooseControl(const DeviceFacts& device);

struct SaveRecord {
    unsigned vers = 1;
    int avail = 1;  // highest unlocked level, 1..levels
    int levels = kLevelCount;
    std::vector<int> trivia;  // bank positions answered right, in the order answered
    int score = 1;            // total score (starts at 1, not 0)
    bool music = true;
    std::array<LevelRecord, kLevelCount> level;  // level[0] is "level_1"
    int stageW = kStageWidth;
    int stageH = kStageHeight;
    double centerX = kStageWidth * 0.5;
    double centerY = kStageHeight * 0.5;
    int screenW = kStageWidth;
    int screenH = kStageHeight;
    std::string cpu;
    double scales = 1;
    std::optional<ControlMode> control;   // set at every start, never stored by the build
    std::optional<std::string> platform;  // likewise
    std::optional<std::string> uid;       // once the score server has accepted the player
    std::optional<ViewRect> view;         // the web panel's rectangle, set before web states
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();  // unknown keys, kept

    // The entry of level n (1-based); nullptr outside 1..62.
    LevelRecord* levelRecord(int n);
    const LevelRecord* levelRecord(int n) const;
    // The entry by its key "level_" + number ("level_7"); nullptr for any other text.
    LevelRecord* find(std::string_view key);

    ScreenGeometry geometry() const;
    void setGeometry(const ScreenGeometry& g);
};

// The default record in build order: progress and settings, the 62 entries with level 1's quiz
// counted as played and the default clocks, the stage fields, then the measured geometry.
// `control` and `platform` stay absent.
SaveRecord buildDefaultRecord(const DeviceFacts& device);

// Keeps the record's screen fields (`screenW`, `screenH`, `cpu`, `scales`) in step with the
// device's screen as it is now, as every start does after reading the record: a record saved on
// another screen would otherwise lay the screens out for that one. Progress, settings and the
// stage fields stay. Returns whether a field changed.
bool followScreen(SaveRecord& record, const DeviceFacts& device);

// Sets `control` and `platform` afresh, as every start does. Returns the choice so the caller
// can switch touch input to touch points.
ControlChoice completeRecord(SaveRecord& record, const DeviceFacts& device,
                             std::string_view platformWord);

// The record as one JSON object with its fields in build order; absent fields are left out and
// unknown fields read earlier are written back after the known ones.
nlohmann::ordered_json toJson(const SaveRecord& record);

// Reads and checks a record: every known field with its type, 62 level entries, `avail` 1..62,
// `trivia` unique whole numbers 0..87, texts of at most kSaveTextLimit bytes, scores >= 0,
// clocks > 0, positive stage and screen sizes
// no larger than the largest screen the game draws (4096 x 2560) and `scales` above 0 and at
// most 8, the factor of that screen. On a fault returns nothing and sets `fault` to a message
// naming the field.
std::optional<SaveRecord> fromJson(const nlohmann::ordered_json& json, std::string& fault);

// The number n of a strict level number text: decimal digits without sign, spaces or leading
// zeros, 1..62. Nothing for any other text.
std::optional<int> parseLevelNumber(std::string_view text);

// A score with time added to it. Scores only grow, by whatever time is earned, so a long-played
// record stops at the largest whole number rather than wrapping round to a negative score.
int addToScore(int score, int gain);

}  // namespace wh
