#pragma once

#include <map>
#include <tuple>

#include "platform/drawing/prepared_images.h"

namespace pinewood {

/// Turned parts cost many times more to resample than to lay. One that stands as it stood in the picture
/// before, and is drawn again because something near it has changed, is resampled once on clear pixels of its
/// own and from then on laid from those, to the same pixels, for as long as each picture draws it so.
class KeptTurns {
public:
    /// Draws the placed image on `canvas`, as `canvas.draw` would.
    void draw(Image& canvas, const PreparedImages::Placed& placed, float alpha);
    /// Forgets what the picture just drawn did not draw, and keeps at most `bytes` for the next.
    void endPicture(std::size_t bytes);
    void clear();

private:
    struct Key {
        const Image* image;
        std::array<float, 6> toSource;
        std::array<int, 4> box;
        std::uint32_t alpha;

        bool operator<(const Key& other) const {
            return std::tie(image, toSource, box, alpha) <
                   std::tie(other.image, other.toSource, other.box, other.alpha);
        }
    };
    struct Kept {
        PreparedImages::ImagePointer image;  ///< Held, so that no other image takes its place in memory.
        std::vector<std::uint32_t> pixels;   ///< None until it has stood still once.
        long picture = 0;
    };

    std::map<Key, Kept> kept_;
    std::size_t bytes_ = 0;
    std::size_t budget_ = 0;
    long picture_ = 0;
};

}  // namespace pinewood
