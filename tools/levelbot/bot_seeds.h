#pragma once
// The seeds the level bot plays a level on: a seed feeds the level's random source (where the
// wanderers start and turn), so each seed is another game of the same level. The bot's test and
// windowbot take them from the environment setting WOOLHAVEN_BOT_SEEDS: "7", "1-200" or a comma
// list of both ("1-3,10,20-25").

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wh::levelbot {

inline constexpr const char* kSeedsVariable = "WOOLHAVEN_BOT_SEEDS";
// More seeds than this in one setting is taken for a slip of the keyboard.
inline constexpr unsigned long long kMostSeeds = 100000;

// The seeds `text` names, in the order named; nothing for text that names none or too many.
inline std::optional<std::vector<unsigned>> parseSeeds(std::string_view text) {
    std::vector<unsigned> seeds;
    auto number = [](std::string_view digits, unsigned& out) {
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        const auto [end, fault] =
            std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return fault == std::errc() && end == digits.data() + digits.size();
    };
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        const size_t dash = part.find('-');
        unsigned first = 0, last = 0;
        if (!number(part.substr(0, dash), first)) return std::nullopt;
        last = first;
        if (dash != std::string_view::npos && !number(part.substr(dash + 1), last))
            return std::nullopt;
        if (last < first || seeds.size() + (last - first) + 1ull > kMostSeeds) return std::nullopt;
        for (unsigned long long s = first; s <= last; ++s)
            seeds.push_back(static_cast<unsigned>(s));
        if (comma == std::string_view::npos) return seeds;
        text.remove_prefix(comma + 1);
    }
}

// The seeds WOOLHAVEN_BOT_SEEDS names, or `fallback` when it is unset or empty; nothing (with
// `error` set) when it names none.
inline std::optional<std::vector<unsigned>> seedsFromEnvironment(std::vector<unsigned> fallback,
                                                                 std::string& error) {
    const char* value = std::getenv(kSeedsVariable);
    if (!value || !*value) return fallback;
    auto seeds = parseSeeds(value);
    if (!seeds)
        error = std::string(kSeedsVariable) + "=\"" + value +
                "\": expected seeds as N, A-B or a comma list of them (A <= B)";
    return seeds;
}

}  // namespace wh::levelbot
