/*
 * Ends a request's call state exactly once, by a reply, an error or a cancel, whichever comes
 * first.
 */
#include "runtime/net/http.h"

namespace wh {

void HttpCall::cancel() {
    if (!state_) return;
    state_->done = true;
    state_->onReply = nullptr;
    state_->onError = nullptr;
}

namespace {

// Detaches both continuations, then calls the one taken.
template <class Handler, class Value>
void deliver(HttpCall::State& state, Handler HttpCall::State::*which, const Value& value) {
    if (state.done) return;
    state.done = true;
    // The handler moves to a local and the state is marked done before the call, so a handler that
    // cancels its own call neither destroys itself while running nor gets a second result.
    Handler handler = std::move(state.*which);
    state.onReply = nullptr;
    state.onError = nullptr;
    if (handler) handler(value);
}

}  // namespace

void HttpCall::deliverReply(State& state, const HttpReply& reply) {
    deliver(state, &State::onReply, reply);
}

void HttpCall::deliverError(State& state, const HttpError& error) {
    deliver(state, &State::onError, error);
}

}  // namespace wh
