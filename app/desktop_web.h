#pragma once
// The web layer of a desktop run: WebKitGTK views over the game window, HTTP on libcurl, and
// the settings from the shell package, the player's settings file and WOOLHAVEN_SETTINGS. The
// web engine is loaded from its module (runtime/net/webkit_engine.h) only when a web panel or
// the banner is first shown; a game that shows none never loads it.

#include <filesystem>
#include <memory>

#include "runtime/net/curl_http.h"
#include "runtime/net/deferred_web_views.h"
#include "runtime/net/webkit_engine.h"
#include "shell/web_panels.h"

namespace wh {

class SdlHost;

class DesktopWeb {
  public:
    // nullptr, with the reason on the trace, when web views cannot be shown over the host's
    // window (not an X11 window): the game then runs without web panels and banner. `engine`
    // is the web engine's module.
    static std::unique_ptr<DesktopWeb> create(SdlHost& host,
                                              const std::filesystem::path& ressourcesRoot,
                                              const std::filesystem::path& engine);
    ~DesktopWeb();

    WebPanels& layer() { return *panels_; }
    // The engine once it has started, else nullptr.
    WebKitEngine* engine() const { return engine_; }

  private:
    DesktopWeb() = default;
    CurlHttp http_;
    WindowView* window_ = nullptr;  // the host's, reporting to the views
    WebKitEngine* engine_ = nullptr;
    std::unique_ptr<DeferredWebViews> views_;
    std::unique_ptr<WebPanels> panels_;
};

}  // namespace wh
