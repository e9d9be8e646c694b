#pragma once

#include <optional>
#include <tuple>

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

    /// Returns the canvas's pixels that have changed, if any.
    std::optional<pixman_box32_t> compose(const DrawList& list);
    const Image& canvas() const { return canvas_; }

private:
    using Commands = std::span<const DrawCommand>;
    using ImagePointer = std::shared_ptr<const Image>;

    struct Key {
        const Picture* picture;
        std::string caption;
        int halvings;
        bool halo;
        std::uint32_t colour;

        bool operator<(const Key& other) const {
            return std::tie(picture, caption, halvings, halo, colour) <
                   std::tie(other.picture, other.caption, other.halvings, other.halo, other.colour);
        }
    };

    Commands visiblePart(const DrawList& list) const;
    std::vector<pixman_box32_t> differences(Commands now);
    Rect reachOf(const DrawCommand& command);
    void paint(Commands commands);

    int halvingsFor(const DrawCommand& command) const;
    ImagePointer imageOf(const DrawCommand& command, int halvings);
    Image render(const DrawCommand& command, int halvings);

    Bytes font_;
    std::optional<Lettering> lettering_;
    RecentCache<Key, Image> images_;
    Image canvas_{1, 1, kStageRect, true};
    std::optional<DrawList> shown_;
};

}  // namespace pinewood
