#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <opusfile.h>

#include "platform/sequences.h"

namespace pinewood {
namespace {

constexpr int kSampleRate = 48000;
constexpr int kBufferSamples = 1024;
/// The most sounds that play at once.
constexpr std::size_t kVoices = 32;
/// The mixer cannot amplify, so all is mixed this much too soft and raised afterwards.
constexpr float kHeadroom = 2;
/// Above this level the mix is bent, so that it never clips.
constexpr float kKnee = 0.8F;
/// How long a change of volume takes, and a stopped sound to die away; and how long the mixer is given beyond
/// that to let it go.
constexpr int kFadeMilliseconds = 20;
constexpr int kFadeSamples = kSampleRate * kFadeMilliseconds / 1000;
constexpr int kLetGoMilliseconds = 50;
std::span<float> samples(void* stream, int bytes) {
    return {static_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)};
}

void restoreLevel(void*, Uint8* stream, int bytes) {
    for (float& sample : samples(stream, bytes)) {
        sample *= kHeadroom;
        const float excess = std::abs(sample) - kKnee;
        if (excess > 0) sample = std::copysign(kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)), sample);
    }
}

/// A recording in memory, as the decoder reads it. A read that begins before `until` stops there, as if the
/// rest had not come yet.
struct Source {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    std::size_t until = SIZE_MAX;

    /// Where the largest of its pages begins, and its size; none if no page can be read.
    std::pair<std::size_t, std::size_t> largestPage() const {
        // A page: "OggS" and 22 bytes more of header, the count of its segments, their lengths, and then
        // they.
        constexpr std::size_t kHeader = 27;
        std::size_t largest = 0;
        std::size_t where = 0;
        for (std::size_t page = 0; page + kHeader <= bytes.size();) {
            const std::size_t segments = bytes[page + kHeader - 1];
            if (page + kHeader + segments > bytes.size()) break;
            std::size_t size = kHeader + segments;
            for (std::size_t i = 0; i < segments; ++i) size += bytes[page + kHeader + i];
            if (size > largest) {
                largest = size;
                where = page;
            }
            page += size;
        }
        return {where, largest};
    }
};

int readSource(void* stream, unsigned char* into, int wanted) {
    Source& source = *static_cast<Source*>(stream);
    std::size_t count =
        std::min(static_cast<std::size_t>(std::max(wanted, 0)), source.bytes.size() - source.at);
    if (source.at < source.until) count = std::min(count, source.until - source.at);
    std::copy_n(source.bytes.begin() + static_cast<std::ptrdiff_t>(source.at), count, into);
    source.at += count;
    return static_cast<int>(count);
}

int seekSource(void* stream, opus_int64 offset, int whence) {
    Source& source = *static_cast<Source*>(stream);
    const opus_int64 from = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? static_cast<opus_int64>(source.at)
                                                 : static_cast<opus_int64>(source.bytes.size());
    const opus_int64 to = from + offset;
    if (to < 0 || to > static_cast<opus_int64>(source.bytes.size())) return -1;
    source.at = static_cast<std::size_t>(to);
    return 0;
}

opus_int64 tellSource(void* stream) {
    return static_cast<opus_int64>(static_cast<Source*>(stream)->at);
}

constexpr OpusFileCallbacks kSourceCalls{readSource, seekSource, tellSource, nullptr};

}  // namespace

void SdlSound::Gain::begin(float volume) {
    wanted_ = volume;
    stopped_ = false;
    silent_ = false;
    now_ = target_ = volume;
    left_ = 0;
}

void SdlSound::Gain::scale(std::span<float> samples) {
    const bool stopped = stopped_;
    if (const float wanted = stopped ? 0.0F : wanted_.load(); wanted != target_) {
        target_ = wanted;
        left_ = kFadeSamples;
    }
    for (float& sample : samples) {
        if (left_ > 0) now_ += (target_ - now_) / static_cast<float>(left_--);
        sample *= now_ / kHeadroom;
    }
    if (stopped && left_ == 0) silent_ = true;
}

