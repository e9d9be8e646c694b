#include "platform/sdl/sdl_screen.h"

#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/drawing/changes.h"
#include "platform/drawing/steady.h"
#include "platform/sdl/surface_drawing.h"

namespace pinewood {
namespace {

constexpr int kWidth = static_cast<int>(kStageWidth);
constexpr int kHeight = static_cast<int>(kStageHeight);
constexpr int kUsualRefreshRate = 60;
/// A part that has moved less than this many pixels waits for a later picture.
constexpr float kSteadyPixels = 0.5F;

/// A GL that the CPU runs costs more than the compositor, unless it is asked for by name.
bool isGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0)
        return false;
    if (SDL_getenv("SDL_RENDER_DRIVER") || !std::string_view(info.name).starts_with("opengl")) return true;
    constexpr unsigned kRendererName = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kRendererName)) : nullptr;
    if (!name) return true;
    const std::string_view gl(name);
    return gl.find("llvmpipe") == std::string_view::npos && gl.find("softpipe") == std::string_view::npos &&
           gl.find("Software") == std::string_view::npos;
}

#ifdef __EMSCRIPTEN__
// Whether the page has made the canvas keep what is drawn on it from one frame to the next.
EM_JS(int, canvasKeepsPicture, (), {
    const context = Module.canvas && Module.canvas.getContext('webgl');
    const attributes = context && context.getContextAttributes();
    return attributes && attributes.preserveDrawingBuffer ? 1 : 0;
});
#endif

/// Whether what is drawn on the window stays there until it is drawn over: a window's buffers are swapped.
bool outputKeepsPicture() {
#ifdef __EMSCRIPTEN__
    return canvasKeepsPicture() != 0;
#else
    return false;
#endif
}

[[noreturn]] void fail() {
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
}

}  // namespace

SdlScreen::SdlScreen(const char* title, bool fullscreen) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
#ifdef __LINUX__
    // Wayland cannot work without this directory, and its library would add a complaint of its own to ours.
    if (!SDL_getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail();
    // Left to itself without a display, SDL would let the game run unseen.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        throw std::runtime_error("cannot open a window: there is no display");
    }

    // The window's own surface is drawn on directly where there is no GPU; the system's, not a texture's.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Where no window manager makes it fill the screen, a full-screen window is made as big as the screen.
    SDL_DisplayMode screen{};
    const bool whole = fullscreen && SDL_GetDesktopDisplayMode(0, &screen) == 0;
    const int width = whole ? screen.w : kWidth;
    const int height = whole ? screen.h : kHeight;
    window_.reset(
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!window_) fail();
    renderer_.reset(SDL_CreateRenderer(window(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (renderer_ && isGpu(renderer_.get())) drawing_ = GpuDrawing::on(renderer_.get(), outputKeepsPicture());
    if (!drawing_) renderer_.reset();
    if (renderer_) SDL_RenderSetVSync(renderer_.get(), 1);
    if (!renderer_ && !SDL_GetWindowSurface(window())) fail();
    if (!drawing_) drawing_ = std::make_unique<SurfaceDrawing>(window());
    SDL_SetWindowMinimumSize(window(), kWidth / 4, kHeight / 4);
}

void SdlScreen::restart() {
    stale_ = false;
    given_.clear();
    steadied_.clear();
    drawing_->restart();
}

void SdlScreen::show(const DrawList& list) {
    if (stale_) restart();
    // What lies under a part that hides the whole stage, such as the level under the still picture of it
    // that a pause shows, may move without being seen.
    const Commands seen = visiblePart(list, kStageRect);
    moved_ = !std::equal(seen.begin(), seen.end(), given_.begin(), given_.end());
    if (!moved_) return;
    given_.assign(seen.begin(), seen.end());
    DrawList steadied = given_;
    keepSteady(steadied_, steadied, drawing_->toPixels(), kSteadyPixels);
    if (steadied == steadied_) return;
    drawing_->show(steadied);
    steadied_ = std::move(steadied);
}

double SdlScreen::pictureInterval() const {
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window()), &mode);
    return 1.0 / (mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRefreshRate);
}

Point SdlScreen::toStage(int x, int y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window(), &width, &height);
    const auto share = [](int part, int whole) {
        return static_cast<float>(part) / static_cast<float>(std::max(1, whole));
    };
    return {share(x, width) * kStageWidth, share(y, height) * kStageHeight};
}

}  // namespace pinewood
