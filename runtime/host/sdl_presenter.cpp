/*
 * Puts the composed frame into the SDL window, either as a texture drawn by an SDL renderer or as
 * pixels painted by the CPU into the window's surface. A child process first finds out whether a
 * GPU renderer works, and createPresenter uses that answer and the caller's choice to pick one of
 * the two ways. Both presenters receive the frame with the rectangle that changed, remember what
 * they last showed, and skip or narrow their work by it until invalidate drops that memory.
 * Reading the window back draws the frame afresh and copies the result out, so it needs an image
 * of the window's exact pixel size.
 */
#include "runtime/host/sdl_presenter.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include "runtime/host/window_picture.h"

namespace wh {

namespace {

constexpr Uint32 kOpaque = 0xFF000000u;
constexpr int kProbeTimeoutMs = 5000;

// The alpha mask is left out of the comparison, so 32-bit surfaces with and without alpha both
// pass and can be painted directly. A 24-bit surface fails on its pixel size, a BGR one on its
// masks.
bool sameColourLayout(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
           f->Bmask == 0x000000FFu;
}

// A window has no meaningful alpha, so what is read back may carry any value there. Only the top
// byte changes: 0x00123456 becomes 0xFF123456.
void forceOpaque(BitmapData& image) {
    uint32_t* p = image.pixels();
    const size_t n = static_cast<size_t>(image.width()) * image.height();
    for (size_t i = 0; i < n; ++i) p[i] |= kOpaque;
}

// Both read methods write w by h pixels straight into the image's memory, so a smaller image would
// be overrun. `error` is touched only on a mismatch.
bool checkCaptureSize(const BitmapData& into, int w, int h, std::string& error) {
    if (into.width() == w && into.height() == h) return true;
    error = "window capture: the image is " + std::to_string(into.width()) + "x" +
            std::to_string(into.height()) + ", the window " + std::to_string(w) + "x" +
            std::to_string(h);
    return false;
}

// The frame through an SDL renderer: a streaming texture of the frame's size, copied into the
// window's letterbox picture. A whole multiple repeats each frame pixel; any other enlargement
// repeats them up to the next whole multiple in a texture of its own and shrinks that to the
// picture, so edges stay sharp; a picture smaller than the frame is filtered linearly.
class RendererPresenter : public Presenter {
  public:
    // Takes ownership of the renderer and the texture; the destructor frees both.
    RendererPresenter(SDL_Renderer* renderer, SDL_Texture* texture, FrameSize frame)
        : renderer_(renderer), texture_(texture), frame_(frame) {}
    // Textures go before the renderer, because destroying a renderer also frees the textures made
    // with it.
    ~RendererPresenter() override {
        if (enlarged_) SDL_DestroyTexture(enlarged_);
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
    }

    std::string name() const override {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        return std::string("renderer ") + (info.name ? info.name : "?");
    }

    // The texture keeps earlier pixels, so uploading the changed rectangle is enough to bring it
    // up to date. With nothing changed and the output size as before, the window is left alone.
    void present(const BitmapData& frame, PixelRect changed) override {
        const FrameSize out = outputSize();
        if (changed.width <= 0 && out == shownAt_) return;
        shownAt_ = out;
        if (changed.width > 0) {
            const SDL_Rect r{changed.x, changed.y, changed.width, changed.height};
            // The source pointer counts 32-bit pixels while the stride counts bytes. For a change
            // at (10, 20) in a frame 480 wide, it starts 20 * 480 + 10 = 9610 pixels in.
            SDL_UpdateTexture(texture_, &r,
                              frame.pixels() + static_cast<size_t>(r.y) * frame.width() + r.x,
                              frame.stride());
        }
        // The whole window is drawn even for a small change, since SDL does not keep the back
        // buffer's contents after a present.
        draw();
        SDL_RenderPresent(renderer_);
    }

    // Zero by zero differs from the output size of a real window, so the next present draws even
    // when no pixel changed.
    void invalidate() override { shownAt_ = {0, 0}; }

    void resizeFrame(FrameSize frame) override {
        if (frame == frame_) return;
        // The new texture is made before the old one is released, so on failure texture_ and
        // frame_ still match each other.
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              frame.width, frame.height);
        if (!texture) return;  // the old one stays: the picture keeps its last frame
        SDL_DestroyTexture(texture_);
        texture_ = texture;
        frame_ = frame;
        // The enlarged texture was sized from the old frame. enlargedTexture compares only the
        // multiple, so it would keep using the wrong size if this one stayed.
        if (enlarged_) SDL_DestroyTexture(enlarged_);
        enlarged_ = nullptr;
        enlargedBy_ = 0;
        invalidate();
    }

