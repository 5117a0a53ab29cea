/*
 * Finds the X11 display and window id behind an SDL window and uses them for two things: looking
 * up fullscreen support in the root window's list of supported features, and noting the loss of
 * the watched window. An X error and a destroy event both end in the same file-wide flag, which
 * lost() reads, because an Xlib error handler is a plain function with no object to reach.
 */
#include "runtime/host/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>

namespace wh {

namespace {

bool x11Of(SDL_Window* window, Display*& display, Window& xid) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query, to know which struct layout the
    // caller was built with.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xid = info.info.x11.window;
    return true;
}

// The window the game watches, and whether an X error named it; one game window at a time.
std::atomic<unsigned long> watched{0};
std::atomic<bool> lostWindow{false};
int (*previousHandler)(Display*, XErrorEvent*) = nullptr;

int onXError(Display* display, XErrorEvent* error) {
    const unsigned long w = watched.load();
    // Errors about other resources, or of other kinds, still go to the handler that was installed
    // before.
    if (w != 0 && error->resourceid == w &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        lostWindow = true;
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

bool windowManagerDoesFullscreen(SDL_Window* window) {
    Display* display = nullptr;
    Window xid = 0;
    if (!x11Of(window, display, xid)) return true;
    // True means look up without creating: a zero atom shows that nobody on this server has ever
    // named the property.
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (supported == 0 || fullscreen == 0) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands over format 32 items as C longs, even where those are 64 bits wide, so they
        // can be read as Atom.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullscreen;
    }
    if (data) XFree(data);
    return found;
}

X11WindowWatch::X11WindowWatch(SDL_Window* window) {
    Display* display = nullptr;
    Window xid = 0;
    if (!x11Of(window, display, xid)) return;
    window_ = xid;
    watched = xid;
    lostWindow = false;
    // SDL sets its own handler at each start of its video; ours goes in front of it.
    auto* previous = XSetErrorHandler(onXError);
    // A second watch may get onXError itself back; storing that would make the handler call itself
    // without end.
    if (previous != onXError) previousHandler = previous;
}

void X11WindowWatch::heard(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || window_ == 0) return;
    const XEvent& e = message.msg.x11.event;
    if (e.type == DestroyNotify && e.xdestroywindow.window == window_) lostWindow = true;
}

bool X11WindowWatch::lost() const {
    return window_ != 0 && lostWindow;
}

}  // namespace wh
