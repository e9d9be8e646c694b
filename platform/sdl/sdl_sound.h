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
#include "platform/recent_cache.h"
#include "platform/sound_output.h"

namespace pinewood {

/// Sound through SDL's mixer, which is opened at the first sound. Without a device nothing ever plays.
/// Music is decoded as it plays, and there is one at a time; so are long loops, of which there may be
/// several. Other effects are decoded whole. Every change of volume glides, and whatever is stopped fades
/// out, over a few milliseconds, so that nothing clicks; so does all that sounds when the mixer closes.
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
    static constexpr int kVoices = 32;

    struct Decoded {
        Handle<Mix_Chunk, Mix_FreeChunk> chunk;

        std::size_t bytes() const { return chunk ? chunk->alen : 0; }
    };

    struct Voice {
        Channel channel = kNoChannel;
        std::shared_ptr<Decoded> sound;
        Gain gain;
    };

    bool isOpen();
    /// Starts a music, in place of the one before, or a long loop.
    Channel playStream(const Recording& recording, bool music, float volume);
    Channel playEffect(const Recording& recording, bool loops, float volume);
    /// The mixer's number for a channel that is playing an effect.
    std::optional<int> voiceOf(Channel channel) const;
    /// The stream that plays music or a long loop on the channel and has not been stopped; null for none.
    /// Called under `streamGuard_`.
    Stream* streamOf(Channel channel) const;
    /// Lets go of the streams that have faded out or ended, which the mixer's thread only marks.
    void letGo();
    static void mixStreams(void* self, Uint8* stream, int bytes);

    std::optional<bool> open_;
    Channel last_ = kNoChannel;
    std::optional<RecentCache<const Recording*, Decoded>> decoded_;
    std::array<Voice, kVoices> voices_;
    mutable std::mutex streamGuard_;  ///< Over the streams, which the mixer's thread plays.
    Channel music_ = kNoChannel;
    /// The music, the long loops and those that are fading out.
    std::vector<std::unique_ptr<Stream>> streams_;
};

}  // namespace pinewood
