#pragma once
// A bot that plays a level to its end through the real level screen with the arrow keys and the
// space bar only. It reads the screen as a player sees it (where the dog, the sheep, the pen, the
// hazards and the spare heart are), plans its way around the walls and past the hazards, carries
// each sheep to the pen and lets it go there, keeping to the sheep and the way it has chosen. It
// keeps the dog out of each hazard's reach with room to spare, waits a moment for a wandering one
// that bars the way (or sends it far round), steps out of the way of one that comes at it, and
// after a hit catches the spare heart back when it runs close by. Whoever runs the screen's frames
// hands it a way to send keys: straight into the screen's input headless, or as window events in
// the real game.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "actors/bomb.h"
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

// A rectangle of map points: where the dog's origin must not stand.
struct Zone {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // How far inside the rectangle `p` lies, across and down added (0 outside it): a step
    // toward any edge lessens it.
    double depth(Point p) const {
        const double across = std::min(p.x - x0, x1 - p.x);
        const double down = std::min(p.y - y0, y1 - p.y);
        return across > 0 && down > 0 ? across + down : 0;
    }
};

// Where the dog's origin stands, relative to `hazard`'s, when its contact area meets `area`, the
// contact or blast area of the hazard (both as the screen shows them); map units.
inline Zone reachOf(const Actor& hazard, const DisplayObject& area, const Actor& dog,
                    double scales) {
    const Rect h = area.getBounds(hazard.parent());
    const Rect d = dog.barrier()->getBounds(dog.parent());
    const double hx0 = h.x - hazard.x, hx1 = h.right() - hazard.x;
    const double hy0 = h.y - hazard.y, hy1 = h.bottom() - hazard.y;
    const double dx0 = d.x - dog.x, dx1 = d.right() - dog.x;
    const double dy0 = d.y - dog.y, dy1 = d.bottom() - dog.y;
    return {(hx0 - dx1) / scales, (hy0 - dy1) / scales, (hx1 - dx0) / scales, (hy1 - dy0) / scales};
}

