/*
 * Builds the web layer over the host's X11 window and takes it down again. create() gives the
 * deferred views a function that starts the engine, so engine_ is null until that function has
 * run. The panels work through the views, so they are made after them and destroyed before them.
 */
#include "app/desktop_web.h"

#include <SDL_syswm.h>

#include "runtime/host/sdl_host.h"

namespace wh {

namespace {

bool onX11(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which struct layout the caller was built with, so it must be
    // filled in before the query.
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

std::unique_ptr<DesktopWeb> DesktopWeb::create(SdlHost& host,
                                               const std::filesystem::path& ressourcesRoot,
                                               const std::filesystem::path& engine) {
    Runtime& runtime = host.runtime();
    if (!onX11(host.window())) {
        runtime.trace.line(
            "web panels and the advert banner are off: web views need the game "
            "window on X11");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<DesktopWeb> web(new DesktopWeb());
    DesktopWeb* self = web.get();
    SDL_Window* window = host.window();
    WindowView* view = &host.windowView();
    web->views_ = std::make_unique<DeferredWebViews>(
        [self, window, view, engine](std::string& error) -> std::unique_ptr<WebViews> {
            std::unique_ptr<WebKitEngine> started =
                loadWebKitEngine(engine, window, view->geometry(), error);
            // Borrowed only: ownership passes to the caller with the return, and a failed load
            // leaves this null.
            self->engine_ = started.get();
            return started;
        },
        runtime.trace);
    // The views follow the window's scale, bars and moves.
    view->setGeometryListener([self](const WindowGeometry& g) {
        // Changes that come before the engine starts can be dropped, since the engine is given the
        // window's current geometry when it is loaded.
        if (self->engine_) self->engine_->setGeometry(g);
    });
    web->window_ = view;
    WebSettings settings = loadWebSettings(ressourcesRoot / "shell" / kWebSettingsFile,
                                           processEnvironment(), runtime.trace);
    web->panels_ = std::make_unique<WebPanels>(std::move(settings), *web->views_, web->http_,
                                               runtime.lifecycle, runtime.trace);
    return web;
}

DesktopWeb::~DesktopWeb() {
    // The listener holds a raw pointer to this object, so it is cleared before anything is torn
    // down.
    if (window_) window_->setGeometryListener({});
    panels_.reset();  // its views first, then the engine
    views_.reset();
}

}  // namespace wh
