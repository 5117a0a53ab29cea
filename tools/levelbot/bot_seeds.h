#pragma once
// The seeds the level bot plays a level on: a seed feeds the level's random source (where the
// wanderers start and turn), so each seed is another game of the same level. The bot's test and
// windowbot take them from the environment setting WOOLHAVEN_BOT_SEEDS: "7", "1-200" or a comma
// list of both ("1-3,10,20-25"); both report a level's games on them in one line.

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/levelbot/level_bot.h"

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

// The line of a level's games, one for each seed in the order played, that the difficulty curve
// reads (tools/levels/difficulty_curve.py): "levelbot level=2 clock=1900 used=1390,1390,1400
// median=1390 hits=0 wins=3 seeds=3", and " lost=5,17" after it naming the seeds lost, if any.
inline std::string levelLine(int level, int clock,
                             const std::vector<std::pair<unsigned, BotResult>>& games) {
    std::vector<int> used;
    std::string usedText, lost;
    int hits = 0, wins = 0;
    for (const auto& [seed, r] : games) {
        used.push_back(r.timeUsed);
        usedText += (usedText.empty() ? "" : ",") + std::to_string(r.timeUsed);
        if (!r.won) lost += (lost.empty() ? "" : ",") + std::to_string(seed);
        hits += r.hits;
        wins += r.won;
    }
    std::sort(used.begin(), used.end());
    const int median = used.empty() ? 0 : used[used.size() / 2];
    return "levelbot level=" + std::to_string(level) + " clock=" + std::to_string(clock) +
           " used=" + usedText + " median=" + std::to_string(median) +
           " hits=" + std::to_string(hits) + " wins=" + std::to_string(wins) +
           " seeds=" + std::to_string(games.size()) + (lost.empty() ? "" : " lost=" + lost);
}

}  // namespace wh::levelbot
