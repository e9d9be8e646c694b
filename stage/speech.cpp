/*
 * Keeps a list of spoken lines and answers from it whose mouth moves at a given time, and how far.
 * Finished lines stay listed until the next begin(), so each query tests soundsAt() itself.
 * Recordings are held by pointer and must outlive their line.
 */
#include "stage/speech.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

bool isMember(std::string_view person, std::string_view speaker) {
    const bool girl = person == "mirel" || person == "jas";
    const bool kid = girl || person == "liam" || person == "jack";
    return person == speaker || (speaker == "girls" && girl) || (speaker == "kids" && kid) ||
           (speaker == "all" && (kid || person == "teacher"));
}

float loudnessAt(const Recording& recording, double seconds) {
    const double position = std::fmod(seconds, recording.seconds) * Recording::kLoudnessStepsPerSecond;
    const auto step = static_cast<std::size_t>(position);
    const auto level = [&](std::size_t at) {
        // Past the last sample the level is 0. Bytes 51 and 102 are levels 0.2 and 0.4, so
        // position 3.25 between them gives 0.25.
        return at < recording.loudness.size() ? recording.loudness[at] / 255.0 : 0.0;
    };
    return static_cast<float>(std::lerp(level(step), level(step + 1), position - static_cast<double>(step)));
}

}  // namespace

void Speech::begin(const void* line, const Recording& recording, bool loops, double now) {
    std::erase_if(lines_, [&](const Line& old) { return old.id == line || !old.soundsAt(now); });
    // Even a recording without a speaker has by now ended the older playback under the same
    // address.
    if (!recording.speaker.empty()) lines_.push_back({line, &recording, loops, now});
}

void Speech::end(const void* line) {
    std::erase_if(lines_, [line](const Line& old) { return old.id == line; });
}

float Speech::mouthOpening(std::string_view person, double now) const {
    float widest = 0;
    for (const Line& line : lines_) {
        if (!line.soundsAt(now) || !isMember(person, line.recording->speaker)) continue;
        // A time before the start counts as the start, since a negative position cannot become a
        // step.
        widest = std::max(widest, loudnessAt(*line.recording, std::max(0.0, now - line.start)));
    }
    return widest;
}

bool Speech::isSpeaking(std::string_view person, double now) const {
    return seq::anyOf(lines_, [&](const Line& line) {
        return line.soundsAt(now) && isMember(person, line.recording->speaker);
    });
}

bool Speech::anyLineSounds(double now) const {
    return seq::anyOf(lines_, [now](const Line& line) { return !line.loops && line.soundsAt(now); });
}

}  // namespace pinewood