class LevelBot {
  public:
    // `frame` runs one display frame of `screen` (only `play` calls it); `key` sends a key down
    // (true) or up (false). The screen's set-up must have run.
    LevelBot(const LevelScreen& screen, std::function<void()> frame,
             std::function<void(int, bool)> key)
        : screen_(screen),
          frame_(frame),
          key_(key),
          pilot_(screen, std::move(frame), std::move(key)),
          limit_(screen.mydat->levelRecord(screen.view().level)->clock),
          health_(screen.view().healthbar) {
        for (const Point& p : pilot_.freeCells()) {
            if (deepInPen(p)) pen_.insert(p);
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
    bool over() const {
        const LevelView v = screen_.view();
        return v._isWon || v._isDead;
    }
    void decide() {
        const LevelView s = screen_.view();
        const Actor& dog = *s.hero;
        seeHazards();
        const Actor* target = nullptr;
        if (const Actor* carried = s.Glued) {
            if (screen_.inShape(s.goal, carried->x, carried->y)) {
                pilot_.hold(0, 0);
                tap(keys::Space);
                return;
            }
        } else {
            for (const Actor* one : s.scene->reg_sheep) {
                if (screen_.inShape(dog.barrier(), one->x, one->y)) {
                    pilot_.hold(0, 0);
                    tap(keys::Space);
                    return;
                }
            }
            target = sought();
        }
        if (chaseHeart()) return;
        const Point goal = target ? pilot_.onMap(*target) : nearestPen();
        if (--replan_ <= 0 || std::hypot(goal.x - goal_.x, goal.y - goal_.y) > 20) {
            reach_.clear();
            if (target) {
                for (const Point& p : inReachFrom(*target)) reach_.insert(p);
            }
            toPen_ = !target;
            plan(goal);
        }
        if (waiting_) {
            pilot_.hold(0, 0);
        } else if (!pilot_.stepAlong(path_, next_)) {
            replan_ = 0;
        }
    }
    void observe() {
        ++frames_;
        const int health = screen_.view().healthbar;
        if (health < health_) {
            ++hits_;
            chased_ = 0;  // a new knock-out: the heart is worth a new chase
        }
        health_ = health;
    }
    BotResult finish() {
        pilot_.hold(0, 0);
        BotResult out;
        const LevelView v = screen_.view();
        out.won = v._isWon;
        out.timeUsed = out.won ? screen_.mydat->levelRecord(v.level)->clock : limit_;
        out.hits = hits_;
        out.frames = frames_;
        return out;
    }

  private:
    struct PointOrder {
        bool operator()(Point a, Point b) const { return a.x < b.x || (a.x == b.x && a.y < b.y); }
    };
    // A hazard as the dog sees it this frame: where it must not stand to stay clear with room
    // to spare (`wide`), where it would be touched (`touch`), and whether it will be gone from
    // there in a while (it wanders, or it is a lit bomb).
    struct Seen {
        Zone wide;
        Zone touch;
        Zone coming;  // where its touch sweeps over the next frames as it wanders on
        bool passing = false;
    };
    using Rule = std::function<bool(Point, Point)>;

    void tap(int code) {
        key_(code, true);
        key_(code, false);
    }
    // Every hazard in view, or seen standing, that can hurt the dog soon: a contact area once its
    // immunity is about to run out, and a lit bomb's blast area for as long as its fuse burns.
    void seeHazards() {
        const LevelView s = screen_.view();
        const Actor& dog = *s.hero;
        const double scales = screen_.mydat->scales;
        const std::vector<Actor*>& wandering = s.scene->reg_mobile;
        seen_.clear();
        if (!dog.barrier()) return;
        for (const Actor* a : s.scene->reg_dynamic) {
            if (a == &dog || a->prefix.starts_with("Sheep") || a->prefix == "Heart_") continue;
            const bool wanders =
                std::find(wandering.begin(), wandering.end(), a) != wandering.end();
            // Off the screen a hazard is kept in mind where it was seen standing; one that
            // wanders may be anywhere by now.
            if (a->visible) {
                known_.insert(a);
            } else if (wanders || !known_.contains(a)) {
                continue;
            }
            const DisplayObject* area = a->barrier();
            bool passing = wanders;  // it will be gone from where it is in a while
            if (const auto* bomb = dynamic_cast<const Bomb_*>(a)) {
                if (bomb->STATE != ActorState::IDL) continue;  // blown: spent
                if (bomb->busy > 0 || bomb->playhead != 0) {
                    area = bomb->blastArea();  // lit: its fuse burns
                    passing = true;
                }
            } else if (a->busy > kSoon) {
                continue;
            }
            if (!area) continue;
            // Round the hazard's place on the map: its reach and a margin (more for one that
            // can move, most along the way it wanders), never less than a fixed distance round
            // its origin.
            const Zone reach = reachOf(*a, *area, dog, scales);
            const Point h = pilot_.onMap(*a);
            const double m = kMargin + a->mob / scales * kLead;
            const double ax = wanders ? a->xstp / scales * kAhead : 0;
            const double ay = wanders ? a->ystp / scales * kAhead : 0;
            Seen one;
            one.touch = {h.x + reach.x0 - 1, h.y + reach.y0 - 1, h.x + reach.x1 + 1,
                         h.y + reach.y1 + 1};
            one.wide = {h.x + std::min(reach.x0 - m + std::min(ax, 0.0), -kKeepAway),
                        h.y + std::min(reach.y0 - m + std::min(ay, 0.0), -kKeepAway),
                        h.x + std::max(reach.x1 + m + std::max(ax, 0.0), kKeepAway),
                        h.y + std::max(reach.y1 + m + std::max(ay, 0.0), kKeepAway)};
            const double cx = wanders ? a->xstp / scales * kComing : 0;
            const double cy = wanders ? a->ystp / scales * kComing : 0;
            one.coming = {one.touch.x0 + std::min(cx, 0.0), one.touch.y0 + std::min(cy, 0.0),
                          one.touch.x1 + std::max(cx, 0.0), one.touch.y1 + std::max(cy, 0.0)};
            one.passing = passing;
            seen_.push_back(one);
        }
    }
    // How deep a map point lies in the hazards' zones (0: clear of them all).
    // `passingToo` false leaves out those that will be gone in a while.
    double danger(Point p, bool wide = true, bool passingToo = true) const {
        double sum = 0;
        for (const Seen& h : seen_) {
            if (passingToo || !h.passing) sum += (wide ? h.wide : h.touch).depth(p);
        }
        return sum;
    }
    // Whether a map point is clear of the hazards' zones and out of the way of every wanderer.
    bool safe(Point p) const {
        if (danger(p) > 0) return false;
        for (const Seen& h : seen_) {
            if (h.coming.depth(p) > 0) return false;
        }
        return true;
    }
    // A rule for the way that keeps out of the zones, or only ever leads further out of them
    // when it starts inside; `end`'s cell may be stepped on all the same.
    Rule keepOut(Point end, bool wide, bool passingToo) const {
        const Point last = pilot_.cellCentreOf(end);
        return [this, last, wide, passingToo](Point from, Point to) {
            if (to.x == last.x && to.y == last.y) return false;
            const double d = danger(to, wide, passingToo);
            return d > 0 && d >= danger(from, wide, passingToo);
        };
    }
    // The way to `to`'s cell, or to the nearest of the cells the dog makes for.
    std::vector<Point> way(Point to, const Rule& rule) const {
        const Point end = pilot_.cellCentreOf(to);
        return pilot_.search(
            pilot_.heroOnMap(),
            [this, end](Point p) {
                return (p.x == end.x && p.y == end.y) || (toPen_ ? pen_ : reach_).contains(p);
            },
            rule);
    }
    // The cells from which the dog, standing anywhere a step round the centre, has `sheep`
    // within the reach of its contact area, to pick it up there.
    std::vector<Point> inReachFrom(const Actor& sheep) const {
        const LevelView s = screen_.view();
        const Actor& dog = *s.hero;
        const double scales = screen_.mydat->scales;
        const double step = s.steering->speed / scales;
        const Point at = pilot_.onMap(sheep);
        const Point centre = pilot_.cellCentreOf(at);
        std::vector<Point> out;
        for (int i = -kReachCells; i <= kReachCells; ++i) {
            for (int j = -kReachCells; j <= kReachCells; ++j) {
                const Point c{centre.x + i * kCell, centre.y + j * kCell};
                if (!pilot_.isFree(c)) continue;
                bool all = true;
                for (double ox : {-step, 0.0, step}) {
                    for (double oy : {-step, 0.0, step}) {
                        // Where the sheep would lie for the dog standing there, moved with the
                        // dog to where it stands now.
                        all = all &&
                              screen_.inShape(dog.barrier(), dog.x + (at.x - c.x - ox) * scales,
                                              dog.y + (at.y - c.y - oy) * scales);
                    }
                }
                if (all) out.push_back(c);
            }
        }
        return out;
    }
    // The sheep the dog makes for: the one the shortest walk round the walls reaches, and then
    // the same one until it is penned (a dog that chose afresh at every step would swing between
    // two sheep whose ways part).
    const Actor* sought() {
        const std::vector<Actor*>& sheep = screen_.view().scene->reg_sheep;
        if (std::find(sheep.begin(), sheep.end(), sought_) != sheep.end()) return sought_;
        const Point from = pilot_.heroOnMap();
        const std::vector<int> steps = pilot_.steps(from, [](Point, Point) { return false; });
        double best = std::numeric_limits<double>::max();
        sought_ = nullptr;
        for (const Actor* one : sheep) {
            const Point at = pilot_.onMap(*one);
            int n = -1;  // steps to the nearest cell round the sheep
            for (int i = -kReachCells; i <= kReachCells; ++i) {
                for (int j = -kReachCells; j <= kReachCells; ++j) {
                    const Point c{at.x + i * kCell, at.y + j * kCell};
                    const int m = pilot_.isFree(c) ? pilot_.stepsTo(steps, c) : -1;
                    if (m >= 0 && (n < 0 || m < n)) n = m;
                }
            }
            const double d = n >= 0 ? n : 1e6 + std::hypot(at.x - from.x, at.y - from.y);
            if (d < best) best = d, sought_ = one;
        }
        return sought_;
    }
    // Plans the way to `goal` past the hazards, keeping to the way it has taken while that stays
    // clear and no other is shorter. When the hazards that wander bar every way, or send the
    // dog far round, it waits for them to move on, stepping out of their way when it stands in
    // one's zone or one comes at it. Once it has waited as long as the way round would take, it
    // goes round after all and keeps to that way; with no way round, it waits a while and then
    // takes a way that only keeps out of their touch, and at the very last any way at all.
    void plan(Point goal) {
        const std::vector<Point> taken = path_;
        const size_t reached = next_;
        if (std::hypot(goal.x - goal_.x, goal.y - goal_.y) > 20) {
            committed_ = false;
            waited_ = 0;
        }
        goal_ = goal;
        next_ = 0;
        replan_ = kReplan;
        waiting_ = false;
        const Rule clear = keepOut(goal, true, true);
        std::vector<Point> round = way(goal, clear);
        if (stillClear(taken, reached, clear) &&
            (committed_ || taken.size() - reached <= round.size())) {
            path_ = taken;
            next_ = reached;
            return;
        }
        const std::vector<Point> past = way(goal, keepOut(goal, true, false));
        const bool far = !round.empty() && !past.empty() && round.size() > past.size() + kDetour;
        // Waiting is worth it while it costs less than the way round would.
        const double framesPerCell =
            kCell / (screen_.view().steering->speed / screen_.mydat->scales);
        const int worth =
            far ? static_cast<int>(static_cast<double>(round.size() - past.size()) * framesPerCell)
                : 0;
        if (!round.empty() && (!far || waited_ >= std::min(worth, kWait))) {
            committed_ = far;
            if (!far) waited_ = 0;
            path_ = std::move(round);
            return;
        }
        if (!past.empty() && waited_ < kWait) {
            replan_ = kReplanWhileWaiting;
            waited_ += kReplanWhileWaiting;
            const Point at = pilot_.heroOnMap();
            path_ = safe(at) ? std::vector<Point>() : escape(at, goal);
            waiting_ = path_.empty();
            return;
        }
        path_ = way(goal, keepOut(goal, false, true));
        if (path_.empty()) path_ = pilot_.route(pilot_.heroOnMap(), goal);
    }
    // Whether the rest of `path` from its point `next` is still clear by `rule` and still ends
    // where the dog makes for.
    bool stillClear(const std::vector<Point>& path, size_t next, const Rule& rule) const {
        if (next >= path.size()) return false;
        const Point end = path.back();
        const Point goalCell = pilot_.cellCentreOf(goal_);
        if (!(end == goalCell) && !(toPen_ ? pen_ : reach_).contains(end)) return false;
        Point from = pilot_.cellCentreOf(pilot_.heroOnMap());
        for (size_t k = next; k < path.size(); ++k) {
            if (rule(from, path[k])) return false;
            from = path[k];
        }
        return true;
    }
    // Out of the hazards' way from `at`, where the dog stands in a zone or a wanderer comes at it:
    // to the nearest safe point by a way that only ever leads further out of the zones, or else
    // on past them toward `goal` keeping out of their touch, or else to a safe point by such a
    // way. Standing still would let them walk into it.
    std::vector<Point> escape(Point at, Point goal) const {
        const auto out = [this](Point p) { return safe(p); };
        std::vector<Point> p = pilot_.search(at, out, keepOut(at, true, true));
        if (p.empty()) p = way(goal, keepOut(goal, false, true));
        if (p.empty()) p = pilot_.search(at, out, keepOut(at, false, true));
        return p;
    }
    // The spare heart runs loose after a hit: the dog goes to catch it back when it runs on the
    // screen close by and the way to it keeps clear of the hazards, for a while after each
    // knock-out. It heads for where the heart's run will bring it within the dog's reach (or
    // where the heart turns at a wall), not for where the heart is now.
    bool chaseHeart() {
        const LevelView s = screen_.view();
        const Actor* heart = s.heart;
        if (!heart || !heart->visible || heart->zstp != &heart->IDL || chased_ >= kChase) {
            return false;
        }
        const std::vector<Actor*>& running = s.scene->reg_mobile;
        if (std::find(running.begin(), running.end(), heart) == running.end()) return false;
        const Point from = pilot_.heroOnMap();
        const std::vector<int> steps = pilot_.steps(from, keepOut(from, true, true));
        const double scales = screen_.mydat->scales;
        const double framesPerCell = kCell / (s.steering->speed / scales);
        const Point start = pilot_.onMap(*heart);
        const double vx = heart->xstp / scales, vy = heart->ystp / scales;
        Point aim = start;
        for (int k = 0; k < kChase; ++k) {  // k frames from now, no further than a chase goes
            const Point p{start.x + vx * k, start.y + vy * k};
            if (!pilot_.isFree(p)) break;
            aim = p;
            const int n = pilot_.stepsTo(steps, p);
            if (k >= heart->busy && n >= 0 && n * framesPerCell <= k) break;
        }
        const int n = pilot_.stepsTo(steps, aim);
        if (n < 0 || n > kChaseCells || danger(aim) > 0) return false;
        const Point end = pilot_.cellCentreOf(aim);
        path_ = pilot_.search(
            from, [end](Point p) { return p.x == end.x && p.y == end.y; },
            keepOut(from, true, true));
        if (path_.empty()) return false;
        ++chased_;
        next_ = 0;
        replan_ = 0;  // back on the sheep's way as soon as the chase ends
        waiting_ = false;
        if (!pilot_.stepAlong(path_, next_)) pilot_.hold(0, 0);
        return true;
    }
    bool deepInPen(Point p) const {
        const DisplayObject* pen = screen_.view().goal;
        for (double ox : {-14.0, 0.0, 14.0}) {
            for (double oy : {-14.0, 0.0, 14.0}) {
                const Point q = pilot_.mapPoint(p.x + ox, p.y + oy);
                if (!screen_.inShape(pen, q.x, q.y)) return false;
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

    static constexpr double kKeepAway = 45;  // design units round a hazard's origin, at least
    static constexpr double kMargin = 5;     // design units beyond a hazard's reach
    static constexpr double kLead = 3;       // frames of a wanderer's steps beyond its reach...
    static constexpr double kAhead = 16;     // ...and more along the way it goes
    static constexpr int kSoon = 8;          // frames of immunity left when a hazard is feared
    static constexpr double kComing = 64;    // frames a wanderer is watched ahead for
    static constexpr int kReplan = 4;        // frames between plans
    static constexpr int kReplanWhileWaiting = 2;
    static constexpr int kWait = 128;       // frames the dog waits for a wanderer, at most
    static constexpr int kChase = 96;       // frames the dog chases the heart after a knock-out
    static constexpr int kChaseCells = 30;  // cells of the way to the heart, at most
    static constexpr int kReachCells = 4;   // cells round a sheep it may be picked up from
    static constexpr size_t kDetour = 40;   // cells further round wanderers than past them that
                                            // are not yet worth waiting for
    const LevelScreen& screen_;
    std::function<void()> frame_;
    std::function<void(int, bool)> key_;
    Autopilot pilot_;
    int limit_;
    int health_;
    int hits_ = 0;
    int frames_ = 0;
    std::set<Point, PointOrder> pen_;  // the cells deep in the pen
    std::vector<Seen> seen_;
    std::set<const Actor*> known_;
    const Actor* sought_ = nullptr;
    std::vector<Point> path_;
    // The cells the dog makes for: where the sheep sought is within its reach, or (`toPen_`)
    // where the carried sheep is deep in the pen.
    std::set<Point, PointOrder> reach_;
    bool toPen_ = false;
    size_t next_ = 0;
    Point goal_{-1e9, -1e9};
    int replan_ = 0;
    bool waiting_ = false;
    int waited_ = 0;
    bool committed_ = false;  // it has given up waiting and goes round
    int chased_ = 0;
};

}  // namespace wh::levelbot
