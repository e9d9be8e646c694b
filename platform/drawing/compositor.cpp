#include "platform/drawing/compositor.h"

#include <ranges>

namespace pinewood {
namespace {

using Kind = DrawCommand::Kind;

constexpr Colour kWhite{255, 255, 255, 255};
/// Changes are gathered in tiles of this many pixels, so that there are not too many and none is a sliver.
constexpr int kTile = 8;
/// The pixels of turned parts that are kept from one picture to the next: at most the canvas's over this.
constexpr std::size_t kCanvasesOfTurns = 4;

bool isUpright(const Transform& t) {
    return t.b == 0 && t.c == 0;
}

bool beginsMask(std::span<const DrawCommand> commands, std::size_t index) {
    return index < commands.size() && commands[index].kind == Kind::BeginMask;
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

    pixman_region32_t changed;
    pixman_region32_init_rects(&changed, boxes.data(), static_cast<int>(boxes.size()));
    pixman_region32_intersect_rect(&changed, &changed, 0, 0, static_cast<unsigned>(canvas_.width()),
                                   static_cast<unsigned>(canvas_.height()));
    int count = 0;
    const pixman_box32_t* first = pixman_region32_rectangles(&changed, &count);
    std::vector<pixman_box32_t> changes(first, first + count);
    pixman_region32_fini(&changed);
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
    const auto add = [&](const DrawCommand& command) {
        const Rect reach = reachOf(command).intersected(canvas_.box);
        if (!reach.empty()) boxes.push_back(inTiles(pixelsOf(canvas_.toPixels()(reach))));
    };
    // Lists of one length are compared place by place; otherwise all between their common ends has changed.
    Commands before = *shown_;
    while (!before.empty() && !now.empty() && before.back() == now.back()) {
        before = before.first(before.size() - 1);
        now = now.first(now.size() - 1);
    }
    for (std::size_t i = 0; i < std::max(before.size(), now.size()); ++i) {
        if (i < before.size() && i < now.size() && before[i] == now[i]) continue;
        // A mask that begins elsewhere in the list may now hide or show parts that are the same themselves.
        if (beginsMask(before, i) != beginsMask(now, i)) return {whole};
        if (i < before.size()) add(before[i]);
        if (i < now.size()) add(now[i]);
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

void Compositor::paint(Commands commands) {
    struct Layer {
        const DrawCommand* mask;
        Image image;
    };
    std::vector<Layer> layers;
    const auto top = [&]() -> Image& { return layers.empty() ? canvas_ : layers.back().image; };

    // What lies under a backdrop is not seen.
    if (commands.empty() || !hidesAll(commands.front())) canvas_.fill(canvas_.box, kWhite);
    for (const DrawCommand& command : commands) {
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
