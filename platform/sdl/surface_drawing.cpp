#include "platform/sdl/surface_drawing.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace pinewood {
namespace {

constexpr int kWidth = static_cast<int>(kStageWidth);
constexpr int kHeight = static_cast<int>(kStageHeight);

}  // namespace

/// The canvas has the window's pixels, up to as many as the drawings have; a larger window is stretched.
void SurfaceDrawing::restart() {
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) return;
#ifdef __EMSCRIPTEN__
    // The page's canvas has as many pixels as the screen it covers, where the window's surface has as many as
    // its points; its pixels are laid on the canvas one for one, and the page stretches the canvas.
    emscripten_set_canvas_element_size("#canvas", surface_->w, surface_->h);
#endif
    const int width = surface_->w;
    const int height = surface_->h;
    const int canvasWidth = std::clamp(width, 1, kWidth * Picture::kPixelsPerUnit);
    const int canvasHeight = std::clamp(height, 1, kHeight * Picture::kPixelsPerUnit);
    windowPixels_.reset();
    const Uint32 format = surface_->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888)
        windowPixels_.emplace(surface_->pixels, width, height, surface_->pitch, kStageRect);
    if (windowPixels_ && canvasWidth == width && canvasHeight == height)
        return compositor_.resize(Image(surface_->pixels, width, height, surface_->pitch, kStageRect));
    compositor_.resize(canvasWidth, canvasHeight);
}

void SurfaceDrawing::present(const std::vector<pixman_box32_t>& changes) {
    if (changes.empty() || !surface_) return;
    const Image& canvas = compositor_.canvas();
    const bool direct = windowPixels_ && canvas.pixels() == windowPixels_->pixels();
    // What the stretching reads lies up to a pixel beyond the changes.
    const float across = static_cast<float>(surface_->w) / static_cast<float>(canvas.width());
    const float down = static_cast<float>(surface_->h) / static_cast<float>(canvas.height());
    const int margin = direct ? 0 : 1;
    std::vector<pixman_box32_t> grown;
    grown.reserve(changes.size());
    for (const auto& [x1, y1, x2, y2] : changes) {
        grown.push_back({static_cast<int>(std::floor(static_cast<float>(x1) * across)) - margin,
                         static_cast<int>(std::floor(static_cast<float>(y1) * down)) - margin,
                         static_cast<int>(std::ceil(static_cast<float>(x2) * across)) + margin,
                         static_cast<int>(std::ceil(static_cast<float>(y2) * down)) + margin});
    }
    // Grown, neighbouring changes overlap, which would be stretched and sent twice.
    const std::vector<pixman_box32_t> boxes = merged(grown, surface_->w, surface_->h);
    std::vector<SDL_Rect> rects;
    rects.reserve(boxes.size());
    for (const auto& [x1, y1, x2, y2] : boxes) rects.push_back({x1, y1, x2 - x1, y2 - y1});
    if (windowPixels_ && !direct) {
        windowPixels_->clipTo(boxes);
        windowPixels_->draw(canvas, {});
    } else if (!direct) {
        const Surface view(SDL_CreateRGBSurfaceWithFormatFrom(
            canvas.pixels(), canvas.width(), canvas.height(), 32, canvas.stride(), SDL_PIXELFORMAT_RGB888));
        SDL_Rect whole{0, 0, surface_->w, surface_->h};
        if (view) SDL_BlitScaled(view.get(), nullptr, surface_, &whole);
    }
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace pinewood
