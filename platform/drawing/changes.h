#pragma once

#include <optional>

#include "platform/drawing/prepared_images.h"

namespace pinewood {

using Commands = std::span<const DrawCommand>;

/// Whether the command at `index` begins a mask.
bool beginsMask(Commands commands, std::size_t index);
/// Where the mask that begins at `index` ends, or the last command if it does not.
std::size_t endOfMask(Commands commands, std::size_t index);

/// Whether the command covers all of `area` with solid colour.
bool hidesAll(const DrawCommand& command, const Rect& area);
/// The list from its last command that hides all of `area` before it.
Commands visiblePart(Commands list, const Rect& area);

/// Finds which pixels of a canvas must be drawn again when one draw list follows another: the tiles that the
/// parts that differ reach, and of a picture only those where its rows have ink. Whoever draws the lists, on
/// the CPU or the GPU, draws again only these.
class Changes {
public:
    /// Changes are gathered in tiles of this many pixels, so that there are not too many and none is a
    /// sliver.
    static constexpr int kTile = 8;

    /// The images are those that the lists are drawn with.
    explicit Changes(PreparedImages& images) : images_(images) {}

    /// A canvas of `width` by `height` pixels over `area` of the stage; the next list is drawn whole.
    void restart(int width, int height, const Rect& area = kStageRect);
    const Transform& toPixels() const { return toPixels_; }
    const Rect& area() const { return area_; }

    Commands visiblePart(const DrawList& list) const { return pinewood::visiblePart(list, area_); }
    bool hidesAll(const DrawCommand& command) const { return pinewood::hidesAll(command, area_); }
    /// What a command may cover, in stage units.
    Rect reachOf(const DrawCommand& command);
    /// Whether a picture, fill or mask reaches nothing of the box. Of the others, finding out costs about as
    /// much as drawing.
    bool misses(const DrawCommand& command, const pixman_box32_t& box);

    /// The merged tiles in which `now` differs from the commands given before, which it then replaces; the
    /// whole canvas the first time.
    std::vector<pixman_box32_t> next(Commands now);

private:
    std::vector<pixman_box32_t> differences(Commands now);
    void addReach(const DrawCommand& command, std::vector<pixman_box32_t>& boxes);

    PreparedImages& images_;
    int width_ = 1;
    int height_ = 1;
    Rect area_ = kStageRect;
    Transform toPixels_;
    std::optional<DrawList> shown_;
};

}  // namespace pinewood
