#pragma once

#include <SDL_render.h>

#include <map>

#include "platform/drawing/changes.h"
#include "platform/handle.h"
#include "platform/sdl/window_drawing.h"

namespace pinewood {

/// Draws lists with SDL's renderer on a GPU. Pictures become textures, and the GPU places, turns, mirrors and
/// fades them; tints, halos and captions are prepared as for the compositor, and masks are drawn through
/// render targets. The picture is kept in a texture of its own, on which only what changes is drawn again,
/// as the compositor does. It draws the same picture as the compositor, up to the GPU's rounding.
class GpuDrawing : public WindowDrawing {
public:
    /// Null if the renderer cannot draw so: it must be able to blend premultiplied colours and draw to
    /// textures.
    static std::unique_ptr<GpuDrawing> on(SDL_Renderer* renderer);

    void setFont(Bytes font) override { images_.setFont(font); }
    /// Takes up the size of the renderer's output, and makes all textures afresh.
    void restart() override;
    Transform toPixels() const override { return changes_.toPixels(); }
    void show(const DrawList& list) override;

    /// Draws the list on the kept picture where it differs from the list before, and then the picture on the
    /// renderer's present target.
    void draw(const DrawList& list);
    /// How many times it has asked the renderer to draw, in all.
    std::int64_t drawCalls() const { return drawCalls_; }

private:
    using Texture = Handle<SDL_Texture, SDL_DestroyTexture>;

    explicit GpuDrawing(SDL_Renderer* renderer) : renderer_(renderer) {}

    void paint(Commands commands);
    /// Draws from now on on `texture`, within the part being drawn again.
    void aim(SDL_Texture* texture);
    /// Sets the part being drawn again to clear, or white.
    void clear(bool white = false);

    struct Uploaded {
        std::weak_ptr<const Image> image;
        Texture texture;
    };

    /// Two for each depth of masking: what is masked, and that as far as the mask covers it.
    struct Layer {
        Texture content;
        Texture masked;
    };

    SDL_Texture* textureOf(const PreparedImages::ImagePointer& image);
    void drawImage(const PreparedImages::Placed& placed, float alpha, SDL_BlendMode mode);
    void drawFill(const DrawCommand& command);
    void drawWhole(SDL_Texture* texture);
    Layer& layerAt(std::size_t depth);
    Texture target() const;
    void forgetUnused();

    SDL_Renderer* renderer_;
    PreparedImages images_;
    Changes changes_{images_};
    int width_ = 1;
    int height_ = 1;
    std::map<const Image*, Uploaded> textures_;
    std::vector<Layer> layers_;
    /// The picture as it was last drawn.
    Texture canvas_;
    /// What of it is being drawn again.
    SDL_Rect clip_{};
    std::int64_t drawCalls_ = 0;
};

}  // namespace pinewood
