#pragma once

#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/handle.h"
#include "platform/recent_cache.h"
#include "platform/sound_output.h"

namespace pinewood {

/// Sound through SDL's mixer, which is opened at the first sound. Without a device nothing ever plays.
/// Music is decoded as it plays, and there is one at a time; so are long loops, of which there may be
/// several. Other effects are decoded whole. Whatever is stopped fades out in a few milliseconds, so that
/// nothing clicks.
class SdlSound : public SoundOutput {
public:
    SdlSound();
    ~SdlSound() override;

    Channel play(const Recording& recording, std::string_view id, Mode mode, float volume) override;
    bool isPlaying(Channel channel) const override;
    void setVolume(Channel channel, float volume) override;
    void stop(Channel channel) override;
    void stopAll() override;

    /// How a playback is scaled, as the mixer's thread reads it.
    struct Gain {
        std::atomic<float> volume = 0;
        /// Samples until silence, once stopped; -1 before.
        std::atomic<int> fadeLeft = -1;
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
    Channel playMusic(const Recording& recording, float volume);
    Channel playLongLoop(const Recording& recording, float volume);
    Channel playEffect(const Recording& recording, bool loops, float volume);
    /// The mixer's number for a channel that is playing an effect.
    std::optional<int> voiceOf(Channel channel) const;
    // These three are called under `musicGuard_`.
    /// The stream that plays music or a long loop on the channel; null for none.
    Stream* streamOf(Channel channel) const;
    /// Lets the stream fade out.
    void fade(std::unique_ptr<Stream> stream);
    void fadeMusic();
    static void mixMusic(void* self, Uint8* stream, int bytes);

    std::optional<bool> open_;
    Channel last_ = kNoChannel;
    std::optional<RecentCache<const Recording*, Decoded>> decoded_;
    std::array<Voice, kVoices> voices_;
    mutable std::mutex musicGuard_;  ///< Over the streams, which the mixer's thread plays.
    std::unique_ptr<Stream> music_;
    std::vector<std::unique_ptr<Stream>> longLoops_;
    std::vector<std::unique_ptr<Stream>> fading_;
};

}  // namespace pinewood
