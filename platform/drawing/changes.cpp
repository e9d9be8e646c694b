/*
 * Works out which pixels to draw again by comparing a draw list with the one before it. Commands
 * are paired from both ends of the lists; where a pair differs, the reach of the old and of the
 * new command is added, in tiles, and the tiles are merged. restart sets the scale that all of
 * this depends on and forgets the last list, so the next call to next returns the whole canvas.
 */
#include "platform/drawing/changes.h"

#include "platform/drawing/shared_parts.h"

namespace pinewood {
namespace {

using Kind = DrawCommand::Kind;

bool isUpright(const Transform& t) {
    return t.b == 0 && t.c == 0;
}

pixman_box32_t inTiles(const pixman_box32_t& box) {
    constexpr int kTile = Changes::kTile;
    // Rounds outward to tiles of 8: an edge from 13 to 17 becomes 8 to 24, while one at 16 stays
    // there. Division cuts towards zero, which is rounding down only for pixels that are not
    // negative. The far edge may pass the canvas, as 100 becomes 104.
    const auto down = [](int pixel) { return pixel / kTile * kTile; };
    return {down(box.x1), down(box.y1), down(box.x2 + kTile - 1), down(box.y2 + kTile - 1)};
}

}  // namespace

bool beginsMask(Commands commands, std::size_t index) {
    return index < commands.size() && commands[index].kind == Kind::BeginMask;
}

std::size_t endOfMask(Commands commands, std::size_t index) {
    int depth = 0;
    for (; index < commands.size(); ++index) {
        // Nested masks are counted, so begin, begin, end, end gives 1, 2, 1, 0 and the fourth
        // index. The list must not be empty, as the last index is taken from its size.
        depth += static_cast<int>(commands[index].kind == Kind::BeginMask) -
                 static_cast<int>(commands[index].kind == Kind::EndMask);
        if (depth == 0) return index;
    }
    return commands.size() - 1;
}

bool hidesAll(const DrawCommand& command, const Rect& area) {
    const bool picture = command.kind == Kind::Picture && command.picture->opaque;
    const bool solid = picture || (command.kind == Kind::Fill && command.colour.a == 255);
    // A turned or slanted shape does not fill the box around it, so the box test below would claim
    // too much.
    if (!solid || command.alpha < 1 || !isUpright(command.transform)) return false;
    return command.transform(picture ? command.picture->box : command.box).intersected(area) == area;
}

Commands visiblePart(Commands list, const Rect& area) {
    std::size_t first = 0;
    int masks = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& command = list[i];
        masks += static_cast<int>(command.kind == Kind::BeginMask) -
                 static_cast<int>(command.kind == Kind::EndMask);
        // Inside a mask a covering command may be cut off, so it counts only outside all masks.
        // With no such command `first` stays 0 and the whole list is kept.
        if (masks == 0 && hidesAll(command, area)) first = i;
    }
    return list.subspan(first);
}

void Changes::restart(int width, int height, const Rect& area) {
    width_ = width;
    height_ = height;
    area_ = area;
    const float across = static_cast<float>(width) / area.w;
    const float down = static_cast<float>(height) / area.h;
    // The shift puts the area's corner at pixel 0, 0: with an area at x 100 that is 200 wide and a
    // canvas of 400, x 100 becomes 100 * 2 - 200 = 0.
    toPixels_ = {across, 0, 0, down, -area.x * across, -area.y * down};
    shown_.reset();
}

std::vector<pixman_box32_t> Changes::next(Commands now) {
    const std::vector<pixman_box32_t> boxes = differences(now);
    // Replaced only after the comparison, which still reads the old list.
    shown_.emplace(now.begin(), now.end());
    if (boxes.empty()) return {};
    return mergedTiles(boxes, width_, height_, kTile);
}

