#pragma once

#include <SDL.h>

#include "platform/drawing/compositor.h"

namespace pinewood {

/// A resizable window, or the full screen, with the stage stretched over it.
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
    /// Whether the last `show` changed anything.
    bool moved() const { return moved_; }
    /// From the window's coordinates to the stage's.
    Point toStage(int x, int y) const;
    SDL_Window* window() const { return window_.get(); }

private:
    void fitCanvas();

    Handle<SDL_Window, SDL_DestroyWindow> window_;
    Handle<SDL_Renderer, SDL_DestroyRenderer> renderer_;
    Handle<SDL_Texture, SDL_DestroyTexture> texture_;
    Compositor compositor_;
    bool stale_ = true;
    bool moved_ = false;
};

}  // namespace pinewood
