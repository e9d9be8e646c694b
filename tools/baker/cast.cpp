#include "tools/baker/cast.h"

namespace pinewood::baker {

std::span<const std::string_view> figureKeys() {
    static constexpr std::string_view kKeys[]{"puppet", "motion", "stance", "face",
                                              "look",   "hold",   "wear",   "over"};
    return kKeys;
}

void readFigure(ClipDescription& clip, const Value& written, ClipCompiler&) {
    clip.figure = Figure{written["puppet"].text(), written.textOr("motion", "idle")};
}

Entries bakeCast(const Sources&) {
    return {};
}

}  // namespace pinewood::baker
