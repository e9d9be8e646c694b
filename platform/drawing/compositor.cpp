#include "platform/drawing/compositor.h"

#include <cstring>
#include <ranges>

namespace pinewood {
namespace {

/// The bits of a value of four bytes, as a number.
template <typename Value>
std::uint32_t bitsOf(const Value& value) {
    static_assert(sizeof(Value) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

using Kind = DrawCommand::Kind;

constexpr Colour kWhite{255, 255, 255, 255};
constexpr float kHaloReach = 14;
constexpr int kHaloHalvings = 2;
constexpr int kMostHalvings = 3;
/// The decoded pictures that are kept, and how that grows with the canvas.
constexpr std::size_t kLeastCache = std::size_t{16} << 20U;
constexpr std::size_t kCanvasesCached = 4;
/// Changes are gathered in tiles of this many pixels, so that there are few and none is a sliver.
constexpr int kTile = 32;

bool isUpright(const Transform& t) {
    return t.b == 0 && t.c == 0;
}

bool beginsMask(std::span<const DrawCommand> commands, std::size_t index) {
    return index < commands.size() && commands[index].kind == Kind::BeginMask;
}

std::string keyOf(const Caption& caption) {
    std::string key = caption.text;
    for (const auto number :
         {bitsOf(caption.size), bitsOf(caption.wrapWidth), static_cast<std::uint32_t>(caption.align),
          bitsOf(caption.colour), bitsOf(caption.outline)}) {
        key += '\n' + std::to_string(number);
    }
    return key;
}

pixman_box32_t inTiles(const pixman_box32_t& box) {
    const auto down = [](int pixel) { return pixel / kTile * kTile; };
    return {down(box.x1), down(box.y1), down(box.x2 + kTile - 1), down(box.y2 + kTile - 1)};
}

}  // namespace

Compositor::Compositor() : images_(kLeastCache) {}

void Compositor::resize(int width, int height, const Rect& area) {
    canvas_ = Image(width, height, area, true);
    images_.setBudget(kLeastCache + kCanvasesCached * canvas_.bytes());
    shown_.reset();
}

std::optional<pixman_box32_t> Compositor::compose(const DrawList& list) {
    const Commands commands = visiblePart(list);
    const std::vector<pixman_box32_t> boxes = differences(commands);
    if (boxes.empty()) return std::nullopt;

    pixman_region32_t changed;
    pixman_region32_init_rects(&changed, boxes.data(), static_cast<int>(boxes.size()));
    pixman_region32_intersect_rect(&changed, &changed, 0, 0, static_cast<unsigned>(canvas_.width()),
                                   static_cast<unsigned>(canvas_.height()));
    pixman_image_set_clip_region32(canvas_.pixman(), &changed);
    const pixman_box32_t extent = *pixman_region32_extents(&changed);
    pixman_region32_fini(&changed);

    paint(commands);
    shown_.emplace(commands.begin(), commands.end());
    return extent;
}

/// From the last command that hides all before it.
Compositor::Commands Compositor::visiblePart(const DrawList& list) const {
    std::size_t first = 0;
    int masks = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& command = list[i];
        masks += static_cast<int>(command.kind == Kind::BeginMask) -
                 static_cast<int>(command.kind == Kind::EndMask);
        const bool picture = command.kind == Kind::Picture && command.picture->opaque;
        const bool solid = picture || (command.kind == Kind::Fill && command.colour.a == 255);
        if (masks > 0 || !solid || command.alpha < 1 || !isUpright(command.transform)) continue;
        if (command.transform(picture ? command.picture->box : command.box).intersected(canvas_.box) ==
            canvas_.box)
            first = i;
    }
    return Commands(list).subspan(first);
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
            return command.transform(imageOf(command, halvingsFor(command))->box);
    }
}

void Compositor::paint(Commands commands) {
    struct Layer {
        const DrawCommand* mask;
        Image image;
    };
    std::vector<Layer> layers;
    const auto top = [&]() -> Image& { return layers.empty() ? canvas_ : layers.back().image; };

    canvas_.fill(canvas_.box, kWhite);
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
            top().draw(*imageOf(command, halvingsFor(command)), command.transform, command.alpha);
        } else if (!layers.empty()) {
            const Layer layer = std::move(layers.back());
            layers.pop_back();
            top().drawThrough(layer.image, *imageOf(*layer.mask, halvingsFor(*layer.mask)),
                              layer.mask->transform);
        }
    }
}

/// The smallest version that is still sharp. What moves freely is read from twice its size, which hides the
/// pixel grid.
int Compositor::halvingsFor(const DrawCommand& command) const {
    if (command.kind == Kind::Halo) return kHaloHalvings;
    constexpr float kMostShrinking = 2.4F;
    const Transform t = canvas_.toPixels() * command.transform;
    const float density = std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
    const bool onGrid =
        isUpright(t) && t.a == 1 && t.d == 1 && t.tx == std::round(t.tx) && t.ty == std::round(t.ty);
    const bool backdrop =
        command.picture && command.picture->box.w * command.picture->box.h >= Picture::kBackdropArea;

    int halvings = onGrid || (backdrop && density <= 1.01F) ? 1 : 0;
    while (halvings < kMostHalvings &&
           Picture::kPixelsPerUnit > kMostShrinking * density * static_cast<float>(1 << halvings))
        ++halvings;
    return halvings;
}

Compositor::ImagePointer Compositor::imageOf(const DrawCommand& command, int halvings) {
    const Key key{command.picture, command.kind == Kind::Caption ? keyOf(command.caption) : "", halvings,
                  command.kind == Kind::Halo, bitsOf(command.colour)};
    return images_.get(key, [&] { return render(command, halvings); });
}

Image Compositor::render(const DrawCommand& command, int halvings) {
    if (command.colour.a != 0) {
        const ImagePointer plain = imageOf({.picture = command.picture}, halvings);
        return command.kind == Kind::Halo ? plain->halo(command.colour, kHaloReach)
                                          : plain->tinted(command.colour);
    }
    if (!command.picture && !lettering_) lettering_.emplace(font_);
    const bool half = halvings > 0 && command.picture && !command.picture->halfPng.empty();
    Image image = command.picture ? Image::decoded(*command.picture, half) : lettering_->set(command.caption);
    for (int i = half ? 1 : 0; i < halvings; ++i) image = image.halved();
    return image;
}

}  // namespace pinewood
