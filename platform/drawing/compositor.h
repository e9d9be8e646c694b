#pragma once

#include <optional>

#include "platform/drawing/lettering.h"
#include "platform/recent_cache.h"

namespace pinewood {

/// Turns draw lists into pixels, the same for a window as for a file. It needs no GPU, places parts between
/// pixels, and redraws only what differs from the list before.
class Compositor {
public:
    Compositor();

    void setFont(Bytes font) { font_ = font; }
    /// Starts a canvas of so many pixels over `area`.
    void resize(int width, int height, const Rect& area = kStageRect);
    /// Starts on the given canvas, which may be somebody else's pixels.
    void resize(Image canvas);

    /// Returns the boxes of the canvas's pixels that have changed; none if nothing has.
    std::vector<pixman_box32_t> compose(const DrawList& list);
    const Image& canvas() const { return canvas_; }

private:
    using Commands = std::span<const DrawCommand>;
    using ImagePointer = std::shared_ptr<const Image>;

    struct Key {
        const Picture* picture;
        std::string caption;
        int level;
        bool halo;
        bool mirrored;
        std::uint32_t colour;

        auto operator<=>(const Key&) const = default;
    };

    Commands visiblePart(const DrawList& list) const;
    std::vector<pixman_box32_t> differences(Commands now);
    Rect reachOf(const DrawCommand& command);
    void paint(Commands commands);

    struct Placed {
        ImagePointer image;
        Transform transform;  ///< From the image's units to the stage's.
    };

    int levelFor(const DrawCommand& command) const;
    Placed placedImageOf(const DrawCommand& command);
    ImagePointer imageOf(const DrawCommand& command, int level, bool mirrored = false);
    Image render(const DrawCommand& command, int level);

    Bytes font_;
    std::optional<Lettering> lettering_;
    RecentCache<Key, Image> images_;
    Image canvas_{1, 1, kStageRect, true};
    std::optional<DrawList> shown_;
};

}  // namespace pinewood
