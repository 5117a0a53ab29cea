#pragma once
// Replies of a server that misbehaves, for the loopback server's handlers: a body without end,
// headers and then silence, a slow drip. Each stops once the client hangs up or the gate opens
// (the server stopping), and never sends more than kFloodCap bytes, so a client without a bound
// ends with a reply of that size instead of eating the machine's memory.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>

#include "tests/support/loopback_server.h"

namespace wh::test {

inline constexpr size_t kFloodCap = 32u << 20;

// A chunked body of 'x' as fast as the client takes it, until it hangs up (then `hungUp`, when
// given, is set).
inline void floodBody(httplib::Response& res, std::atomic<bool>* hungUp = nullptr) {
    res.set_chunked_content_provider("text/plain",
                                     [hungUp](size_t offset, httplib::DataSink& sink) {
                                         static const std::string chunk(16 * 1024, 'x');
                                         if (offset >= kFloodCap) {
                                             sink.done();
                                             return true;
                                         }
                                         if (sink.write(chunk.data(), chunk.size())) return true;
                                         if (hungUp) *hungUp = true;
                                         return false;
                                     });
}

// The headers of a 100-byte body, then nothing until the gate opens.
inline void headersThenSilence(httplib::Response& res, Gate& gate) {
    res.set_content_provider(100, "text/plain", [&gate](size_t, size_t, httplib::DataSink&) {
        gate.wait();
        return false;
    });
}

// A chunked body of one byte every 20 ms, until the client hangs up or the gate opens.
inline void dripBody(httplib::Response& res, Gate& gate) {
    res.set_chunked_content_provider("text/plain", [&gate](size_t offset, httplib::DataSink& sink) {
        if (offset >= 2000 || gate.wait(std::chrono::milliseconds(20))) return false;
        return sink.write("x", 1);
    });
}

// A chunked body of exactly `size` bytes (no length announced ahead).
inline void chunkedBody(httplib::Response& res, size_t size) {
    res.set_chunked_content_provider("text/plain", [size](size_t offset, httplib::DataSink& sink) {
        if (offset >= size) {
            sink.done();
            return true;
        }
        const std::string piece(std::min<size_t>(16 * 1024, size - offset), 'x');
        return sink.write(piece.data(), piece.size());
    });
}

}  // namespace wh::test