    bool read(const BitmapData& frame, BitmapData& into, std::string& error) override {
        const FrameSize out = outputSize();
        if (!checkCaptureSize(into, out.width, out.height, error)) return false;
        // The whole frame is uploaded and drawn again without being presented, because pixels can
        // be read reliably only before SDL_RenderPresent.
        SDL_UpdateTexture(texture_, nullptr, frame.pixels(), frame.stride());
        draw();
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, into.pixels(),
                                 into.stride()) != 0) {
            error = std::string("window capture: ") + SDL_GetError();
            return false;
        }
        forceOpaque(into);
        return true;
    }

  private:
    // Asked anew each time, so a resized window is noticed without being told.
    FrameSize outputSize() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {w, h};
    }
    void draw() {
        // Clearing to black is what paints the bars around the picture.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const PixelRect p = Letterbox(frame_, outputSize()).picture();
        const SDL_Rect dst{p.x, p.y, p.width, p.height};
        // Rounds the enlargement up. For a frame 480 by 320, a picture 960 by 640 gives 2 and is
        // exact; 1200 by 800 gives (1200 + 479) / 480 = 3, so the frame is repeated to 1440 by 960
        // and then shrunk; 300 by 200 gives 1, not exact, and is filtered linearly.
        const int whole = (p.width + frame_.width - 1) / frame_.width;
        const bool exact = p.width == frame_.width * whole && p.height == frame_.height * whole;
        SDL_SetTextureScaleMode(texture_,
                                whole > 1 || exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Without a target texture the frame is copied straight to the picture with nearest
        // sampling, so it still shows.
        SDL_Texture* enlarged = exact || whole < 2 ? nullptr : enlargedTexture(whole);
        if (!enlarged) {
            SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
            return;
        }
        SDL_SetRenderTarget(renderer_, enlarged);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        // The target must be the window again before the last copy, or the enlarged texture would
        // be drawn into itself.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, enlarged, nullptr, &dst);
    }
    // A target texture of `whole` times the frame, or nullptr where the renderer has none.
    SDL_Texture* enlargedTexture(int whole) {
        // The stored multiple counts only together with a texture; after a failed creation the
        // next call tries again.
        if (enlarged_ && enlargedBy_ == whole) return enlarged_;
        if (enlarged_) SDL_DestroyTexture(enlarged_);
        enlarged_ = nullptr;
        enlargedBy_ = whole;
        if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
        enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      frame_.width * whole, frame_.height * whole);
        // The sharp repeat comes from the frame texture's nearest mode; this linear mode serves
        // the shrinking step after it.
        if (enlarged_) SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
        return enlarged_;
    }

    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    SDL_Texture* enlarged_ = nullptr;  // the frame repeated to a whole multiple, while needed
    int enlargedBy_ = 0;
    FrameSize frame_;
    FrameSize shownAt_{0, 0};
};

// The frame painted by the CPU into the window's own surface.
class SurfacePresenter : public Presenter {
  public:
    // The window is borrowed and must outlive the presenter.
    explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
    ~SurfacePresenter() override {
        if (staging_) SDL_FreeSurface(staging_);
    }

    std::string name() const override { return "surface"; }

    void present(const BitmapData& frame, PixelRect changed) override {
        // SDL replaces the window surface when the window is resized, so it is fetched on each
        // call and not kept for drawing.
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s) return;
        const Letterbox box({frame.width(), frame.height()}, {s->w, s->h});
        // A new surface or a moved picture leaves no earlier pixels to build on, so everything is
        // painted, bars included. Otherwise only the window area of the changed rectangle is.
        const bool whole = s != shownOn_ || !(box == shownAs_);
        const PixelRect area = whole ? PixelRect{0, 0, s->w, s->h} : windowAreaOf(box, changed);
        if (area.width <= 0) return;
        if (!paint(frame, box, area, s)) return;
        // Recorded only after painting succeeded, so a failed first paint is tried whole again.
        shownOn_ = s;
        shownAs_ = box;
        if (whole) {
            SDL_UpdateWindowSurface(window_);
        } else {
            const SDL_Rect r{area.x, area.y, area.width, area.height};
            SDL_UpdateWindowSurfaceRects(window_, &r, 1);
        }
    }

    // The surface fetched in present is never null there, so this forces a whole repaint.
    void invalidate() override { shownOn_ = nullptr; }

    bool read(const BitmapData& frame, BitmapData& into, std::string& error) override {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s) {
            error = std::string("window capture: ") + SDL_GetError();
            return false;
        }
        if (!checkCaptureSize(into, s->w, s->h, error)) return false;
        const Letterbox box({frame.width(), frame.height()}, {s->w, s->h});
        // Paints the window's surface but does not update the window, so a capture by itself shows
        // nothing new on screen.
        if (!paint(frame, box, {0, 0, s->w, s->h}, s)) {
            error = std::string("window capture: ") + SDL_GetError();
            return false;
        }
        if (SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch,
                              SDL_PIXELFORMAT_ARGB8888, into.pixels(), into.stride()) != 0) {
            error = std::string("window capture: ") + SDL_GetError();
            return false;
        }
        forceOpaque(into);
        return true;
    }

  private:
    bool paint(const BitmapData& frame, const Letterbox& box, PixelRect area, SDL_Surface* s) {
        if (sameColourLayout(s->format)) {
            painter_.paint(frame, box, area, {static_cast<uint32_t*>(s->pixels), s->pitch});
            return true;
        }
        // Another layout (a 16-bit or a BGR display): paint in ours, then let SDL convert.
        if (!staging_ || staging_->w != s->w || staging_->h != s->h) {
            // The staging surface has the window's size, so one rectangle serves for painting,
            // source and destination alike.
            if (staging_) SDL_FreeSurface(staging_);
            staging_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!staging_) return false;
            // A surface with alpha blends by default; the blit has to replace the window's pixels,
            // not mix with them.
            SDL_SetSurfaceBlendMode(staging_, SDL_BLENDMODE_NONE);
        }
        painter_.paint(frame, box, area,
                       {static_cast<uint32_t*>(staging_->pixels), staging_->pitch});
        SDL_Rect r{area.x, area.y, area.width, area.height};
        return SDL_BlitSurface(staging_, &r, s, &r) == 0;
    }

    SDL_Window* window_;
    WindowPainter painter_;
    SDL_Surface* staging_ = nullptr;
    SDL_Surface* shownOn_ = nullptr;  // the surface and picture last painted whole
    Letterbox shownAs_;
};

