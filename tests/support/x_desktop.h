#pragma once
// The X server seen from outside the game, for programs the tests run under xvfb-run: the
// window's pixels as the server shows them, and mouse and keyboard input typed on the server
// (XTest), which reaches the game the way a player's does.

// Include it after the game's headers: Xlib defines macros (None, True, Status, ...).

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <memory>
#include <string>
#include <utility>

#include "runtime/display/bitmap_data.h"

namespace wh::test {

class XDesktop {
  public:
    XDesktop() : display_(XOpenDisplay(nullptr)) {}
    ~XDesktop() {
        if (display_) XCloseDisplay(display_);
    }
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    bool open() const { return display_ != nullptr; }

    // The pixels the server shows in the window (opaque ARGB), or nullptr with `error` set.
    std::unique_ptr<BitmapData> capture(SDL_Window* window, std::string& error) {
        const Window w = xWindow(window);
        if (!w) {
            error = "the window is not an X11 window";
            return nullptr;
        }
        XWindowAttributes a{};
        XGetWindowAttributes(display_, w, &a);
        XImage* image = XGetImage(display_, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!image) {
            error = "XGetImage failed";
            return nullptr;
        }
        auto out = std::make_unique<BitmapData>(a.width, a.height, false);
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                out->setPixel32(x, y,
                                0xFF000000u | (channel(p, image->red_mask) << 16) |
                                    (channel(p, image->green_mask) << 8) |
                                    channel(p, image->blue_mask));
            }
        }
        XDestroyImage(image);
        return out;
    }

    // The window's title as the server has it.
    std::string title(SDL_Window* window) {
        char* name = nullptr;
        if (!XFetchName(display_, xWindow(window), &name) || !name) return {};
        std::string out = name;
        XFree(name);
        return out;
    }

    // The size of the first icon image the window offers (_NET_WM_ICON), 0 by 0 without one.
    std::pair<long, long> iconSize(SDL_Window* window) {
        const Atom icon = XInternAtom(display_, "_NET_WM_ICON", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::pair<long, long> size{0, 0};
        if (XGetWindowProperty(display_, xWindow(window), icon, 0, 2, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            data && format == 32 && count == 2) {
            const auto* words = reinterpret_cast<const long*>(data);
            size = {words[0], words[1]};
        }
        if (data) XFree(data);
        return size;
    }

    // Moves the pointer to screen pixel (x, y) and clicks the left button there.
    void click(int x, int y) {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }
    void movePointer(int x, int y) {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XFlush(display_);
    }
    // Presses and releases `key` while `modifier` (0 for none) is held.
    void type(KeySym key, KeySym modifier = 0) {
        const KeyCode m = modifier ? XKeysymToKeycode(display_, modifier) : 0;
        const KeyCode k = XKeysymToKeycode(display_, key);
        if (m) XTestFakeKeyEvent(display_, m, True, CurrentTime);
        XTestFakeKeyEvent(display_, k, True, CurrentTime);
        XTestFakeKeyEvent(display_, k, False, CurrentTime);
        if (m) XTestFakeKeyEvent(display_, m, False, CurrentTime);
        XFlush(display_);
    }

  private:
    static Window xWindow(SDL_Window* window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
        return info.info.x11.window;
    }

    static uint32_t channel(unsigned long pixel, unsigned long mask) {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const unsigned long bits = mask >> shift;
        return static_cast<uint32_t>(((pixel & mask) >> shift) * 255 / bits);
    }

    Display* display_;
};

// Handles SDL events (through `pump`) until `done()` holds or `ms` milliseconds passed; returns
// whether it held.
template <typename Pump, typename Done>
bool waitFor(Pump pump, Done done, int ms = 3000) {
    for (int waited = 0; waited < ms; waited += 5) {
        pump();
        if (done()) return true;
        SDL_Delay(5);
    }
    pump();
    return done();
}

}  // namespace wh::test
