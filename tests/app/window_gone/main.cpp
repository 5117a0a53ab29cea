// Destroys the game's window from outside, as another program on the desktop can: waits for a
// top-level window named "Woolhaven" on the X server, lets the game run a moment, prints the
// window's size as the server has it ("<width>x<height>"), then destroys that window. Exits 0
// once it is destroyed, 1 when no such window came.
//
//   window_gone <seconds-to-wait-first>

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A window listed by XQueryTree may be gone before it is asked its name (the game makes and drops
// windows while it starts); Xlib's own handler would end this program on that BadWindow.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

Window findGame(Display* d) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(d, children[i], &name) && name) {
            if (std::strcmp(name, "Woolhaven") == 0) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    Display* d = XOpenDisplay(nullptr);
    if (!d || argc != 2) return 1;
    XSetErrorHandler(ignoreError);
    Window game = 0;
    for (int i = 0; i < 400 && !game; ++i) {
        game = findGame(d);
        if (!game) usleep(25000);
    }
    if (!game) return 1;
    usleep(static_cast<useconds_t>(std::atof(argv[1]) * 1e6));
    XWindowAttributes a{};
    XGetWindowAttributes(d, game, &a);
    std::printf("%dx%d\n", a.width, a.height);
    std::fflush(stdout);
    XDestroyWindow(d, game);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
