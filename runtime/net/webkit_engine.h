#pragma once
// The desktop's web engine, WebKitGTK, lives in a module of its own (woolhaven-webkit.so) that
// the game loads only when it first shows a web page: until then none of WebKit, GTK or
// JavaScriptCore is in the game's memory, and no engine thread or helper process runs.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/net/web_view.h"
#include "runtime/window/window_view.h"

namespace wh {

// The WebKit views over the game window (webkit_views.h), as the module hands them out.
class WebKitEngine : public WebViews {
  public:
    // The window shows the frame at another scale or place: shown views follow it.
    virtual void setGeometry(const WindowGeometry& geometry) = 0;
};

// The module's one entry point: the engine over `window`, drawn as `geometry` says, or nullptr
// with `error` set.
using OpenWebKitEngine = WebKitEngine* (*)(SDL_Window* window, const WindowGeometry& geometry,
                                           std::string& error);
inline constexpr const char* kWebKitEntry = "wh_open_webkit_engine";

// Loads the module from `module` (once; it stays loaded) and opens the engine. On failure
// returns nullptr and sets `error`.
std::unique_ptr<WebKitEngine> loadWebKitEngine(const std::filesystem::path& module,
                                               SDL_Window* window, const WindowGeometry& geometry,
                                               std::string& error);

}  // namespace wh