// Takes over the renderer at once: on failure it is destroyed here, after the error text has been
// read so that cleanup cannot change it.
std::unique_ptr<Presenter> rendererPresenter(SDL_Renderer* renderer, FrameSize frame,
                                             std::string& error) {
    SDL_Texture* texture = SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    if (!texture) {
        error = std::string("SDL could not create the frame texture: ") + SDL_GetError();
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return std::make_unique<RendererPresenter>(renderer, texture, frame);
}

// Whether the renderer draws on a GPU. OpenGL renderers are asked what rasterises behind them:
// without a GPU, Mesa answers with a CPU rasteriser that SDL still calls accelerated.
bool drawsOnGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED))
        return false;
    const std::string_view driver = info.name ? info.name : "";
    // The prefix covers "opengl" and "opengles2" alike. Other accelerated drivers are taken at
    // their word.
    if (driver.substr(0, 6) != "opengl") return true;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Works because creating an OpenGL renderer has made its context current. Looking the function
    // up through SDL avoids linking to OpenGL.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    // A renderer that gives no text counts as a GPU.
    return !text || !isSoftwareRasteriser(reinterpret_cast<const char*>(text));
}

}  // namespace

// A case-sensitive search anywhere in the text: "llvmpipe (LLVM, 256 bits)" matches, an empty text
// does not.
bool isSoftwareRasteriser(std::string_view glRenderer) {
    static constexpr std::array<std::string_view, 5> kNames = {"llvmpipe", "softpipe", "swrast",
                                                               "Software Rasterizer", "lavapipe"};
    for (std::string_view n : kNames)
        if (glRenderer.find(n) != std::string_view::npos) return true;
    return false;
}

bool gpuRendererAvailable() {
    // The child starts as a copy of this process, so SdlHost::create asks before its own SDL_Init;
    // otherwise the child would inherit a live video connection.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // Only this process ever loads what it takes to answer; it leaves without cleaning up.
        bool gpu = false;
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
            SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
            gpu = r && drawsOnGpu(r);
        }
        ::_exit(gpu ? 0 : 1);
    }
    // A driver that hangs while it is asked counts as no GPU.
    int status = 0;
    // Polls every 10 ms, up to 500 times, so the caller may be held for about five seconds.
    for (int waited = 0; waited < kProbeTimeoutMs; waited += 10) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        // A driver that crashes ends the child by a signal, which WIFEXITED rejects, so that too
        // means no GPU.
        if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0) return false;
        SDL_Delay(10);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    // The blocking wait has collected the killed child, so no zombie process remains.
    return false;
}

std::unique_ptr<Presenter> createPresenter(SDL_Window* window, FrameSize frame, Presentation choice,
                                           bool gpuAvailable, std::string& error) {
    if (choice == Presentation::Renderer || (choice == Presentation::Automatic && gpuAvailable)) {
        // Automatic insists on acceleration, as the CPU painter is its fallback; an explicit
        // Renderer choice accepts a software renderer too.
        const Uint32 flags = choice == Presentation::Automatic ? SDL_RENDERER_ACCELERATED : 0;
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags))
            return rendererPresenter(r, frame, error);
        // Under Automatic a failure here falls through to the window surface.
        if (choice == Presentation::Renderer) {
            error =
                std::string("SDL could not create a renderer for the window: ") + SDL_GetError();
            return nullptr;
        }
    }
    // The window's surface must be plain memory shown by the video driver, not a texture of
    // yet another renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL reads the hint when it first creates the window's surface, so it has to be set before
    // this call.
    if (SDL_GetWindowSurface(window)) return std::make_unique<SurfacePresenter>(window);
    // Saved now because the attempt below may overwrite SDL's error text.
    const std::string why = SDL_GetError();
    if (choice == Presentation::Automatic) {
        // Some video drivers offer no window surface: any renderer will do.
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0))
            return rendererPresenter(r, frame, error);
    }
    error = "SDL could not draw into the window: " + why;
    return nullptr;
}

}  // namespace wh
