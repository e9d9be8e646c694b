/*
 * Scores a box by what it would cover: `areaHidden` adds up weighted areas, while `heaviestHidden`
 * gives just the largest weight touched.
 */
#include "activity/play/keep_clear.h"

#include <algorithm>

namespace pinewood {

float KeepClear::areaHidden(const Rect& box) const {
    const Rect onStage = box.intersected(kStageRect);
    // A 100 by 50 box with 20 of its width off the stage has 1000 cut off, before the `offStage`
    // weight.
    float hidden = (box.w * box.h - (onStage.empty() ? 0 : onStage.w * onStage.h)) * offStage;
    for (const Kind& kind : kinds) hidden += areaOver(box, kind.boxes) * kind.weight;
    return hidden;
}

float KeepClear::heaviestHidden(const Rect& box) const {
    float heaviest = 0;
    for (const Kind& kind : kinds) {
        const bool hides = std::any_of(kind.boxes.begin(), kind.boxes.end(),
                                       [&box](const Rect& one) { return !box.intersected(one).empty(); });
        if (hides) heaviest = std::max(heaviest, kind.weight);
    }
    return heaviest;
}

}  // namespace pinewood
