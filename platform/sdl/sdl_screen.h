#pragma once

#include <SDL.h>

#include "platform/sdl/gpu_drawing.h"

namespace pinewood {

/// A resizable window, or the full screen, with the stage stretched over it. It is drawn by the GPU where
/// SDL's renderer has one, and else by the compositor on the window's own surface; either draws again only
/// the parts that change. Changes too small to be seen are left for later.
class SdlScreen : public Screen {
public:
    /// Throws std::runtime_error if there is no display.
    SdlScreen(const char* title, bool fullscreen);

    void setFont(Bytes font) override { drawing_->setFont(font); }
    void show(const DrawList& list) override;

    /// The window has lost its picture.
    void invalidate() { stale_ = true; }
    /// Whether the window must be drawn again whole, as it is at the next `show`.
    bool isStale() const { return stale_; }
    bool isMinimised() const { return (SDL_GetWindowFlags(window()) & SDL_WINDOW_MINIMIZED) != 0; }
    /// Seconds between two pictures of the display.
    double pictureInterval() const;
    /// Whether the last `show` was given another list than the one before, of what can be seen, even if it
    /// drew nothing yet.
    bool moved() const { return moved_; }
    /// From the window's coordinates to the stage's.
    Point toStage(int x, int y) const;
    SDL_Window* window() const { return window_.get(); }

    /// What draws the window.
    const WindowDrawing& drawing() const { return *drawing_; }

private:
    void restart();

    Handle<SDL_Window, SDL_DestroyWindow> window_;
    /// Null where the window's own surface is drawn on.
    Handle<SDL_Renderer, SDL_DestroyRenderer> renderer_;
    std::unique_ptr<WindowDrawing> drawing_;
    DrawList given_;
    DrawList steadied_;
    bool stale_ = true;
    bool moved_ = false;
};

}  // namespace pinewood
