#pragma once
// Web views whose engine starts only when the first of them is shown: a game that never shows a
// web page never pays for a browser engine (its libraries, threads and helper processes). Until
// then each view keeps what it was asked (viewport, the last page to load, the listener); when
// it is first shown it is made in the engine and takes all of that over, and from then on every
// call goes straight to it. An engine that fails to start is reported once, and its views stay
// empty: they show nothing and report nothing.

#include <functional>
#include <memory>
#include <string>

#include "runtime/device/device.h"
#include "runtime/net/web_view.h"

namespace wh {

class DeferredWebViews : public WebViews {
  public:
    // Starts the engine; on failure returns nullptr and sets the reason.
    using Engine = std::function<std::unique_ptr<WebViews>(std::string& error)>;

    DeferredWebViews(Engine engine, Trace& trace);
    ~DeferredWebViews() override;

    std::unique_ptr<WebView> create() override;
    void pump() override;

    // The engine, once a view has been shown and it started; nullptr before and after a failure.
    WebViews* engine() const { return started_.get(); }

  private:
    class View;
    WebViews* start();

    Engine engine_;
    Trace& trace_;
    bool tried_ = false;
    std::unique_ptr<WebViews> started_;
};

}  // namespace wh
