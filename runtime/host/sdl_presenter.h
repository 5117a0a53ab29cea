#pragma once
// Showing the composed frame in the SDL window, letterboxed with its edges kept sharp
// (window_fit.h, window_picture.h).
// Two paths, picked once at start-up: an SDL renderer where the machine draws with a GPU,
// otherwise the window's own surface, painted by the CPU (window_picture.h): a software OpenGL
// behind a renderer costs far more than painting the surface directly. Both redraw only what
// changed since the frame shown before.

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/bitmap_data.h"
#include "runtime/window/window_fit.h"

namespace wh {

enum class Presentation {
    Automatic,  // a renderer when one draws on a GPU, else the window surface
    Renderer,   // an SDL renderer, whatever draws behind it
    Surface,    // the window surface
};

class Presenter {
  public:
    virtual ~Presenter() = default;
    // "renderer <SDL driver name>" or "surface".
    virtual std::string name() const = 0;
    // Shows the frame in the whole window: black bars, the picture where the letterbox of the
    // frame in the window's current pixel size puts it. `changed` holds every frame pixel that
    // differs from the frame presented before (all of them when the window needs a whole new
    // picture); nothing is drawn when it is empty and the window kept its size.
    virtual void present(const BitmapData& frame, PixelRect changed) = 0;
    // The next present() draws the whole window again (its picture was lost or resized).
    virtual void invalidate() = 0;
    // Frames of another size follow (the game took a new screen).
    virtual void resizeFrame(FrameSize frame) { (void)frame; }
    // Reads the window's pixels, as presented, into `into`, which must have the window's pixel
    // size.
    virtual bool read(const BitmapData& frame, BitmapData& into, std::string& error) = 0;
};

// Whether an SDL renderer on this machine draws on a GPU. Asked in a child process, so the
// software OpenGL that may answer never stays in the game's memory. Call it before SDL_Init.
bool gpuRendererAvailable();

// Makes the presenter for `window` (frames of `frame` size) by `choice`; Automatic takes a
// renderer when `gpuAvailable`. On failure returns nullptr and sets `error`.
std::unique_ptr<Presenter> createPresenter(SDL_Window* window, FrameSize frame, Presentation choice,
                                           bool gpuAvailable, std::string& error);

// Whether an OpenGL renderer string names a rasteriser that runs on the CPU (Mesa's llvmpipe,
// softpipe and swrast, lavapipe behind zink).
bool isSoftwareRasteriser(std::string_view glRenderer);

}  // namespace wh