std::vector<pixman_box32_t> Changes::differences(Commands now) {
    const pixman_box32_t whole{0, 0, width_, height_};
    if (!shown_) return {whole};
    std::vector<pixman_box32_t> boxes;
    const auto add = [&](const DrawCommand& command) { addReach(command, boxes); };
    const Commands before = *shown_;
    const auto compare = [&](std::size_t i, std::size_t j) {
        if (before[i] == now[j]) return;
        // Both are added, as the old place must be cleared and the new one drawn.
        add(before[i]);
        add(now[j]);
    };
    // Parts that come or go in one place leave the others paired; between the shared ends, lists of one
    // length are compared place by place, and otherwise all has changed.
    const SharedEnds ends = sharedEnds(before.size(), now.size(), [&](std::size_t i, std::size_t j) {
        // Paired parts may still differ in detail, which compare then finds. From A B C to A X B C
        // the ends are 1 and 2 long, so only X is left in the middle.
        return isSamePart(before[i], now[j]);
    });
    ends.forEachPair(before.size(), now.size(), compare);
    const Commands beforeMiddle = before.subspan(ends.front, before.size() - ends.front - ends.back);
    const Commands nowMiddle = now.subspan(ends.front, now.size() - ends.front - ends.back);
    for (std::size_t i = 0; i < std::max(beforeMiddle.size(), nowMiddle.size()); ++i) {
        // A mask that begins elsewhere in the list may now hide or show parts that are the same themselves.
        if (beginsMask(beforeMiddle, i) != beginsMask(nowMiddle, i)) return {whole};
        if (beforeMiddle.size() == nowMiddle.size()) {
            compare(ends.front + i, ends.front + i);
            continue;
        }
        if (i < beforeMiddle.size()) add(beforeMiddle[i]);
        if (i < nowMiddle.size()) add(nowMiddle[i]);
    }
    return boxes;
}

Rect Changes::reachOf(const DrawCommand& command) {
    switch (command.kind) {
        case Kind::Picture:
        case Kind::BeginMask:
            return command.transform(command.picture->box);
        case Kind::Fill:
            return command.transform(command.box);
        case Kind::EndMask:
            // The end of a mask is taken to reach everything, so a change in one redraws the whole
            // area.
            return area_;
        default:
            return images_.reachOf(command);
    }
}

/// Adds the tiles that the command reaches; a picture's only where its rows have ink, as a picture with clear
/// corners, such as a head, would otherwise draw again all that lies in them.
void Changes::addReach(const DrawCommand& command, std::vector<pixman_box32_t>& boxes) {
    const auto add = [&](const Rect& reach) {
        const Rect inside = reach.intersected(area_);
        if (!inside.empty()) boxes.push_back(inTiles(pixelsOf(toPixels_(inside))));
    };
    if (command.kind != Kind::Picture || command.picture->opaque) return add(reachOf(command));
    const PreparedImages::Placed placed = images_.placed(command);
    const Image& image = *placed.image;
    // Ink is counted in the image's own pixels, so these are first taken back to the units that
    // the placing transform expects.
    const Transform toStage = placed.transform * image.toPixels().inverse();
    const std::vector<Image::Ink>& ink = image.ink();
    for (std::size_t band = 0; band < ink.size(); ++band) {
        const auto [first, last] = ink[band];
        // A band without ink adds no tiles.
        if (first >= last) continue;
        // Resampling reads a pixel for up to a pixel around it.
        const int top = static_cast<int>(band) * Image::kInkRows;
        const int bottom = std::min(top + Image::kInkRows, image.height());
        // Ink from 10 to 20 becomes a box from 9 to 21, one pixel more on each side.
        add(toStage(Rect{static_cast<float>(first - 1), static_cast<float>(top - 1),
                         static_cast<float>(last - first + 2), static_cast<float>(bottom - top + 2)}));
    }
}

bool Changes::misses(const DrawCommand& command, const pixman_box32_t& box) {
    if (command.kind != Kind::Picture && command.kind != Kind::Fill && command.kind != Kind::BeginMask)
        return false;
    const auto [x1, y1, x2, y2] = pixelsOf(toPixels_(reachOf(command)));
    // Boxes that only touch do not overlap: a reach that ends at 16 misses a box that begins at
    // 16.
    return x2 <= box.x1 || x1 >= box.x2 || y2 <= box.y1 || y1 >= box.y2;
}

}  // namespace pinewood
