#include "platform/drawing/compositor.h"

#include "platform/drawing/shared_parts.h"

#include <ranges>

namespace pinewood {
namespace {

using Kind = DrawCommand::Kind;

constexpr Colour kWhite{255, 255, 255, 255};
/// Changes are gathered in tiles of this many pixels, so that there are not too many and none is a sliver.
constexpr int kTile = 8;
/// The pixels of turned parts that are kept from one picture to the next: at most the canvas's over this.
constexpr std::size_t kCanvasesOfTurns = 8;

bool isUpright(const Transform& t) {
    return t.b == 0 && t.c == 0;
}

bool beginsMask(std::span<const DrawCommand> commands, std::size_t index) {
    return index < commands.size() && commands[index].kind == Kind::BeginMask;
}

/// Where the mask that begins at `index` ends, or the last command if it does not.
std::size_t endOfMask(std::span<const DrawCommand> commands, std::size_t index) {
    int depth = 0;
    for (; index < commands.size(); ++index) {
        depth += static_cast<int>(commands[index].kind == Kind::BeginMask) -
                 static_cast<int>(commands[index].kind == Kind::EndMask);
        if (depth == 0) return index;
    }
    return commands.size() - 1;
}

pixman_box32_t inTiles(const pixman_box32_t& box) {
    const auto down = [](int pixel) { return pixel / kTile * kTile; };
    return {down(box.x1), down(box.y1), down(box.x2 + kTile - 1), down(box.y2 + kTile - 1)};
}

}  // namespace

void Compositor::resize(int width, int height, const Rect& area) {
    resize(Image(width, height, area, true));
}

void Compositor::resize(Image canvas) {
    canvas_ = std::move(canvas);
    images_.setDisplay(canvas_.toPixels(), canvas_.bytes());
    shown_.reset();
    turns_.clear();
}

std::vector<pixman_box32_t> Compositor::compose(const DrawList& list) {
    const Commands commands = visiblePart(list);
    const std::vector<pixman_box32_t> boxes = differences(commands);
    if (boxes.empty()) return {};

    std::vector<pixman_box32_t> changes = mergedTiles(boxes, canvas_.width(), canvas_.height(), kTile);
    if (changes.empty()) return {};
    canvas_.clipTo(changes);

    paint(commands);
    turns_.endPicture(canvas_.bytes() / kCanvasesOfTurns);
    shown_.emplace(commands.begin(), commands.end());
    return changes;
}

/// From the last command that hides all before it.
Compositor::Commands Compositor::visiblePart(const DrawList& list) const {
    std::size_t first = 0;
    int masks = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& command = list[i];
        masks += static_cast<int>(command.kind == Kind::BeginMask) -
                 static_cast<int>(command.kind == Kind::EndMask);
        if (masks == 0 && hidesAll(command)) first = i;
    }
    return Commands(list).subspan(first);
}

/// Whether the command covers the whole canvas with solid colour.
bool Compositor::hidesAll(const DrawCommand& command) const {
    const bool picture = command.kind == Kind::Picture && command.picture->opaque;
    const bool solid = picture || (command.kind == Kind::Fill && command.colour.a == 255);
    if (!solid || command.alpha < 1 || !isUpright(command.transform)) return false;
    return command.transform(picture ? command.picture->box : command.box).intersected(canvas_.box) ==
           canvas_.box;
}

