// The entry point of the web engine's module (webkit_engine.h): the WebKit views, made when the
// game first shows a web page.

#include "runtime/net/webkit_engine.h"
#include "runtime/net/webkit_views.h"

namespace wh {

namespace {

class Engine : public WebKitEngine {
  public:
    explicit Engine(std::unique_ptr<WebKitViews> views) : views_(std::move(views)) {}
    std::unique_ptr<WebView> create() override { return views_->create(); }
    void pump() override { views_->pump(); }
    void setGeometry(const WindowGeometry& geometry) override { views_->setGeometry(geometry); }

  private:
    std::unique_ptr<WebKitViews> views_;
};

}  // namespace

}  // namespace wh

extern "C" __attribute__((visibility("default"))) wh::WebKitEngine* wh_open_webkit_engine(
    SDL_Window* window, const wh::WindowGeometry& geometry, std::string& error) {
    auto views = wh::WebKitViews::create(window, geometry.box.frame(), error);
    if (!views) return nullptr;
    views->setGeometry(geometry);
    return new wh::Engine(std::move(views));
}
