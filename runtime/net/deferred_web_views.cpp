/*
 * Stands in for web views by recording calls until a real view exists, then forwarding them. A
 * view's first show() runs make(), which gets the engine from the owner's start() and replays the
 * record. All views of one owner share that single start attempt and its result, but each holds
 * its own real view.
 */
#include "runtime/net/deferred_web_views.h"

#include <utility>

namespace wh {

class DeferredWebViews::View : public WebView {
  public:
    explicit View(DeferredWebViews& owner) : owner_(owner) {}

    void setViewport(const Rect& stageRect) override {
        viewport_ = stageRect;
        if (real_) real_->setViewport(stageRect);
    }
    Rect viewport() const override { return viewport_; }
    void show() override {
        // made_ stays true after a failed start, so later shows skip make() and only flip shown_.
        if (!real_ && !made_) make();
        shown_ = true;
        if (real_) real_->show();
    }
    void hide() override {
        shown_ = false;
        if (real_) real_->hide();
    }
    bool shown() const override { return shown_; }
    void load(const std::string& address) override {
        if (real_) return real_->load(address);
        // Each load request overwrites the one before: load() followed by loadBlank() replays just
        // the blank page. The address is captured by value because the replay may run long after
        // this call returns.
        pending_ = [address](WebView& v) { v.load(address); };
    }
    void loadBlank() override {
        if (real_) return real_->loadBlank();
        pending_ = [](WebView& v) { v.loadBlank(); };
    }
    void loadLocalPage(const std::string& text) override {
        if (real_) return real_->loadLocalPage(text);
        pending_ = [text](WebView& v) { v.loadLocalPage(text); };
    }
    std::string location() const override { return real_ ? real_->location() : std::string(); }
    void onLocationChange(LocationListener listener) override {
        listener_ = std::move(listener);
        if (real_) real_->onLocationChange(listener_);
    }
    void onLoadFailed(FailureListener listener) override {
        failure_ = std::move(listener);
        if (real_) real_->onLoadFailed(failure_);
    }

  private:
    // The view in the engine, given everything asked of this one so far.
    void make() {
        // Listeners go in before the pending load runs, so they can hear what that load reports.
        made_ = true;
        WebViews* engine = owner_.start();
        if (!engine) return;
        real_ = engine->create();
        real_->setViewport(viewport_);
        if (listener_) real_->onLocationChange(listener_);
        if (failure_) real_->onLoadFailed(failure_);
        if (pending_) pending_(*real_);
        pending_ = nullptr;
    }

    // Used at the first show(), so the owner must still exist then.
    DeferredWebViews& owner_;
    std::unique_ptr<WebView> real_;
    bool made_ = false;
    Rect viewport_{0, 0, 1, 1};
    bool shown_ = false;
    std::function<void(WebView&)> pending_;  // the last load asked for before the engine
    LocationListener listener_;
    FailureListener failure_;
};

DeferredWebViews::DeferredWebViews(Engine engine, Trace& trace)
    : engine_(std::move(engine)), trace_(trace) {}

DeferredWebViews::~DeferredWebViews() = default;

std::unique_ptr<WebView> DeferredWebViews::create() {
    return std::make_unique<View>(*this);
}

void DeferredWebViews::pump() {
    if (started_) started_->pump();
}

WebViews* DeferredWebViews::start() {
    // After a failure this returns nullptr without calling engine_ or tracing again.
    if (tried_) return started_.get();
    tried_ = true;
    std::string error;
    started_ = engine_ ? engine_(error) : nullptr;
    if (!started_) trace_.line("web panels and the advert banner are off: " + error);
    return started_.get();
}

}  // namespace wh
