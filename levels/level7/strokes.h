#pragma once

#include <cmath>
#include <optional>

#include "platform/geometry.h"

namespace pinewood::level7 {

/// Counts the strokes of digging or rubbing by the way that the pointer goes within an area, so that it does
/// not matter how often the device reports it.
class Strokes {
public:
    static constexpr float kLength = 70;

    /// The next move starts a new way: the finger has been lifted, or the tool has just come to hand.
    void lift() { last_.reset(); }

    /// How many strokes this move completes.
    int moveTo(Point to, const Rect& area) {
        constexpr int kPieces = 32;
        const Point from = last_.value_or(to);
        last_ = to;
        const Point piece = (to - from) * (1.0F / kPieces);
        for (int i = 1; i <= kPieces; ++i) {
            if (area.contains(from + piece * static_cast<float>(i)))
                travelled_ += std::hypot(piece.x, piece.y);
        }
        const int strokes = static_cast<int>(travelled_ / kLength);
        travelled_ -= static_cast<float>(strokes) * kLength;
        return strokes;
    }

private:
    std::optional<Point> last_;
    float travelled_ = 0;
};

}  // namespace pinewood::level7
