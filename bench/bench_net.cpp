// What a hostile score server costs the frame loop: poll(), as a frame calls it, while the
// client is flooded with an endless reply, against poll() with nothing under way. Each flooding
// run ends at the reply bound; the counters give the longest and the mean poll() of the run.
// Run from a Release build: ./bench/bench_net

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "runtime/net/curl_http.h"
#include "tests/support/hostile_replies.h"
#include "tests/support/loopback_server.h"

namespace wh {
namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void BM_PollIdle(benchmark::State& state) {
    CurlHttp http;
    for (auto _ : state) http.poll();
}
BENCHMARK(BM_PollIdle);

// One flood per iteration, polled as the frame loop would (a short pause between frames).
void BM_PollWhileFlooded(benchmark::State& state) {
    test::LoopbackServer server;
    server.post("/flood",
                [](const httplib::Request&, httplib::Response& res) { test::floodBody(res); });
    if (!server.start()) {
        state.SkipWithError("no loopback server");
        return;
    }
    CurlHttp http;
    double worst = 0, total = 0;
    long polls = 0;
    for (auto _ : state) {
        bool done = false;
        HttpRequest request;
        request.address = server.base() + "/flood";
        http.send(
            request, [&](const HttpReply&) { done = true; },
            [&](const HttpError&) { done = true; });
        while (!done) {
            const auto start = Clock::now();
            http.poll();
            const double us = microseconds(Clock::now() - start);
            worst = std::max(worst, us);
            total += us;
            ++polls;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    state.counters["worst_poll_us"] = worst;
    state.counters["mean_poll_us"] = polls ? total / static_cast<double>(polls) : 0;
}
BENCHMARK(BM_PollWhileFlooded)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh

BENCHMARK_MAIN();
