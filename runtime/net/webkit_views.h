#pragma once
// Web views on WebKitGTK 4.1 for the desktop. Each view is a borderless GTK window made a child
// of the game's SDL window (X11), so it stays exactly over the game window at its viewport, in
// front of the game's drawing, and follows the window when it moves. It takes the keyboard only
// once the player clicks into it and gives it back to the game when the pointer leaves it or it
// is hidden or disposed, so it never takes the game's keys while it is not focused (the game
// window keeps its focus throughout). GLib's main context is pumped from pump(), once a tick on
// the game thread, without waiting: everything stays on the one thread. Pages share one
// ephemeral web context: cookies and site data live in memory only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/net/web_view.h"
#include "runtime/window/stage_geometry.h"
#include "runtime/window/window_view.h"

struct SDL_Window;

namespace wh {

class WebKitViews : public WebViews {
  public:
    // Needs an X11 game window and a display GTK can open. On failure returns nullptr and sets
    // `error`. `frame` is the device frame the window shows, at first as it is (setGeometry
    // follows a scaled window).
    static std::unique_ptr<WebKitViews> create(SDL_Window* gameWindow, FrameSize frame,
                                               std::string& error);
    ~WebKitViews() override;

    std::unique_ptr<WebView> create() override;
    void pump() override;

    // The window shows the frame at another scale or place (window_view.h): shown views are
    // placed again at the next pump.
    void setGeometry(const WindowGeometry& geometry) { geometry_ = geometry; }

    // For tests: the X11 window of a view made here (0 for any other) and of the game.
    static unsigned long nativeWindowOf(const WebView& view);
    unsigned long gameWindowId() const { return gameWindow_; }

  private:
    class View;
    WebKitViews() = default;
    void queueReport(int id, WebLocation location);
    void queueFailure(int id, std::string address);

    unsigned long gameWindow_ = 0;
    void* xdisplay_ = nullptr;  // GDK's X11 display
    void* context_ = nullptr;   // WebKitWebContext*
    WindowGeometry geometry_;
    int nextId_ = 1;
    std::map<int, View*> views_;
    std::vector<std::pair<int, WebLocation>> reports_;
    std::vector<std::pair<int, std::string>> failures_;
    friend class View;
};

}  // namespace wh
