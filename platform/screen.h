#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace pinewood {

using Bytes = std::span<const std::uint8_t>;

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Colour&) const = default;
};

/// A baked drawing. It keeps its address for the whole run, so a screen may cache by address.
struct Picture {
    static constexpr int kPixelsPerUnit = 2;
    /// From this many square units on, a picture counts as a backdrop.
    static constexpr float kBackdropArea = 200 * 200;

    Bytes png;            ///< Even in width and height.
    Rect box;             ///< What the pixels cover, in whole units around the drawing's origin.
    bool opaque = false;  ///< Every pixel is.
    Bytes halfPng{};      ///< Of a backdrop: the same at half the size, which is far quicker to decode.
};

/// A text whose middle, left edge or right edge lies on the origin; vertically it is always centred.
struct Caption {
    enum class Align { Centre, Left, Right };

    std::string text;  ///< UTF-8, perhaps of several lines.
    float size = 24;
    float wrapWidth = 0;  ///< 0: no wrapping.
    Align align = Align::Centre;
    Colour colour;
    Colour outline;  ///< None when transparent.

    bool operator==(const Caption&) const = default;
};

struct DrawCommand {
    enum class Kind {
        Picture,    ///< `picture`, blended towards `colour` by that colour's alpha.
        Halo,       ///< The silhouette of `picture` in `colour`, widened and blurred by about ten units.
        Fill,       ///< The upright box around `box`, in `colour`.
        Caption,    ///< `caption`.
        BeginMask,  ///< Up to the matching EndMask, only what `picture` covers is drawn. Masks may nest.
        EndMask,
    };

    Kind kind = Kind::Picture;
    Transform transform{};  ///< To stage units.
    float alpha = 1;
    const Picture* picture = nullptr;
    Colour colour{};
    Rect box{};
    Caption caption{};

    bool operator==(const DrawCommand&) const = default;
};

/// One whole picture of the stage, back to front, on white.
using DrawList = std::vector<DrawCommand>;

class Screen {
public:
    virtual ~Screen() = default;

    /// The TrueType font of all captions; the bytes outlive the screen's use of them.
    virtual void setFont(Bytes font) = 0;

    /// Shows the list stretched over the whole window. A list equal to the last one costs next to nothing.
    virtual void show(const DrawList& list) = 0;
};

}  // namespace pinewood