std::vector<pixman_box32_t> Compositor::differences(Commands now) {
    const pixman_box32_t whole{0, 0, canvas_.width(), canvas_.height()};
    if (!shown_) return {whole};
    std::vector<pixman_box32_t> boxes;
    const auto add = [&](const DrawCommand& command) { addReach(command, boxes); };
    const Commands before = *shown_;
    const auto compare = [&](std::size_t i, std::size_t j) {
        if (before[i] == now[j]) return;
        add(before[i]);
        add(now[j]);
    };
    // Parts that come or go in one place leave the others paired; between the shared ends, lists of one
    // length are compared place by place, and otherwise all has changed.
    const SharedEnds ends = sharedEnds(before.size(), now.size(), [&](std::size_t i, std::size_t j) {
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

Rect Compositor::reachOf(const DrawCommand& command) {
    switch (command.kind) {
        case Kind::Picture:
        case Kind::BeginMask:
            return command.transform(command.picture->box);
        case Kind::Fill:
            return command.transform(command.box);
        case Kind::EndMask:
            return canvas_.box;
        default:
            return images_.reachOf(command);
    }
}

/// Adds the tiles that the command reaches; a picture's only where its rows have ink, as a picture with clear
/// corners, such as a head, would otherwise draw again all that lies in them.
void Compositor::addReach(const DrawCommand& command, std::vector<pixman_box32_t>& boxes) {
    const auto add = [&](const Rect& reach) {
        const Rect inside = reach.intersected(canvas_.box);
        if (!inside.empty()) boxes.push_back(inTiles(pixelsOf(canvas_.toPixels()(inside))));
    };
    if (command.kind != Kind::Picture || command.picture->opaque) return add(reachOf(command));
    const PreparedImages::Placed placed = images_.placed(command);
    const Image& image = *placed.image;
    const Transform toStage = placed.transform * image.toPixels().inverse();
    const std::vector<Image::Ink>& ink = image.ink();
    for (std::size_t band = 0; band < ink.size(); ++band) {
        const auto [first, last] = ink[band];
        if (first >= last) continue;
        // Resampling reads a pixel for up to a pixel around it.
        const int top = static_cast<int>(band) * Image::kInkRows;
        const int bottom = std::min(top + Image::kInkRows, image.height());
        add(toStage(Rect{static_cast<float>(first - 1), static_cast<float>(top - 1),
                         static_cast<float>(last - first + 2), static_cast<float>(bottom - top + 2)}));
    }
}

/// Whether a picture, fill or mask reaches none of the pixels being drawn. Of the others, finding out costs
/// about as much as drawing.
bool Compositor::isOutside(const DrawCommand& command) {
    if (command.kind != Kind::Picture && command.kind != Kind::Fill && command.kind != Kind::BeginMask)
        return false;
    const auto [x1, y1, x2, y2] = pixelsOf(canvas_.toPixels()(reachOf(command)));
    return !canvas_.reaches({x1, y1, x2, y2});
}

void Compositor::paint(Commands commands) {
    struct Layer {
        const DrawCommand* mask;
        Image image;
    };
    std::vector<Layer> layers;
    const auto top = [&]() -> Image& { return layers.empty() ? canvas_ : layers.back().image; };

    // What lies under a backdrop is not seen.
    if (commands.empty() || !hidesAll(commands.front())) canvas_.fill(canvas_.box, kWhite);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        if (layers.empty() && isOutside(command)) {
            if (command.kind == Kind::BeginMask) i = endOfMask(commands, i);
            continue;
        }
        if (command.kind == Kind::Fill) {
            top().fill(command.transform(command.box), command.colour, command.alpha);
        } else if (command.kind == Kind::BeginMask) {
            const auto [x1, y1, x2, y2] =
                pixelsOf(canvas_.toPixels()(reachOf(command).intersected(canvas_.box)));
            const Rect pixels{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1 + 1),
                              static_cast<float>(y2 - y1 + 1)};
            layers.push_back(
                {&command, Image(x2 - x1 + 1, y2 - y1 + 1, canvas_.toPixels().inverse()(pixels))});
        } else if (command.kind != Kind::EndMask) {
            const PreparedImages::Placed placed = images_.placed(command);
            if (layers.empty()) {
                turns_.draw(canvas_, placed, command.alpha);
            } else {
                top().draw(*placed.image, placed.transform, command.alpha);
            }
        } else if (!layers.empty()) {
            const Layer layer = std::move(layers.back());
            layers.pop_back();
            const PreparedImages::Placed mask = images_.placed(*layer.mask);
            top().drawThrough(layer.image, *mask.image, mask.transform);
        }
    }
}

}  // namespace pinewood
