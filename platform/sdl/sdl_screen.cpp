#include "platform/sdl/sdl_screen.h"

#include <stdexcept>

#include "platform/drawing/steady.h"

namespace pinewood {
namespace {

constexpr int kWidth = static_cast<int>(kStageWidth);
constexpr int kHeight = static_cast<int>(kStageHeight);
constexpr int kUsualRefreshRate = 60;
/// A part that has moved less than this many pixels waits for a later picture.
constexpr float kSteadyPixels = 0.5F;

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
    window_.reset(
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, flags));
    if (!window_) fail();
    renderer_.reset(SDL_CreateRenderer(window(), -1, SDL_RENDERER_ACCELERATED));
    if (renderer_) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_.get(), &info);
        if ((info.flags & SDL_RENDERER_ACCELERATED) == 0) renderer_.reset();
    }
    if (renderer_) SDL_RenderSetVSync(renderer_.get(), 1);
    if (!renderer_ && !SDL_GetWindowSurface(window())) fail();
    SDL_SetWindowMinimumSize(window(), kWidth / 4, kHeight / 4);
}

/// The canvas has the window's pixels, up to as many as the drawings have; a larger window is stretched.
void SdlScreen::restart() {
    stale_ = false;
    given_.clear();
    steadied_.clear();
    int width = 0;
    int height = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    } else {
        surface_ = SDL_GetWindowSurface(window());
        if (!surface_) return;
        width = surface_->w;
        height = surface_->h;
    }
    const int canvasWidth = std::clamp(width, 1, kWidth * Picture::kPixelsPerUnit);
    const int canvasHeight = std::clamp(height, 1, kHeight * Picture::kPixelsPerUnit);
    if (renderer_) {
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                         canvasWidth, canvasHeight));
        return compositor_.resize(canvasWidth, canvasHeight);
    }
    windowPixels_.reset();
    const Uint32 format = surface_->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888)
        windowPixels_.emplace(surface_->pixels, width, height, surface_->pitch, kStageRect);
    if (windowPixels_ && canvasWidth == width && canvasHeight == height)
        return compositor_.resize(Image(surface_->pixels, width, height, surface_->pitch, kStageRect));
    compositor_.resize(canvasWidth, canvasHeight);
}

void SdlScreen::show(const DrawList& list) {
    if (stale_) restart();
    moved_ = list != given_;
    if (!moved_) return;
    given_ = list;
    DrawList steadied = list;
    keepSteady(steadied_, steadied, compositor_.canvas().toPixels(), kSteadyPixels);
    if (steadied == steadied_) return;
    present(compositor_.compose(steadied));
    steadied_ = std::move(steadied);
}

void SdlScreen::present(const std::vector<pixman_box32_t>& changes) {
    if (changes.empty()) return;
    if (renderer_) return presentTexture(changes);
    if (!surface_) return;
    const Image& canvas = compositor_.canvas();
    const bool direct = windowPixels_ && canvas.pixels() == windowPixels_->pixels();
    // What the stretching reads lies up to a pixel beyond the changes.
    const float across = static_cast<float>(surface_->w) / static_cast<float>(canvas.width());
    const float down = static_cast<float>(surface_->h) / static_cast<float>(canvas.height());
    const int margin = direct ? 0 : 1;
    std::vector<pixman_box32_t> boxes;
    std::vector<SDL_Rect> rects;
    for (const auto& [x1, y1, x2, y2] : changes) {
        const pixman_box32_t box{
            std::max(0, static_cast<int>(std::floor(static_cast<float>(x1) * across)) - margin),
            std::max(0, static_cast<int>(std::floor(static_cast<float>(y1) * down)) - margin),
            std::min(surface_->w, static_cast<int>(std::ceil(static_cast<float>(x2) * across)) + margin),
            std::min(surface_->h, static_cast<int>(std::ceil(static_cast<float>(y2) * down)) + margin)};
        boxes.push_back(box);
        rects.push_back({box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1});
    }
    if (windowPixels_ && !direct) {
        windowPixels_->clipTo(boxes);
        windowPixels_->draw(canvas, {});
    } else if (!direct) {
        const Surface view(SDL_CreateRGBSurfaceWithFormatFrom(
            canvas.pixels(), canvas.width(), canvas.height(), 32, canvas.stride(), SDL_PIXELFORMAT_RGB888));
        SDL_Rect whole{0, 0, surface_->w, surface_->h};
        if (view) SDL_BlitScaled(view.get(), nullptr, surface_, &whole);
    }
    SDL_UpdateWindowSurfaceRects(window(), rects.data(), static_cast<int>(rects.size()));
}

void SdlScreen::presentTexture(const std::vector<pixman_box32_t>& changes) {
    const Image& canvas = compositor_.canvas();
    int top = changes.front().y1;
    int bottom = changes.front().y2;
    for (const pixman_box32_t& box : changes) {
        top = std::min(top, box.y1);
        bottom = std::max(bottom, box.y2);
    }
    const SDL_Rect rows{0, top, canvas.width(), bottom - top};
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