/// A playback, decoded on the mixer's thread as it plays, once or round and round. It keeps its own copy of
/// the recording, so that it may fade out after the recording is gone. A loop keeps what it decodes in its
/// first round and plays that again from then on, so that it costs no more than decoding it whole, without
/// the wait. All the memory it plays with is taken beforehand, as the mixer's thread must not wait for
/// memory. Music or a loop at volume 0, as all is while the game is paused or the music is switched off, is
/// not decoded, but its place moves on as if it played on unheard, so that it is raised where it would be by
/// then.
struct SdlSound::Stream {
    Stream(Bytes opus, Channel channel, bool loops, bool keeps)
        : bytes(opus.begin(), opus.end()), source{bytes}, channel(channel), loops(loops) {
        file.reset(op_open_callbacks(&source, &kSourceCalls, nullptr, 0, nullptr));
        const ogg_int64_t length = file ? op_pcm_total(file.get(), -1) : -1;
        if (length > 0) total = static_cast<std::size_t>(length);
        // Untouched, what is reserved costs nothing.
        if (keeps && total > 0) kept.reserve(round = keptRound = total);
        // The decoder takes its buffers at its first read, and its buffer of pages grows to hold the part of
        // a page that it has read and the next read. A read, the largest page read so that all of it but its
        // last byte waits in the buffer for a read more, and a seek back here give it all they will need, so
        // that it takes none on the mixer's thread.
        std::array<float, 2 * kBufferSamples> pair{};
        bool ready =
            file && op_read_float_stereo(file.get(), pair.data(), static_cast<int>(pair.size())) >= 0;
        const auto [page, size] = source.largestPage();
        source.until = page + size - 1;
        ready = ready && size > 0 && op_raw_seek(file.get(), static_cast<ogg_int64_t>(page)) == 0;
        source.until = SIZE_MAX;
        if (!ready || op_pcm_seek(file.get(), 0) != 0) file.reset();
    }
    /// The decoder holds the address of its source.
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    /// Adds its next samples to the mix; false once it has faded out or has nothing more to give.
    bool addTo(std::span<float> mix) {
        if (loops && total > 0 && gain.muted()) {
            passOver(mix.size());
            return true;
        }
        if (skipped > 0 && !catchUp()) return false;
        for (std::size_t at = 0; at < mix.size(); at += own.size()) {
            const std::span<float> part = mix.subspan(at, std::min(own.size(), mix.size() - at));
            filled = 0;
            bool over = false;
            while (!over && filled < part.size())
                over = !(replaying ? replay(part.size()) : decode(part.size()));
            // What is left of a sound that ends, or of one that cannot be read on, is silence.
            std::fill(own.begin() + static_cast<std::ptrdiff_t>(filled), own.end(), 0.0F);
            const std::span<float> mine = std::span(own).first(part.size());
            gain.scale(mine);
            for (std::size_t i = 0; i < part.size(); ++i) part[i] += mine[i];
            if (over) return false;
        }
        return !gain.silent();
    }

    std::vector<std::uint8_t> bytes;
    Source source;
    Handle<OggOpusFile, op_free> file;
    Gain gain;
    Channel channel;
    bool loops;
    /// Faded out or ended: the mixer's thread leaves it for the game's to let go.
    bool ended = false;

private:
    /// Adds up to `size` samples in all to `own` from the recording; false if it has none to give.
    bool decode(std::size_t size) {
        std::array<float, 2 * kBufferSamples> pair{};
        const std::size_t wanted = size - filled;
        const int got = op_read_float_stereo(file.get(), pair.data(), static_cast<int>(2 * wanted));
        if (got < 0 || (got == 0 && (rewound || !loops))) return false;
        rewound = got == 0;
        if (rewound && round > 0 && kept.size() == round) {
            replaying = true;
            return true;
        }
        if (rewound) {
            kept.clear();
            round = keptRound;
            return op_pcm_seek(file.get(), 0) == 0;
        }
        const auto first = static_cast<std::ptrdiff_t>(filled);
        for (int i = 0; i < got; ++i) own.at(filled++) = (pair.at(2 * i) + pair.at(2 * i + 1)) / 2;
        // A round longer than the recording said is not kept, nor any after it.
        if (kept.size() + static_cast<std::size_t>(got) > round) round = keptRound = 0;
        if (round > 0) kept.insert(kept.end(), own.begin() + first, own.begin() + first + got);
        return true;
    }

    /// Moves its place on by `count` samples, unheard.
    void passOver(std::size_t count) {
        if (replaying)
            next = (next + count) % kept.size();
        else
            skipped = (skipped + count) % total;
    }

    /// Takes the decoder on over the samples passed over unheard; false if it cannot be.
    bool catchUp() {
        const ogg_int64_t at = op_pcm_tell(file.get());
        if (at < 0) return false;
        const std::size_t to = (static_cast<std::size_t>(at) + skipped) % total;
        skipped = 0;
        rewound = false;
        // What is kept of this round no longer runs on unbroken from its start: the next round is kept
        // instead.
        kept.clear();
        round = 0;
        return op_pcm_seek(file.get(), static_cast<ogg_int64_t>(to)) == 0;
    }

