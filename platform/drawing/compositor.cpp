/*
 * Draws a list of commands onto one canvas, touching no more than the pixels found to have
 * changed. The changes are worked out first and become the canvas's clip, and the commands are
 * then painted in order through that clip. A mask opens a clear layer that collects what follows
 * it, and its end lays the layer through the mask onto whatever lies below. Turned parts drawn
 * straight on the canvas go through a store that outlasts the picture. Replacing the canvas
 * restarts everything that was measured in its pixels.
 */
#include "platform/drawing/compositor.h"

namespace pinewood {
namespace {

using Kind = DrawCommand::Kind;

constexpr Colour kWhite{255, 255, 255, 255};
/// The pixels of turned parts that are kept from one picture to the next: at most the canvas's over this.
constexpr std::size_t kCanvasesOfTurns = 8;

}  // namespace

void Compositor::resize(int width, int height, const Rect& area) {
    resize(Image(width, height, area, true));
}

void Compositor::resize(Image canvas) {
    canvas_ = std::move(canvas);
    images_.setDisplay(canvas_.toPixels(), canvas_.bytes());
    changes_.restart(canvas_.width(), canvas_.height(), canvas_.box);
    // Kept turns are pixels resampled for the old canvas's grid, so they go with it.
    turns_.clear();
}

std::vector<pixman_box32_t> Compositor::compose(const DrawList& list) {
    const Commands commands = changes_.visiblePart(list);
    std::vector<pixman_box32_t> changes = changes_.next(commands);
    // Returning here also skips `endPicture`, so an unchanged picture drops no kept turns.
    if (changes.empty()) return {};
    canvas_.clipTo(changes);

    paint(commands);
    turns_.endPicture(canvas_.bytes() / kCanvasesOfTurns);
    return changes;
}

/// Whether a picture, fill or mask reaches none of the pixels being drawn. Of the others, finding out costs
/// about as much as drawing.
bool Compositor::isOutside(const DrawCommand& command) {
    if (command.kind != Kind::Picture && command.kind != Kind::Fill && command.kind != Kind::BeginMask)
        return false;
    const auto [x1, y1, x2, y2] = pixelsOf(canvas_.toPixels()(changes_.reachOf(command)));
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
    if (commands.empty() || !changes_.hidesAll(commands.front())) canvas_.fill(canvas_.box, kWhite);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        if (layers.empty() && isOutside(command)) {
            // The whole mask is passed over: without its beginning, its contents would land on the
            // canvas itself.
            if (command.kind == Kind::BeginMask) i = endOfMask(commands, i);
            continue;
        }
        if (command.kind == Kind::Fill) {
            top().fill(command.transform(command.box), command.colour, command.alpha);
        } else if (command.kind == Kind::BeginMask) {
            const auto [x1, y1, x2, y2] =
                pixelsOf(canvas_.toPixels()(changes_.reachOf(command).intersected(canvas_.box)));
            // The layer's edges are canvas pixel edges taken back to units, so its pixels coincide
            // with the canvas's. Pixels 10 to 20 give a layer 11 wide that starts at pixel 10.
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
            // Taken off the stack before drawing, so that `top()` is the layer or canvas beneath.
            const Layer layer = std::move(layers.back());
            layers.pop_back();
            const PreparedImages::Placed mask = images_.placed(*layer.mask);
            top().drawThrough(layer.image, *mask.image, mask.transform);
        }
    }
}

}  // namespace pinewood
