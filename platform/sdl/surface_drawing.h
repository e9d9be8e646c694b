#pragma once

#include <SDL.h>

#include "platform/drawing/compositor.h"
#include "platform/sdl/window_drawing.h"

namespace pinewood {

/// The compositor on the window's own surface. A window up to as large as the drawings' pixels is drawn on
/// directly; a larger one is drawn on a canvas that is stretched to it. Only what changes is sent.
class SurfaceDrawing : public WindowDrawing {
public:
    explicit SurfaceDrawing(SDL_Window* window) : window_(window) {}

    void setFont(Bytes font) override { compositor_.setFont(font); }
    void restart() override;
    Transform toPixels() const override { return compositor_.canvas().toPixels(); }
    void show(const DrawList& list) override { present(compositor_.compose(list)); }

private:
    void present(const std::vector<pixman_box32_t>& changes);

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    /// The window's surface, where the canvas can be drawn on it.
    std::optional<Image> windowPixels_;
    Compositor compositor_;
};

}  // namespace pinewood
