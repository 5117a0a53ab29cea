#pragma once
// Browser views the game shows over its display: each is placed over a viewport given in stage
// units, shown above the whole game display or taken off it, loads an address (or a blank or a
// short local page), and reports each change of its location after it has happened and each
// load that failed. Reports reach the listeners between frames, from WebViews::pump();
// destroying the view disposes it.

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/geometry.h"

namespace wh {

struct WebLocation {
    std::string address;
    // The player started this navigation: a link followed or a form sent in the page's own
    // (main) frame took the page here, the server's redirects aside. Nothing the page's scripts
    // do, and no click in an inner frame, counts.
    bool userInitiated = false;
    // Then: the address that link or form named.
    std::string followed;
};

class WebView {
  public:
    using LocationListener = std::function<void(const WebLocation&)>;
    virtual ~WebView() = default;

    virtual void setViewport(const Rect& stageRect) = 0;
    virtual Rect viewport() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool shown() const = 0;
    virtual void load(const std::string& address) = 0;
    virtual void loadBlank() = 0;
    // A page made here: a short text shown as it is (no markup).
    virtual void loadLocalPage(const std::string& text) = 0;
    // The current location ("" before the first load).
    virtual std::string location() const = 0;
    // Replaces the listener (nullptr: none).
    virtual void onLocationChange(LocationListener listener) = 0;
    // A load of the page that could not be made (no connection, no such host, a refused
    // certificate): reported between frames with the address that failed, as location changes
    // are, and the listener chooses what the view shows then (without a listener, the browser
    // engine's own error text). Replaces the listener (nullptr: none).
    using FailureListener = std::function<void(const std::string& address)>;
    virtual void onLoadFailed(FailureListener listener) = 0;
};

class WebViews {
  public:
    virtual ~WebViews() = default;
    virtual std::unique_ptr<WebView> create() = 0;
    // Once a tick: lets the views do their work and delivers their reports; never waits.
    virtual void pump() = 0;
};

// The HTML of a local page showing `text`, escaped.
std::string localPageHtml(const std::string& text);

}  // namespace wh
