#pragma once

#include "stage/clip.h"

namespace pinewood {

/// A jointed figure.
class Puppet : public Clip {
public:
    Puppet(Stage& stage, const Symbol& symbol) : Clip(stage, symbol) {}

private:
    Rect contentBounds() const override { return {-55, -180, 110, 180}; }
    bool contentCovers(Point point) const override { return contentBounds().contains(point); }
};

/// Changes what a character wears in one slot, in all its poses.
inline void dress(Clip&, std::string_view, std::string_view) {}

}  // namespace pinewood
