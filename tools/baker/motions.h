#pragma once

#include "stage/figure.h"
#include "tools/baker/sources.h"

namespace pinewood::baker {

/// The entry `name` of the tables of a kind ("motions"), from the folder where it is named or else from the
/// cast's.
const Value& castEntry(const Sources& sources, const std::string& kind, const Value& name);

/// A motion or stance as it is written, for a child's proportions. Axes that it leaves alone have no keys.
struct Motion {
    /// `written` is a name, or the motion itself. Throws ContentError.
    static Motion read(const Sources& sources, const Value& written);
    /// One that stands still: only the keys of axes are read.
    static Motion still(const Value& written);

    int frames = 1;
    bool once = false;
    bool twoHanded = false;  ///< It keeps both hands on what they hold.
    bool exact = false;  ///< Its hands are where they are said to be, whoever moves and in whatever stance.
    std::array<Track, Axis::Count> tracks;
    std::vector<Face> faces;
    std::array<std::string, 2> fingers{"loose", "loose"};
};

/// A face's name, or a map from frames to names.
std::vector<Face> readFaces(const Sources& sources, const Value& written);

}  // namespace pinewood::baker
