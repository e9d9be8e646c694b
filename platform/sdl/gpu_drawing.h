#pragma once

#include <SDL_render.h>

#include <array>

#include "platform/drawing/changes.h"
#include "platform/handle.h"
#include "platform/sdl/atlas.h"
#include "platform/sdl/window_drawing.h"

namespace pinewood {

/// Draws lists with SDL's renderer on a GPU. Pictures become textures, and the GPU places, turns, mirrors and
/// fades them; tints, halos and captions are prepared as for the compositor, and masks are drawn through
/// render targets. Only what changes is drawn again, as the compositor does, on the picture kept in a
/// texture of its own or, where the output keeps what was drawn on it, on the output. Pictures and fills that
/// follow each other on one page of the atlas are one draw. It draws the same picture as the compositor, up
/// to the GPU's rounding.
class GpuDrawing : public WindowDrawing {
public:
    /// Null if the renderer cannot draw so: it must be able to blend premultiplied colours and draw to
    /// textures. `outputKept` says that what is drawn on the renderer's output stays there until drawn over,
    /// as on a page's canvas that is asked to keep it, and unlike a window's buffers, which are swapped.
    static std::unique_ptr<GpuDrawing> on(SDL_Renderer* renderer, bool outputKept = false);

    void setFont(Bytes font) override { images_.setFont(font); }
    /// Takes up the size of the renderer's output, and makes all textures afresh.
    void restart() override;
    Transform toPixels() const override { return changes_.toPixels(); }
    void show(const DrawList& list) override;

    /// Draws the list on the kept picture where it differs from the list before, and then the picture on the
    /// renderer's present target unless that is the kept picture.
    void draw(const DrawList& list);
    /// How many times it has asked the renderer to draw, in all: a run of pictures from one texture counts
    /// once.
    std::int64_t drawCalls() const { return drawCalls_; }
    /// How many pixels of the kept picture it has drawn again, in all.
    std::int64_t redrawn() const { return redrawn_; }
    const Atlas& atlas() const { return atlas_; }

private:
    using Texture = Handle<SDL_Texture, SDL_DestroyTexture>;

    GpuDrawing(SDL_Renderer* renderer, bool outputKept) : renderer_(renderer), outputKept_(outputKept) {}

    /// Draws the list again within `clip_`, the way the compositor does, masks and all.
    void paint(Commands commands);
    /// Draws the list again in each of the tiles, without masks: a part's pieces in all the tiles that it
    /// reaches follow each other, so that the runs of draws are as long as for the whole picture, and only
    /// the tiles are filled.
    void paintTiles(Commands commands, const std::vector<pixman_box32_t>& tiles);
    /// The box of the stage that these pixels cover, a little smaller for rounding: what covers it, covers
    /// them.
    Rect coveredBox(const SDL_Rect& pixels) const;
    /// Draws from now on on `texture`, within the part being drawn again.
    void aim(SDL_Texture* texture);
    /// Sets the part being drawn again to clear, or white.
    void clear(bool white = false);

    /// Two for each depth of masking: what is masked, and that as far as the mask covers it.
    struct Layer {
        Texture content;
        Texture masked;
    };

    void drawImage(const PreparedImages::Placed& placed, float alpha);
    void drawFill(const DrawCommand& command);
    /// Adds a quad with these corners, clockwise from the top left, to the run of draws from the spot's
    /// texture, and begins another run if the texture is not that of the run so far.
    void addQuad(const std::array<Point, 4>& corners, const Atlas::Spot& spot, SDL_Color colour);
    /// Asks the renderer to draw the run so far.
    void flush();
    void drawWhole(SDL_Texture* texture);
    Layer& layerAt(std::size_t depth);
    Texture target() const;

    SDL_Renderer* renderer_;
    bool outputKept_;
    PreparedImages images_;
    Changes changes_{images_};
    int width_ = 1;
    int height_ = 1;
    Atlas atlas_{renderer_, [this] { flush(); }};
    /// The run of quads drawn from one texture that has not yet been asked for.
    SDL_Texture* run_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Layer> layers_;
    /// The picture as it was last drawn, unless the output keeps it.
    Texture canvas_;
    /// What the picture is being drawn on.
    SDL_Texture* picture_ = nullptr;
    /// What of it is being drawn again, and what the GPU is told to keep to.
    SDL_Rect clip_{};
    /// What each quad is cut to.
    SDL_Rect cut_{};
    std::int64_t drawCalls_ = 0;
    std::int64_t redrawn_ = 0;
};

}  // namespace pinewood
