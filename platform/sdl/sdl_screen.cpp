#include "platform/sdl/sdl_screen.h"

#include <stdexcept>

namespace pinewood {
namespace {

constexpr int kWidth = static_cast<int>(kStageWidth);
constexpr int kHeight = static_cast<int>(kStageHeight);
constexpr int kUsualRefreshRate = 60;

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

    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Where no window manager makes it fill the screen, a full-screen window is made as big as the screen.
    SDL_DisplayMode screen{};
    const bool whole = fullscreen && SDL_GetDesktopDisplayMode(0, &screen) == 0;
    const int width = whole ? screen.w : kWidth;
    const int height = whole ? screen.h : kHeight;
    window_.reset(
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (window_) renderer_.reset(SDL_CreateRenderer(window(), -1, 0));
    if (!renderer_) fail();
    SDL_SetWindowMinimumSize(window(), kWidth / 4, kHeight / 4);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    if ((info.flags & SDL_RENDERER_ACCELERATED) != 0) SDL_RenderSetVSync(renderer_.get(), 1);
}

/// The canvas has the window's pixels, up to as many as the drawings have.
void SdlScreen::fitCanvas() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    width = std::clamp(width, 1, kWidth * Picture::kPixelsPerUnit);
    height = std::clamp(height, 1, kHeight * Picture::kPixelsPerUnit);
    if (texture_ && width == compositor_.canvas().width() && height == compositor_.canvas().height()) return;
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     width, height));
    compositor_.resize(width, height);
}

void SdlScreen::show(const DrawList& list) {
    if (stale_) texture_.reset();
    fitCanvas();
    stale_ = false;
    const auto changed = compositor_.compose(list);
    moved_ = changed.has_value();
    if (!changed) return;

    const Image& canvas = compositor_.canvas();
    const SDL_Rect rows{0, changed->y1, canvas.width(), changed->y2 - changed->y1};
    SDL_UpdateTexture(texture_.get(), &rows,
                      static_cast<const char*>(canvas.pixels()) + std::ptrdiff_t{rows.y} * canvas.stride(),
                      canvas.stride());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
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
