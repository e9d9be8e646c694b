#pragma once

#include <SDL_render.h>

#include <map>

#include "platform/drawing/prepared_images.h"
#include "platform/handle.h"

namespace pinewood {

/// Draws lists with SDL's renderer on a GPU. Pictures become textures, and the GPU places, turns, mirrors and
/// fades them; tints, halos and captions are prepared as for the compositor, and masks are drawn through
/// render targets. It draws the same picture as the compositor, up to the GPU's rounding.
class GpuDrawing {
public:
    /// Null if the renderer cannot draw so: it must be able to blend premultiplied colours and draw to
    /// textures.
    static std::unique_ptr<GpuDrawing> on(SDL_Renderer* renderer);

    void setFont(Bytes font) { images_.setFont(font); }
    /// Takes up the size of the renderer's output, and makes all textures afresh.
    void restart();
    /// From stage units to the output's pixels.
    const Transform& toPixels() const { return toPixels_; }

    /// Draws all of the list on the renderer's present target.
    void draw(const DrawList& list);

private:
    using Texture = Handle<SDL_Texture, SDL_DestroyTexture>;

    explicit GpuDrawing(SDL_Renderer* renderer) : renderer_(renderer) {}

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
    void forgetUnused();

    SDL_Renderer* renderer_;
    PreparedImages images_;
    Transform toPixels_;
    int width_ = 1;
    int height_ = 1;
    std::map<const Image*, Uploaded> textures_;
    std::vector<Layer> layers_;
};

}  // namespace pinewood
