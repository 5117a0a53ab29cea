/*
 * Drives the core's tick loop on a scripted clock, so time passes by the caller's steps and not by
 * waiting. step jumps straight to the next due tick, while advanceTime crosses a span and runs the
 * ticks inside it. No tick runs until start has supplied an application, though advanceTime still
 * moves the clock.
 */
#include "runtime/host/headless_host.h"

#include <unistd.h>

#include "runtime/render/png.h"

namespace wh {

namespace {

std::filesystem::path makeTemporaryFolder() {
    static int counter = 0;
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto folder = base / ("woolhaven-headless-" + std::to_string(::getpid()) + "-" +
                              std::to_string(++counter));
        // An existing name makes create_directory return false, so the loop goes on to the next
        // counter value.
        if (std::filesystem::create_directory(folder, ec)) return folder;
    }
    return {};
}

}  // namespace

// Members initialise in declaration order, so the temporary folder is made before lifecycle_ takes
// it, and documents is moved from only after both emptiness tests.
HeadlessHost::HeadlessHost(const DeviceFacts& facts, std::filesystem::path documents)
    : ownDocuments_(documents.empty() ? makeTemporaryFolder() : std::filesystem::path{}),
      lifecycle_(documents.empty() ? ownDocuments_ : std::move(documents)),
      core_(facts, landscape(facts.screenWidth, facts.screenHeight), timer_, random_, trace_,
            lifecycle_, audio_) {}

HeadlessHost::~HeadlessHost() {
    if (!ownDocuments_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(ownDocuments_, ec);
    }
}

void HeadlessHost::start(Application& app) {
    core_.start(app);
}

void HeadlessHost::step() {
    if (!core_.started()) return;
    timer_.advance(core_.pacer().msUntilNext(timer_.milliseconds(), lifecycle_.frameRate()));
    core_.tickIfDue();
}

void HeadlessHost::runFrames(int count) {
    for (int i = 0; i < count; ++i) step();
}

int HeadlessHost::advanceTime(int64_t ms) {
    if (ms <= 0) return 0;
    const int64_t end = timer_.milliseconds() + ms;
    int ran = 0;
    while (core_.started()) {
        if (core_.tickIfDue()) {
            ++ran;
            continue;
        }
        const int64_t next =
            timer_.milliseconds() +
            core_.pacer().msUntilNext(timer_.milliseconds(), lifecycle_.frameRate());
        // A tick due exactly at the end is left to the next call; the clock still lands on end.
        if (next >= end) break;
        timer_.set(next);
    }
    timer_.set(end);
    return ran;
}

void HeadlessHost::touch(TouchPhase phase, int id, double stageX, double stageY) {
    core_.input().dispatchTouch(phase, id, stageX, stageY);
}

void HeadlessHost::mouse(MouseKind kind, double stageX, double stageY) {
    core_.input().dispatchMouse(kind, stageX, stageY);
}

bool HeadlessHost::screenshot(const std::filesystem::path& file, std::string& error) {
    return writePng(core_.compose(), file, error);
}

}  // namespace wh
