#pragma once

#include <SDL.h>

#include "platform/drawing/compositor.h"

namespace pinewood {

/// A resizable window, or the full screen, with the stage stretched over it. Changes too small to be seen are
/// left for later, and only the parts of the window that change are drawn again.
class SdlScreen : public Screen {
public:
    /// Throws std::runtime_error if there is no display.
    SdlScreen(const char* title, bool fullscreen);

    void setFont(Bytes font) override { compositor_.setFont(font); }
    void show(const DrawList& list) override;

    /// The window has lost its picture.
    void invalidate() { stale_ = true; }
    bool isMinimised() const { return (SDL_GetWindowFlags(window()) & SDL_WINDOW_MINIMIZED) != 0; }
    /// Seconds between two pictures of the display.
    double pictureInterval() const;
    /// Whether the last `show` was given another list than the one before, even if it drew nothing yet.
    bool moved() const { return moved_; }
    /// From the window's coordinates to the stage's.
    Point toStage(int x, int y) const;
    SDL_Window* window() const { return window_.get(); }

private:
    void restart();
    void present(const std::vector<pixman_box32_t>& changes);
    void presentTexture(const std::vector<pixman_box32_t>& changes);

    Handle<SDL_Window, SDL_DestroyWindow> window_;
    /// Null where the window's own surface is drawn on.
    Handle<SDL_Renderer, SDL_DestroyRenderer> renderer_;
    Handle<SDL_Texture, SDL_DestroyTexture> texture_;
    SDL_Surface* surface_ = nullptr;
    /// The window's surface, where the canvas can be drawn on it.
    std::optional<Image> windowPixels_;
    Compositor compositor_;
    DrawList given_;
    DrawList steadied_;
    bool stale_ = true;
    bool moved_ = false;
};

}  // namespace pinewood
