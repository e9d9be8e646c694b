#include "platform/drawing/prepared_images.h"

#include <cstring>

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

constexpr float kHaloReach = 14;
constexpr int kHaloHalvings = 2;
constexpr int kMostHalvings = 3;
constexpr int kStepsAnOctave = 4;
/// The images that are kept, and how that grows with the display: enough for the pictures of a level in play,
/// as more would only keep those of screens left behind.
constexpr std::size_t kLeastCache = std::size_t{8} << 20U;
constexpr std::size_t kDisplaysCached = 2;

/// Turns a picture's own units about its vertical axis.
constexpr Transform kMirror{-1, 0, 0, 1, 0, 0};

bool isUpright(const Transform& t) {
    return t.b == 0 && t.c == 0;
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

}  // namespace

PreparedImages::PreparedImages() : images_(kLeastCache) {}

void PreparedImages::setDisplay(const Transform& toPixels, std::size_t bytes) {
    toPixels_ = toPixels;
    images_.setBudget(kLeastCache + kDisplaysCached * bytes);
}

Rect PreparedImages::reachOf(const DrawCommand& command) {
    return command.transform(imageOf(command, levelFor(command))->box);
}

/// The smallest version that is still sharp, in steps of a quarter of an octave from the picture's own size.
/// What moves freely upright is read from twice its size, which hides the pixel grid; what is turned is read
/// from about its size on the display, as resampling it is slow and would otherwise read far more memory.
int PreparedImages::levelFor(const DrawCommand& command) const {
    if (command.kind == Kind::Halo) return kHaloHalvings * kStepsAnOctave;
    constexpr float kMostShrinking = 2.4F;
    const Transform t = toPixels_ * command.transform;
    const float density = std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
    if (!isUpright(t) && command.picture) {
        const float octaves = std::log2(static_cast<float>(Picture::kPixelsPerUnit) / density);
        return std::clamp(static_cast<int>(std::floor(octaves * kStepsAnOctave)), 0,
                          kMostHalvings * kStepsAnOctave);
    }
    const bool onGrid =
        isUpright(t) && t.a == 1 && t.d == 1 && t.tx == std::round(t.tx) && t.ty == std::round(t.ty);
    const bool backdrop =
        command.picture && command.picture->box.w * command.picture->box.h >= Picture::kBackdropArea;

    int halvings = onGrid || (backdrop && density <= 1.01F) ? 1 : 0;
    while (halvings < kMostHalvings &&
           Picture::kPixelsPerUnit > kMostShrinking * density * static_cast<float>(1 << halvings))
        ++halvings;
    return halvings * kStepsAnOctave;
}

/// What is drawn mirrored is mirrored once beforehand, as resampling a mirror image costs many times more.
PreparedImages::Placed PreparedImages::placed(const DrawCommand& command) {
    const Transform& t = command.transform;
    const bool mirrored = t.a * t.d - t.b * t.c < 0;
    return {imageOf(command, levelFor(command), mirrored), mirrored ? t * kMirror : t};
}

PreparedImages::ImagePointer PreparedImages::imageOf(const DrawCommand& command, int level, bool mirrored) {
    const Key key{command.picture, command.kind == Kind::Caption ? keyOf(command.caption) : "",
                  level,           command.kind == Kind::Halo,
                  mirrored,        bitsOf(command.colour)};
    return images_.get(key, [&] {
        if (!mirrored) return render(command, level);
        const ImagePointer plain = imageOf(command, level);
        const Rect& box = plain->box;
        Image image(plain->width(), plain->height(), {-box.right(), box.y, box.w, box.h}, plain->opaque());
        image.draw(*plain, kMirror);
        return image;
    });
}

Image PreparedImages::render(const DrawCommand& command, int level) {
    if (command.colour.a != 0) {
        const ImagePointer plain = imageOf({.picture = command.picture}, level);
        return command.kind == Kind::Halo ? plain->halo(command.colour, kHaloReach)
                                          : plain->tinted(command.colour);
    }
    const int halvings = level / kStepsAnOctave;
    if (level % kStepsAnOctave != 0) {
        const float factor = std::exp2(-static_cast<float>(level % kStepsAnOctave) / kStepsAnOctave);
        return imageOf(command, halvings * kStepsAnOctave)->shrunk(factor);
    }
    if (!command.picture && !lettering_) lettering_.emplace(font_);
    const bool half = halvings > 0 && command.picture && !command.picture->halfPng.empty();
    Image image = command.picture ? Image::decoded(*command.picture, half) : lettering_->set(command.caption);
    for (int i = half ? 1 : 0; i < halvings; ++i) image = image.halved();
    return image;
}

}  // namespace pinewood
