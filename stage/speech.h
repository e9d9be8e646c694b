#pragma once

#include <string_view>
#include <vector>

#include "platform/sound_output.h"

namespace pinewood {

/// Who is speaking, so that mouths move for just as long as their line sounds. Times are the stage's seconds.
class Speech {
public:
    /// `line` is any address that stands for this playback. A recording without a speaker is ignored.
    void begin(const void* line, const Recording& recording, bool loops, double now);
    void end(const void* line);
    void endAll() { lines_.clear(); }

    /// How wide that person's mouth is open, from 0 to 1; a chorus opens the mouths of all its members.
    float mouthOpening(std::string_view person, double now) const;
    bool isSpeaking(std::string_view person, double now) const;
    /// Whether any line that will end by itself is sounding.
    bool anyLineSounds(double now) const;

private:
    struct Line {
        const void* id;
        const Recording* recording;
        bool loops;
        double start;

        bool soundsAt(double now) const { return loops || now < start + recording->seconds; }
    };

    std::vector<Line> lines_;
};

}  // namespace pinewood
