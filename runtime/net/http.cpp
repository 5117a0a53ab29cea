#include "runtime/net/http.h"

namespace wh {

void HttpCall::cancel() {
    if (!state_) return;
    state_->done = true;
    state_->onReply = nullptr;
    state_->onError = nullptr;
}

void HttpCall::deliverReply(State& state, const HttpReply& reply) {
    if (state.done) return;
    state.done = true;
    HttpReplyHandler handler = std::move(state.onReply);
    state.onReply = nullptr;
    state.onError = nullptr;
    if (handler) handler(reply);
}

void HttpCall::deliverError(State& state, const std::string& reason) {
    if (state.done) return;
    state.done = true;
    HttpErrorHandler handler = std::move(state.onError);
    state.onReply = nullptr;
    state.onError = nullptr;
    if (handler) handler(reason);
}

}  // namespace wh
