#pragma once
// The level bot on a headless level run: its keys go straight into the run's input and it runs
// the run's frames itself.

#include "level_harness.h"
#include "tools/levelbot/level_bot.h"

namespace wh::test {

using levelbot::BotResult;

class LevelBot : public levelbot::LevelBot {
  public:
    // Feeds the level's random source from `seed`; call before the set-up.
    static void seed(LevelRun& run, unsigned seed, int values = 20000) {
        levelbot::feedRandom(run.random, seed, values);
    }

    explicit LevelBot(LevelRun& run)
        : levelbot::LevelBot(
              *run.screen, [&run] { run.frame(); },
              [&run](int code, bool down) {
                  if (down) {
                      run.input.dispatchKeyDown(code);
                  } else {
                      run.input.dispatchKeyUp(code);
                  }
              }) {}
};

}  // namespace wh::test
