#pragma once

#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <optional>

#include "platform/handle.h"
#include "platform/recent_cache.h"
#include "platform/sound_output.h"

namespace pinewood {

/// Sound through SDL's mixer, which is opened at the first sound. Without a device nothing ever plays.
/// Music is streamed, and there is one at a time; effects are decoded whole.
class SdlSound : public SoundOutput {
public:
    SdlSound();
    ~SdlSound() override;

    Channel play(const Recording& recording, std::string_view id, Mode mode, float volume) override;
    bool isPlaying(Channel channel) const override;
    void setVolume(Channel channel, float volume) override;
    void stop(Channel channel) override;
    void stopAll() override;

private:
    static constexpr int kVoices = 32;

    struct Decoded {
        Handle<Mix_Chunk, Mix_FreeChunk> chunk;

        std::size_t bytes() const { return chunk ? chunk->alen : 0; }
    };

    struct Voice {
        Channel channel = kNoChannel;
        std::shared_ptr<Decoded> sound;
        std::atomic<float> gain = 0;  ///< Read by the mixer's thread.
    };

    bool isOpen();
    Channel playMusic(const Recording& recording, float volume);
    Channel playEffect(const Recording& recording, bool loops, float volume);
    /// The mixer's number for a channel that is playing an effect.
    std::optional<int> voiceOf(Channel channel) const;

    std::optional<bool> open_;
    Channel last_ = kNoChannel;
    std::optional<RecentCache<const Recording*, Decoded>> decoded_;
    std::array<Voice, kVoices> voices_;
    Channel musicChannel_ = kNoChannel;
    Handle<Mix_Music, Mix_FreeMusic> music_;
};

}  // namespace pinewood
