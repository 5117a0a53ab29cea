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
    WebSettings settings = loadWebSettings(ressourcesRoot / "shell" / kWebSettingsFile,
                                           processEnvironment(), runtime.trace);
    web->panels_ = std::make_unique<WebPanels>(std::move(settings), *web->views_, web->http_,
                                               runtime.lifecycle, runtime.trace);
    return web;
}

DesktopWeb::~DesktopWeb() {
    panels_.reset();  // its views first, then the factory
    views_.reset();
}

}  // namespace wh