    /// Adds up to `size` samples in all to `own` from those kept; false if there are none.
    bool replay(std::size_t size) {
        if (kept.empty()) return false;
        const std::size_t count = std::min(size - filled, kept.size() - next);
        std::copy_n(kept.begin() + static_cast<std::ptrdiff_t>(next), count,
                    own.begin() + static_cast<std::ptrdiff_t>(filled));
        filled += count;
        next = (next + count) % kept.size();
        return true;
    }

    std::array<float, kBufferSamples> own{};
    std::size_t filled = 0;  ///< Of `own`.
    std::vector<float> kept;
    std::size_t round = 0;      ///< The samples of a round, while they are being kept.
    std::size_t keptRound = 0;  ///< The samples of a round, for a loop that keeps one.
    std::size_t total = 0;      ///< The recording's samples, if it says.
    std::size_t skipped = 0;    ///< Passed over unheard in the round being decoded, and not yet caught up.
    bool rewound = false;
    bool replaying = false;
    std::size_t next = 0;
};

SdlSound::SdlSound() = default;

SdlSound::~SdlSound() {
    if (!open_.value_or(false)) return;
    bool sounding = false;
    {
        const std::lock_guard lock(streamGuard_);
        sounding = !streams_.empty();
    }
    // What sounds fades out before the device closes.
    stopAll();
    if (sounding) SDL_Delay(kFadeMilliseconds + kLetGoMilliseconds);
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
}

bool SdlSound::isOpen() {
    if (open_) return *open_;
    open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
            Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, 1, kBufferSamples, nullptr, 0) == 0;
    if (!*open_) return false;
    // All that sounds is mixed here, none of it in the mixer's own channels.
    Mix_AllocateChannels(0);
    Mix_SetPostMix(restoreLevel, nullptr);
    Mix_HookMusic(mixStreams, this);
    return true;
}

void SdlSound::mixStreams(void* self, Uint8* stream, int bytes) {
    auto& sound = *static_cast<SdlSound*>(self);
    const std::span<float> mix = samples(stream, bytes);
    std::fill(mix.begin(), mix.end(), 0.0F);
    const std::lock_guard lock(sound.streamGuard_);
    for (const std::unique_ptr<Stream>& one : sound.streams_) {
        if (!one->ended) one->ended = !one->addTo(mix);
    }
}

void SdlSound::letGo() {
    const std::lock_guard lock(streamGuard_);
    std::erase_if(streams_, [](const std::unique_ptr<Stream>& one) { return one->ended; });
}

Channel SdlSound::play(const Recording& recording, std::string_view, Mode mode, float volume) {
    if (!isOpen()) return kNoChannel;
    letGo();
    const bool music = mode == Mode::Music;
    auto stream = std::make_unique<Stream>(recording.opus, last_ + 1, mode != Mode::Once, mode == Mode::Loop);
    if (!stream->file) return kNoChannel;
    stream->gain.begin(volume);
    const std::lock_guard lock(streamGuard_);
    if (streams_.size() >= kVoices) return kNoChannel;
    if (music) {
        if (Stream* before = streamOf(music_)) before->gain.stop();
        music_ = stream->channel;
    }
    streams_.push_back(std::move(stream));
    return ++last_;
}

SdlSound::Stream* SdlSound::streamOf(Channel channel) const {
    if (channel == kNoChannel) return nullptr;
    const auto stream = seq::findIf(streams_, [&](const std::unique_ptr<Stream>& one) {
        return one->channel == channel && !one->ended && !one->gain.stopped();
    });
    return stream == streams_.end() ? nullptr : stream->get();
}

bool SdlSound::isPlaying(Channel channel) const {
    const std::lock_guard lock(streamGuard_);
    return streamOf(channel) != nullptr;
}

void SdlSound::setVolume(Channel channel, float volume) {
    const std::lock_guard lock(streamGuard_);
    if (Stream* stream = streamOf(channel)) stream->gain.set(volume);
}

void SdlSound::stop(Channel channel) {
    const std::lock_guard lock(streamGuard_);
    if (Stream* stream = streamOf(channel)) stream->gain.stop();
}

void SdlSound::stopAll() {
    const std::lock_guard lock(streamGuard_);
    for (const std::unique_ptr<Stream>& stream : streams_) stream->gain.stop();
}

}  // namespace pinewood
