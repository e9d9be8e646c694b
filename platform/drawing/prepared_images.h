#pragma once

#include <optional>
#include <tuple>

#include "platform/drawing/lettering.h"
#include "platform/recent_cache.h"

namespace pinewood {

/// The images that draw commands lay down, each made once, at about the density at which it is drawn, and
/// kept while it is used: decoded pictures and their smaller versions, mirror images, tints, halos and
/// captions.
class PreparedImages {
public:
    using ImagePointer = std::shared_ptr<const Image>;

    /// An image, and where it goes.
    struct Placed {
        ImagePointer image;
        Transform transform;  ///< From the image's units to the stage's.
    };

    PreparedImages();

    void setFont(Bytes font) { font_ = font; }
    /// `toPixels` takes stage units to the display's pixels, of which there are `bytes`.
    void setDisplay(const Transform& toPixels, std::size_t bytes);

    /// For a picture, halo or caption.
    Placed placed(const DrawCommand& command);
    /// What a halo or a caption covers, in stage units.
    Rect reachOf(const DrawCommand& command);

private:
    struct Key {
        const Picture* picture;
        std::string caption;
        int level;
        bool halo;
        bool mirrored;
        std::uint32_t colour;

        /// The caption, slowest to compare, comes last.
        bool operator<(const Key& other) const {
            return std::tie(picture, level, halo, mirrored, colour, caption) <
                   std::tie(other.picture, other.level, other.halo, other.mirrored, other.colour,
                            other.caption);
        }
    };

    int levelFor(const DrawCommand& command) const;
    ImagePointer imageOf(const DrawCommand& command, int level, bool mirrored = false);
    Image render(const DrawCommand& command, int level);

    Bytes font_;
    std::optional<Lettering> lettering_;
    RecentCache<Key, Image> images_;
    Transform toPixels_;
};

}  // namespace pinewood
