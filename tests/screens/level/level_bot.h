#pragma once
// A bot that plays a level to its end through the real level screen with the arrow keys and the
// space bar only. It reads the screen as a player sees it (where the dog, the sheep, the pen and
// the hazards are), plans its way around the walls and past the hazards, carries each sheep to
// the pen and lets it go there.

#include <cmath>
#include <limits>
#include <random>

#include "autopilot.h"
#include "level_harness.h"

namespace wh::test {

struct BotResult {
    bool won = false;
    int timeUsed = 0;  // hundredths: the clock a win stores, or the whole clock on a loss
    int hits = 0;      // hits the dog took
    int frames = 0;
};

class LevelBot {
  public:
    // Feeds the level's random source from `seed`; call before the set-up.
    static void seed(LevelRun& run, unsigned seed, int values = 20000) {
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        for (int i = 0; i < values; ++i) run.random.feed(std::min(uniform(gen), 0.999999));
    }

    explicit LevelBot(LevelRun& run)
        : run_(run),
          pilot_(
              *run.screen, [&run] { run.frame(); },
              [&run](int code, bool down) {
                  if (down) {
                      run.input.dispatchKeyDown(code);
                  } else {
                      run.input.dispatchKeyUp(code);
                  }
              }) {
        for (const Point& p : pilot_.freeCells()) {
            if (deepInPen(p)) pen_.push_back(p);
        }
    }

    // Plays until the attempt ends or `maxFrames` have run.
    BotResult play(int maxFrames = 200 * 32) {
        LevelScreen& s = *run_.screen;
        const int limit = run_.record.levelRecord(s.levelNumber())->clock;
        BotResult out;
        int health = s.healthbar;
        for (; out.frames < maxFrames && !s._isWon && !s._isDead; ++out.frames) {
            decide();
            run_.frame();
            if (s.healthbar < health) ++out.hits;
            health = s.healthbar;
        }
        pilot_.hold(0, 0);
        out.won = s._isWon;
        out.timeUsed = out.won ? run_.record.levelRecord(s.levelNumber())->clock : limit;
        return out;
    }

  private:
    // One frame's choice: pick up or let go where the dog stands, else walk on.
    void decide() {
        LevelScreen& s = *run_.screen;
        Actor& dog = run_.hero();
        Actor* target = nullptr;
        if (Actor* carried = s.Glued()) {
            if (s.inShape(s.goal(), carried->x, carried->y)) {
                pilot_.hold(0, 0);
                run_.key(keys::Space);
                return;
            }
        } else {
            double best = std::numeric_limits<double>::max();
            for (Actor* sheep : run_.sheep()) {
                if (s.inShape(dog.barrier(), sheep->x, sheep->y)) {
                    pilot_.hold(0, 0);
                    run_.key(keys::Space);
                    return;
                }
                const double d = std::hypot(sheep->x - dog.x, sheep->y - dog.y);
                if (d < best) best = d, target = sheep;
            }
        }
        const Point goal = target ? pilot_.onMap(*target) : nearestPen();
        if (--replan_ <= 0 || std::hypot(goal.x - goal_.x, goal.y - goal_.y) > 20) {
            goal_ = goal;
            path_ = pilot_.route(pilot_.heroOnMap(), goal, [this](Point p) { return near(p); });
            if (path_.empty()) path_ = pilot_.route(pilot_.heroOnMap(), goal);
            next_ = 0;
            replan_ = 4;
        }
        if (!pilot_.stepAlong(path_, next_)) replan_ = 0;
    }

    // Whether a map point lies close to a hazard that can still hurt the dog.
    bool near(Point p) const {
        const LevelScreen& s = *run_.screen;
        for (const Actor* a : s.scene().reg_dynamic) {
            if (a == s.hero() || !a->visible || a->busy > 0 || a->prefix.starts_with("Sheep") ||
                a->prefix == "Heart_")
                continue;
            const Point h = pilot_.onMap(*a);
            if (std::abs(h.x - p.x) < kKeepAway && std::abs(h.y - p.y) < kKeepAway) return true;
        }
        return false;
    }
    bool deepInPen(Point p) const {
        const LevelScreen& s = *run_.screen;
        for (double ox : {-14.0, 0.0, 14.0}) {
            for (double oy : {-14.0, 0.0, 14.0}) {
                const Point q = pilot_.mapPoint(p.x + ox, p.y + oy);
                if (!s.inShape(s.goal(), q.x, q.y)) return false;
            }
        }
        return true;
    }
    Point nearestPen() const {
        const Point at = pilot_.heroOnMap();
        Point best = at;
        double d = std::numeric_limits<double>::max();
        for (const Point& p : pen_) {
            const double e = std::hypot(p.x - at.x, p.y - at.y);
            if (e < d) d = e, best = p;
        }
        return best;
    }

    static constexpr double kKeepAway = 45;  // design units around a hazard's origin
    LevelRun& run_;
    Autopilot pilot_;
    std::vector<Point> pen_;
    std::vector<Point> path_;
    size_t next_ = 0;
    Point goal_{-1e9, -1e9};
    int replan_ = 0;
};

}  // namespace wh::test
