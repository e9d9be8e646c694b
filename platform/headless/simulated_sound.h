#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/sound_output.h"

namespace pinewood {

struct Heard {
    long frame;
    std::string id;
    double seconds;
    std::string speaker;
    SoundOutput::Mode mode;
    std::optional<double> played{};  ///< Seconds before it was stopped, if it was.
};

/// Sound on simulated time, which is written down instead of played.
class SimulatedSound : public SoundOutput {
public:
    /// Lets one frame of that length pass.
    void advance(double seconds);
    /// The sounds started since the last call.
    std::vector<Heard> takeHeard();
    /// The volume at which the sound is playing; nothing if it is not.
    std::optional<float> volumeOf(std::string_view id) const;

    Channel play(const Recording& recording, std::string_view id, Mode mode, float volume) override;
    bool isPlaying(Channel channel) const override { return playing_.contains(channel); }
    void setVolume(Channel channel, float volume) override;
    void stop(Channel channel) override;
    void stopAll() override;

private:
    struct Playback {
        std::string id;
        double start;
        double end;
        float volume;
    };

    long frame_ = 0;
    double now_ = 0;
    Channel last_ = kNoChannel;
    std::map<Channel, Playback> playing_;
    std::map<Channel, Heard> heard_;
};

}  // namespace pinewood
