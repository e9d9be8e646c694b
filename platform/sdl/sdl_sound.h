#pragma once

#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/handle.h"
#include "platform/sound_output.h"

namespace pinewood {

/// Sound through SDL's mixer, which is opened at the first sound. Without a device nothing ever plays.
/// Every sound is decoded on the mixer's thread as it plays, so that the game's thread decodes none; there
/// is one music at a time. Every change of volume glides, and whatever is stopped fades out, over a few
/// milliseconds, so that nothing clicks; so does all that sounds when the mixer closes.
class SdlSound : public SoundOutput {
public:
    SdlSound();
    ~SdlSound() override;

    Channel play(const Recording& recording, std::string_view id, Mode mode, float volume) override;
    bool isPlaying(Channel channel) const override;
    void setVolume(Channel channel, float volume) override;
    void stop(Channel channel) override;
    void stopAll() override;

    /// How a playback is scaled. The game asks for a volume, or for silence by stopping it; the mixer's
    /// thread glides there from where it stands.
    class Gain {
    public:
        /// Starts a playback at `volume` at once; only while the mixer's thread does not scale by it.
        void begin(float volume);
        void set(float volume) { wanted_ = volume; }
        void stop() { stopped_ = true; }
        bool stopped() const { return stopped_; }
        /// Stopped, and faded out to silence.
        bool silent() const { return silent_; }
        /// Asked for at volume 0, and there already; not stopped. On the mixer's thread.
        bool muted() const { return wanted_ == 0 && !stopped_ && target_ == 0 && left_ == 0; }
        /// On the mixer's thread.
        void scale(std::span<float> samples);

    private:
        std::atomic<float> wanted_ = 0;
        std::atomic<bool> stopped_ = false;
        std::atomic<bool> silent_ = false;
        // The mixer's thread's own.
        float now_ = 0;
        float target_ = 0;
        int left_ = 0;  ///< Samples until `now_` reaches `target_`.
    };

    struct Stream;

private:
    bool isOpen();
    /// The stream that plays on the channel and has not been stopped; null for none.
    /// Called under `streamGuard_`.
    Stream* streamOf(Channel channel) const;
    /// Lets go of the streams that have faded out or ended, which the mixer's thread only marks.
    void letGo();
    static void mixStreams(void* self, Uint8* stream, int bytes);

    std::optional<bool> open_;
    Channel last_ = kNoChannel;
    mutable std::mutex streamGuard_;  ///< Over the streams, which the mixer's thread plays.
    Channel music_ = kNoChannel;
    /// All that plays, and what is fading out.
    std::vector<std::unique_ptr<Stream>> streams_;
};

}  // namespace pinewood
