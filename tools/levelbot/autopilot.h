#pragma once
// An autopilot for level screens: finds the dog's way around the walls on a grid and steers it
// there with the arrow keys, one frame at a time.

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "game/save_record.h"
#include "screens/level/level_screen.h"

namespace wh::levelbot {

constexpr int kCell = 10;  // design units

class Autopilot {
  public:
    // `frame` runs one display frame; `key` sends a key down (true) or up (false).
    Autopilot(const LevelScreen& screen, std::function<void()> frame,
              std::function<void(int, bool)> key)
        : screen_(screen), frame_(std::move(frame)), key_(std::move(key)) {
        // The map's size in design units.
        const double s = screen_.mydat->scales;
        const BitmapData& map = *screen_.view().stage->map_bmd;
        cols_ = static_cast<int>(map.width() / s) / kCell;
        rows_ = static_cast<int>(map.height() / s) / kCell;
        free_.assign(static_cast<size_t>(cols_ * rows_), false);
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < cols_; ++c) free_[idx(c, r)] = clear(cellCentre(c, r));
        }
    }

    // Steers the dog to the map point, frame by frame; false when it cannot get there.
    bool goTo(Point target, int maxFrames = 2000) {
        std::vector<Point> path = route(heroOnMap(), target);
        if (path.empty()) return false;
        size_t next = 0;
        for (int f = 0; f < maxFrames; ++f) {
            const bool there = !stepAlong(path, next);
            frame_();
            if (there) return true;
            if (screen_.view().SCREENSTATE) return false;
        }
        return false;
    }
    // Carries every sheep into the pen, one at a time: to the sheep, the action key, to `pen`
    // (a map point inside it), the action key. False when the dog cannot reach a sheep or the
    // pen, or a sheep is not picked up; stops early when the attempt has ended.
    bool penEverySheep(Point pen) {
        while (!screen_.view().scene->reg_sheep.empty() && !screen_.view().SCREENSTATE) {
            const Actor* sheep = screen_.view().scene->reg_sheep.front();
            if (!goTo(onMap(*sheep))) return false;
            tap(32);
            if (screen_.view().Glued != sheep) return false;
            if (!goTo(pen) && !screen_.view()._isWon) return false;
            tap(32);
        }
        return screen_.view()._isWon;
    }
    // Holds the keys that take the dog along `path` from its point `next` for one frame;
    // false (and no key held) once the dog has reached its end.
    bool stepAlong(const std::vector<Point>& path, size_t& next) {
        const double near = screen_.view().steering->speed / screen_.mydat->scales;
        const Point at = heroOnMap();
        while (next < path.size() && std::abs(path[next].x - at.x) <= near &&
               std::abs(path[next].y - at.y) <= near) {
            ++next;
        }
        if (next == path.size()) {
            hold(0, 0);
            return false;
        }
        const double dx = path[next].x - at.x, dy = path[next].y - at.y;
        hold(std::abs(dx) > near * 0.5 ? (dx > 0 ? 1 : -1) : 0,
             std::abs(dy) > near * 0.5 ? (dy > 0 ? 1 : -1) : 0);
        return true;
    }
    // The cells' centres from `from` to `to` around the walls, shortest first; empty when there
    // is no way. Cells whose centre `avoid` names are passed by, but for the two ends.
    std::vector<Point> route(Point from, Point to,
                             const std::function<bool(Point)>& avoid = {}) const {
        const Point end = cellCentreOf(to);
        return search(
            from, [end](Point p) { return p.x == end.x && p.y == end.y; },
            [&avoid, end](Point, Point p) {
                return avoid && !(p.x == end.x && p.y == end.y) && avoid(p);
            });
    }
    // The cells' centres from `from` to the nearest cell whose centre `arrived` accepts, around
    // the walls, shortest first; empty when there is no way. A step from one cell's centre to
    // the next is not taken where `barred` says so.
    std::vector<Point> search(Point from, const std::function<bool(Point)>& arrived,
                              const std::function<bool(Point, Point)>& barred) const {
        std::vector<int> prev, count;
        const int end = walk(from, arrived, barred, prev, count);
        if (end < 0) return {};
        std::vector<Point> path;
        for (int i = end; i >= 0; i = prev[static_cast<size_t>(i)]) {
            path.push_back(cellCentre(i % cols_, i / cols_));
        }
        std::reverse(path.begin(), path.end());
        return path;
    }
    // How many steps from cell to cell each cell lies from `from`'s, as `search` would go; -1
    // where there is no way. Look a map point up with `stepsTo`.
    std::vector<int> steps(Point from, const std::function<bool(Point, Point)>& barred) const {
        std::vector<int> prev, count;
        walk(
            from, [](Point) { return false; }, barred, prev, count);
        return count;
    }
    int stepsTo(const std::vector<int>& steps, Point p) const {
        const auto [c, r] = cellOf(p);
        return steps[idx(c, r)];
    }
    // Whether a map point lies on the grid in a cell the dog can stand in.
    bool isFree(Point p) const {
        if (p.x < 0 || p.y < 0 || p.x >= cols_ * kCell || p.y >= rows_ * kCell) return false;
        const auto [c, r] = cellOf(p);
        return free_[idx(c, r)];
    }
    // The centre of the cell a map point lies in (the nearest cell for a point off the grid).
    Point cellCentreOf(Point p) const {
        const auto [c, r] = cellOf(p);
        return cellCentre(c, r);
    }
    // The free cells' centres, map points.
    std::vector<Point> freeCells() const {
        std::vector<Point> out;
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < cols_; ++c) {
                if (free_[idx(c, r)]) out.push_back(cellCentre(c, r));
            }
        }
        return out;
    }
    void hold(int h, int v) {
        press(37, h < 0);
        press(39, h > 0);
        press(38, v < 0);
        press(40, v > 0);
    }

    // Map points (design units from the map's top-left corner) and screen points.
    Point mapPoint(double mx, double my) const {
        const double s = screen_.mydat->scales;
        const DisplayObject& barrier = *screen_.view().barrier;
        return {barrier.x + mx * s, barrier.y + my * s};
    }
    Point onMap(const DisplayObject& o) const {
        const double s = screen_.mydat->scales;
        const DisplayObject& barrier = *screen_.view().barrier;
        return {(o.x - barrier.x) / s, (o.y - barrier.y) / s};
    }
    Point heroOnMap() const { return onMap(*screen_.view().hero); }

  private:
    void tap(int code) {
        key_(code, true);
        key_(code, false);
    }
    void press(int code, bool down) {
        bool& held = held_[code];
        if (down != held) key_(code, down);
        held = down;
    }
    // Goes over the cells outward from `from`'s, nearest first, around the walls and not over
    // the steps `barred` names, until a cell whose centre `arrived` accepts: its index, or -1
    // when there is none. `prev` holds each cell's way back (-1 at the start, -2 where the walk
    // never came), `count` its steps from the start (-1 where it never came).
    int walk(Point from, const std::function<bool(Point)>& arrived,
             const std::function<bool(Point, Point)>& barred, std::vector<int>& prev,
             std::vector<int>& count) const {
        const auto [c0, r0] = cellOf(from);
        prev.assign(free_.size(), -2);
        count.assign(free_.size(), -1);
        std::deque<std::pair<int, int>> queue{{c0, r0}};
        prev[idx(c0, r0)] = -1;
        count[idx(c0, r0)] = 0;
        while (!queue.empty()) {
            auto [c, r] = queue.front();
            queue.pop_front();
            const Point here = cellCentre(c, r);
            if (arrived(here)) return static_cast<int>(idx(c, r));
            for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nc = c + dc, nr = r + dr;
                if (nc < 0 || nr < 0 || nc >= cols_ || nr >= rows_) continue;
                if (!free_[idx(nc, nr)] || prev[idx(nc, nr)] != -2) continue;
                if (barred(here, cellCentre(nc, nr))) continue;
                prev[idx(nc, nr)] = static_cast<int>(idx(c, r));
                count[idx(nc, nr)] = count[idx(c, r)] + 1;
                queue.emplace_back(nc, nr);
            }
        }
        return -1;
    }
    size_t idx(int c, int r) const { return static_cast<size_t>(r * cols_ + c); }
    std::pair<int, int> cellOf(Point p) const {
        return {std::clamp(static_cast<int>(p.x) / kCell, 0, cols_ - 1),
                std::clamp(static_cast<int>(p.y) / kCell, 0, rows_ - 1)};
    }
    Point cellCentre(int c, int r) const {
        return {c * kCell + kCell * 0.5, r * kCell + kCell * 0.5};
    }
    // A cell is free when the dog's origin can stand anywhere around its centre.
    bool clear(Point p) const {
        for (double ox : {-8.0, 0.0, 8.0}) {
            for (double oy : {-8.0, 0.0, 8.0}) {
                const Point s = mapPoint(p.x + ox, p.y + oy);
                if (screen_.inShape(screen_.view().borders, s.x, s.y)) return false;
            }
        }
        return true;
    }
    const LevelScreen& screen_;
    std::function<void()> frame_;
    std::function<void(int, bool)> key_;
    int cols_ = 0, rows_ = 0;
    std::vector<bool> free_;
    std::map<int, bool> held_;
};

}  // namespace wh::levelbot
