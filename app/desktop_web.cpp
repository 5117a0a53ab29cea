/*
 * Builds the web layer over the game window and takes it down again. The views come first, then
 * the listener that keeps them in place, then the panels, which are built on the views and the
 * HTTP client. Destruction runs in the order listener, panels, views.
 */
#include "app/desktop_web.h"

#include "runtime/host/sdl_host.h"

namespace wh {

std::unique_ptr<DesktopWeb> DesktopWeb::create(SdlHost& host,
                                               const std::filesystem::path& ressourcesRoot) {
    Runtime& runtime = host.runtime();
    std::string error;
    std::unique_ptr<DesktopWeb> web(new DesktopWeb());
    web->views_ = WebKitViews::create(host.window(), host.core().frameSize(), error);
    if (!web->views_) {
        runtime.trace.line("web panels and the advert banner are off: " + error);
        return nullptr;
    }
    // The views follow the window's scale, bars and moves.
    WebKitViews* views = web->views_.get();
    // Places the views for the window as it is now; the listener covers later changes.
    views->setGeometry(host.windowView().geometry());
    host.windowView().setGeometryListener(
        [views](const WindowGeometry& g) { views->setGeometry(g); });
    web->window_ = &host.windowView();
    WebSettings settings = loadWebSettings(ressourcesRoot / "shell" / kWebSettingsFile,
                                           processEnvironment(), runtime.trace);
    web->panels_ = std::make_unique<WebPanels>(std::move(settings), *web->views_, web->http_,
                                               runtime.lifecycle, runtime.trace);
    return web;
}

DesktopWeb::~DesktopWeb() {
    // The listener holds a raw pointer to the views, so it is removed before they go. The host's
    // window must still exist here; window_ is null when create() gave up early.
    if (window_) window_->setGeometryListener({});
    panels_.reset();  // its views first, then the factory
    views_.reset();
}

}  // namespace wh
