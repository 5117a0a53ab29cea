/*
 * Turns a comma-separated profile text into optional overrides and lays them over a set of device
 * facts. Parsing touches no facts: it fills a DeviceProfile in which an unset optional or a false
 * pointerGiven means that the real fact stays, and applying the profile then replaces the others.
 * The largest screen size is enforced in two ways: a profile that asks for more is refused with an
 * error, while device facts that exceed it are cut down.
 */
#include "runtime/device/device_profile.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace wh {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Five characters at most keep the value within 99999, so it cannot overflow an int. The whole
// text must be digits that from_chars consumes: "12a" and "+5" fail there, while "0" and "-5"
// parse and then fail the lower bound.
bool parseDimension(std::string_view s, int& out) {
    if (s.empty() || s.size() > 5) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && out >= 1;
}

}  // namespace

std::optional<DeviceProfile> parseDeviceProfile(std::string_view text, std::string& error) {
    DeviceProfile profile;
    std::string_view rest = text;
    while (true) {
        const size_t comma = rest.find(',');
        // Without a further comma the position is npos and substr takes all that is left. An empty
        // text therefore gives an empty word at once, and "arm," gives one after its comma; both
        // are errors.
        const std::string word = lower(trim(rest.substr(0, comma)));
        if (word.empty()) {
            error = std::string("device profile \"") + std::string(text) + "\": empty word";
            return std::nullopt;
        }
        auto twice = [&]() {
            error = std::string("device profile \"") + std::string(text) + "\": \"" + word +
                    "\" repeats something already given";
            return std::nullopt;
        };
        // This test must stay ahead of the search for an 'x' below: "x86" contains one and would
        // otherwise be read as a screen size with an empty width.
        if (word == "arm" || word == "arm64" || word == "x86" || word == "x86_64") {
            if (profile.architecture) return twice();
            profile.architecture = word == "arm" ? "ARM" : word == "arm64" ? "ARM64" : word;
        } else if (word == "touch" || word == "tilt" || word == "mouse") {
            if (profile.pointerGiven) return twice();
            // The pointer field already defaults to Mouse, so only this flag tells an explicit
            // "mouse" from no pointer word at all.
            profile.pointerGiven = true;
            profile.pointer = word == "touch"  ? DeviceProfile::Pointer::Touch
                              : word == "tilt" ? DeviceProfile::Pointer::Tilt
                                               : DeviceProfile::Pointer::Mouse;
        } else if (const size_t x = word.find('x'); x != std::string::npos) {
            // The split is at the first 'x', so "1280x720x2" leaves "720x2" as the height, which
            // is refused.
            int w = 0, h = 0;
            if (!parseDimension(std::string_view(word).substr(0, x), w) ||
                !parseDimension(std::string_view(word).substr(x + 1), h)) {
                error = std::string("device profile \"") + std::string(text) + "\": \"" + word +
                        "\" is not a screen size like 1280x720 (whole pixels, 1 or more a side)";
                return std::nullopt;
            }
            if (!screenSupported(w, h)) {
                error = std::string("device profile \"") + std::string(text) + "\": \"" + word +
                        "\" is larger than the largest screen the game draws (" +
                        std::to_string(kLargestScreenWidth) + "x" +
                        std::to_string(kLargestScreenHeight) + ", either way round)";
                return std::nullopt;
            }
            // Width and height are set together, so testing one is enough.
            if (profile.width) return twice();
            profile.width = w;
            profile.height = h;
        } else {
            error = std::string("device profile \"") + std::string(text) + "\": unknown word \"" +
                    word + "\" (expected arm, arm64, x86, x86_64, WxH, touch, tilt or mouse)";
            return std::nullopt;
        }
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return profile;
}

DeviceFacts applyProfile(DeviceFacts facts, const DeviceProfile& profile) {
    if (profile.architecture) facts.cpuArchitecture = *profile.architecture;
    if (profile.width) facts.screenWidth = *profile.width;
    if (profile.height) facts.screenHeight = *profile.height;
    // A pointer word replaces all four input facts together, so that "touch" on a machine with a
    // real accelerometer does not keep reporting it.
    if (profile.pointerGiven) {
        switch (profile.pointer) {
            case DeviceProfile::Pointer::Mouse:
                facts.touchscreenType = "none";
                facts.supportsTouchEvents = false;
                facts.maxTouchPoints = 0;
                facts.accelerometer = false;
                break;
            case DeviceProfile::Pointer::Touch:
                facts.touchscreenType = "finger";
                facts.supportsTouchEvents = true;
                facts.maxTouchPoints = 2;
                facts.accelerometer = false;
                break;
            case DeviceProfile::Pointer::Tilt:
                facts.touchscreenType = "finger";
                facts.supportsTouchEvents = true;
                facts.maxTouchPoints = 1;
                facts.accelerometer = true;
                break;
        }
    }
    return facts;
}

// Sorting the sides first lets 2560x4096 pass like 4096x2560, while 3000x3000 fails because its
// shorter side is over 2560.
bool screenSupported(int w, int h) {
    const int longer = std::max(w, h);
    const int shorter = std::min(w, h);
    return longer <= kLargestScreenWidth && shorter <= kLargestScreenHeight;
}

DeviceFacts withinLargestScreen(DeviceFacts facts) {
    int& longer = facts.screenWidth >= facts.screenHeight ? facts.screenWidth : facts.screenHeight;
    // Chosen by address, not by a second comparison, so the two references name different fields
    // even on a square screen: 3000x3000 becomes 3000x2560.
    int& shorter = &longer == &facts.screenWidth ? facts.screenHeight : facts.screenWidth;
    longer = std::min(longer, kLargestScreenWidth);
    shorter = std::min(shorter, kLargestScreenHeight);
    return facts;
}

std::string architectureName(std::string_view machine) {
    const std::string m = lower(machine);
    // The 64-bit names are tested first because "arm64" and "armv8l" also start with "arm".
    if (m == "aarch64" || m == "arm64" || m.starts_with("armv8") || m.starts_with("aarch64"))
        return "ARM64";
    if (m.starts_with("arm")) return "ARM";
    if (m == "x86_64" || m == "amd64") return "x86_64";
    // The length test comes first and keeps the indexing in range; "i686" passes with '6' as its
    // second character.
    if (m.size() == 4 && m[0] == 'i' && m.substr(2) == "86" && m[1] >= '3' && m[1] <= '6')
        return "x86";
    return std::string(machine);
}

}  // namespace wh
