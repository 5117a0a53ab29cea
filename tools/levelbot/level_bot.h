#pragma once
// A bot that plays a level to its end through the real level screen with the arrow keys and the
// space bar only. It reads the screen as a player sees it (where the dog, the sheep, the pen and
// the hazards are), plans its way around the walls and past the hazards, carries each sheep to
// the pen and lets it go there. Whoever runs the screen's frames hands it a way to send keys:
// straight into the screen's input headless, or as window events in the real game.

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "runtime/device/clock.h"
#include "runtime/input/input.h"
#include "tools/levelbot/autopilot.h"

namespace wh::levelbot {

struct BotResult {
    bool won = false;
    int timeUsed = 0;  // hundredths: the clock a win stores, or the whole clock on a loss
    int hits = 0;      // hits the dog took
    int frames = 0;
};

// Feeds a scripted random source with `values` draws from `seed`, so a run can be replayed.
inline void feedRandom(ScriptedRandom& random, unsigned seed, int values = 20000) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int i = 0; i < values; ++i) random.feed(std::min(uniform(gen), 0.999999));
}

class LevelBot {
  public:
    // `frame` runs one display frame of `screen` (only `play` calls it); `key` sends a key down
    // (true) or up (false). The screen's set-up must have run.
    LevelBot(LevelScreen& screen, std::function<void()> frame, std::function<void(int, bool)> key)
        : screen_(screen),
          frame_(frame),
          key_(key),
          pilot_(screen, std::move(frame), std::move(key)),
          limit_(screen.mydat->levelRecord(screen.levelNumber())->clock),
          health_(screen.healthbar) {
        for (const Point& p : pilot_.freeCells()) {
            if (deepInPen(p)) pen_.push_back(p);
        }
    }

    // Plays until the attempt ends or `maxFrames` have run.
    BotResult play(int maxFrames = 200 * 32) {
        while (frames_ < maxFrames && !over()) {
            decide();
            frame_();
            observe();
        }
        return finish();
    }

    // For a caller that runs the frames itself: `decide` before a frame sends that frame's keys,
    // `observe` after it counts what the frame did, `finish` lets go of every key.
    bool over() const { return screen_._isWon || screen_._isDead; }
    void decide() {
        LevelScreen& s = screen_;
        Actor& dog = *s.hero();
        Actor* target = nullptr;
        if (Actor* carried = s.Glued()) {
            if (s.inShape(s.goal(), carried->x, carried->y)) {
                pilot_.hold(0, 0);
                tap(keys::Space);
                return;
            }
        } else {
            double best = std::numeric_limits<double>::max();
            const std::vector<Actor*> sheep = s.scene().reg_sheep;
            for (Actor* one : sheep) {
                if (s.inShape(dog.barrier(), one->x, one->y)) {
                    pilot_.hold(0, 0);
                    tap(keys::Space);
                    return;
                }
                const double d = std::hypot(one->x - dog.x, one->y - dog.y);
                if (d < best) best = d, target = one;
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
    void observe() {
        ++frames_;
        if (screen_.healthbar < health_) ++hits_;
        health_ = screen_.healthbar;
    }
    BotResult finish() {
        pilot_.hold(0, 0);
        BotResult out;
        out.won = screen_._isWon;
        out.timeUsed = out.won ? screen_.mydat->levelRecord(screen_.levelNumber())->clock : limit_;
        out.hits = hits_;
        out.frames = frames_;
        return out;
    }

  private:
    void tap(int code) {
        key_(code, true);
        key_(code, false);
    }
    // Whether a map point lies close to a hazard that can still hurt the dog.
    bool near(Point p) const {
        const LevelScreen& s = screen_;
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
        const LevelScreen& s = screen_;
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
    LevelScreen& screen_;
    std::function<void()> frame_;
    std::function<void(int, bool)> key_;
    Autopilot pilot_;
    int limit_;
    int health_;
    int hits_ = 0;
    int frames_ = 0;
    std::vector<Point> pen_;
    std::vector<Point> path_;
    size_t next_ = 0;
    Point goal_{-1e9, -1e9};
    int replan_ = 0;
};

}  // namespace wh::levelbot
