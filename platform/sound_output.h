#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace pinewood {

/// A recorded sound. It keeps its address for the whole run, so an output may cache by address.
struct Recording {
    static constexpr double kLoudnessStepsPerSecond = 25;

    Bytes opus;
    double seconds = 0;
    std::string speaker;  ///< Empty unless it is speech.
    Bytes loudness;       ///< Of speech: 0 to 255 for each step, for the mouths.
};

/// One playback. Numbers are never reused, so the channel of a sound that has ended is harmless.
using Channel = std::uint64_t;
constexpr Channel kNoChannel = 0;

class SoundOutput {
public:
    enum class Mode { Once, Loop, Music };  ///< Music loops too.

    virtual ~SoundOutput() = default;

    /// Starts a playback, or gives kNoChannel if none is free. A `volume` above 1 amplifies.
    /// `id` is the name under which the game asked for the sound.
    virtual Channel play(const Recording& recording, std::string_view id, Mode mode, float volume) = 0;
    virtual bool isPlaying(Channel channel) const = 0;
    virtual void setVolume(Channel channel, float volume) = 0;
    virtual void stop(Channel channel) = 0;
    virtual void stopAll() = 0;
};

}  // namespace pinewood
