#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <opusfile.h>

#include "platform/sequences.h"

namespace pinewood {
namespace {

constexpr int kSampleRate = 48000;
constexpr int kBufferSamples = 1024;
constexpr std::size_t kDecodedBytes = std::size_t{6} << 20U;
/// The mixer cannot amplify, so all is mixed this much too soft and raised afterwards.
constexpr float kHeadroom = 2;
/// Above this level the mix is bent, so that it never clips.
constexpr float kKnee = 0.8F;
/// How long a stopped sound takes to die away, and how long the mixer is given beyond that to let it go.
constexpr int kFadeMilliseconds = 20;
constexpr int kFadeSamples = kSampleRate * kFadeMilliseconds / 1000;
constexpr int kLetGoMilliseconds = 50;
/// A loop longer than this is decoded as it plays: decoded whole, it would hold up the game for a tenth of a
/// second or more as it starts.
constexpr double kLongestDecodedLoop = 8;

std::span<float> samples(void* stream, int bytes) {
    return {static_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)};
}

/// Scales the samples by the gain and, once a fade has begun, down to silence.
void scale(std::span<float> samples, SdlSound::Gain& gain) {
    const float factor = gain.volume.load() / kHeadroom;
    int left = gain.fadeLeft.load();
    if (left < 0) {
        for (float& sample : samples) sample *= factor;
        return;
    }
    for (float& sample : samples) {
        sample *= factor * static_cast<float>(left) / kFadeSamples;
        left = std::max(0, left - 1);
    }
    gain.fadeLeft = left;
}

void applyGain(int, void* stream, int bytes, void* gain) {
    scale(samples(stream, bytes), *static_cast<SdlSound::Gain*>(gain));
}

void restoreLevel(void*, Uint8* stream, int bytes) {
    for (float& sample : samples(stream, bytes)) {
        sample *= kHeadroom;
        const float excess = std::abs(sample) - kKnee;
        if (excess > 0) sample = std::copysign(kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)), sample);
    }
}

SDL_RWops* reader(const Recording& recording) {
    return SDL_RWFromConstMem(recording.opus.data(), static_cast<int>(recording.opus.size()));
}

}  // namespace

/// A music or a long loop, decoded as it plays, round and round. It keeps its own copy of the recording, so
/// that it may fade out after the recording is gone. A loop keeps what it decodes in its first round and
/// plays that again from then on, so that it costs no more than decoding it whole, without the wait.
struct SdlSound::Stream {
    Stream(Bytes opus, Channel channel, bool keeps) : bytes(opus.begin(), opus.end()), channel(channel) {
        file.reset(op_open_memory(bytes.data(), bytes.size(), nullptr));
        const ogg_int64_t length = file ? op_pcm_total(file.get(), -1) : -1;
        // Reserved beforehand, as the mixer's thread must not wait for memory; untouched, it costs nothing.
        if (keeps && length > 0) kept.reserve(round = static_cast<std::size_t>(length));
    }

    /// Adds its next samples to the mix; false once it has nothing more to give.
    bool addTo(std::span<float> mix) {
        std::vector<float> own;
        own.reserve(mix.size());
        while (own.size() < mix.size()) {
            if (!(replaying ? replay(own, mix.size()) : decode(own, mix.size()))) return false;
        }
        scale(own, gain);
        for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += own[i];
        return gain.fadeLeft != 0;
    }

    std::vector<std::uint8_t> bytes;
    Handle<OggOpusFile, op_free> file;
    Gain gain;
    Channel channel;

private:
    /// Adds up to `size` samples in all to `own` from the recording; false if it has none to give.
    bool decode(std::vector<float>& own, std::size_t size) {
        std::array<float, 2 * kBufferSamples> pair{};
        const std::size_t wanted = std::min(std::size_t{kBufferSamples}, size - own.size());
        const int got = op_read_float_stereo(file.get(), pair.data(), static_cast<int>(2 * wanted));
        if (got < 0 || (got == 0 && rewound)) return false;
        rewound = got == 0;
        if (rewound && round > 0 && kept.size() == round) {
            replaying = true;
            return true;
        }
        if (rewound) {
            kept.clear();
            return op_pcm_seek(file.get(), 0) == 0;
        }
        const auto first = static_cast<std::ptrdiff_t>(own.size());
        for (int i = 0; i < got; ++i) own.push_back((pair[2 * i] + pair[2 * i + 1]) / 2);
        // A round longer than the recording said is not kept.
        if (kept.size() + static_cast<std::size_t>(got) > round) round = 0;
        if (round > 0) kept.insert(kept.end(), own.begin() + first, own.end());
        return true;
    }

    /// Adds up to `size` samples in all to `own` from those kept; false if there are none.
    bool replay(std::vector<float>& own, std::size_t size) {
        if (kept.empty()) return false;
        const std::size_t count = std::min(size - own.size(), kept.size() - next);
        own.insert(own.end(), kept.begin() + static_cast<std::ptrdiff_t>(next),
                   kept.begin() + static_cast<std::ptrdiff_t>(next + count));
        next = (next + count) % kept.size();
        return true;
    }

    std::vector<float> kept;
    std::size_t round = 0;  ///< The samples of a round, while they are being kept.
    bool rewound = false;
    bool replaying = false;
    std::size_t next = 0;
};

SdlSound::SdlSound() : decoded_(kDecodedBytes) {}

SdlSound::~SdlSound() {
    if (!open_.value_or(false)) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (Voice& voice : voices_) voice.sound.reset();
    decoded_.reset();
    Mix_CloseAudio();
    Mix_Quit();
}

bool SdlSound::isOpen() {
    if (open_) return *open_;
    open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
            Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, 1, kBufferSamples, nullptr, 0) == 0;
    if (!*open_) return false;
    Mix_AllocateChannels(kVoices);
    Mix_SetPostMix(restoreLevel, nullptr);
    Mix_HookMusic(mixMusic, this);
    return true;
}

void SdlSound::mixMusic(void* self, Uint8* stream, int bytes) {
    auto& sound = *static_cast<SdlSound*>(self);
    const std::span<float> mix = samples(stream, bytes);
    std::fill(mix.begin(), mix.end(), 0.0F);
    const std::lock_guard lock(sound.musicGuard_);
    if (sound.music_ && !sound.music_->addTo(mix)) sound.music_.reset();
    const auto ended = [&](const std::unique_ptr<Stream>& one) { return !one->addTo(mix); };
    std::erase_if(sound.longLoops_, ended);
    std::erase_if(sound.fading_, ended);
}

Channel SdlSound::play(const Recording& recording, std::string_view, Mode mode, float volume) {
    if (!isOpen()) return kNoChannel;
    if (mode == Mode::Music) return playMusic(recording, volume);
    if (mode == Mode::Loop && recording.seconds > kLongestDecodedLoop) return playLongLoop(recording, volume);
    return playEffect(recording, mode == Mode::Loop, volume);
}

Channel SdlSound::playMusic(const Recording& recording, float volume) {
    auto stream = std::make_unique<Stream>(recording.opus, last_ + 1, false);
    const std::lock_guard lock(musicGuard_);
    fadeMusic();
    if (!stream->file) return kNoChannel;
    stream->gain.volume = volume;
    music_ = std::move(stream);
    return ++last_;
}

Channel SdlSound::playLongLoop(const Recording& recording, float volume) {
    auto stream = std::make_unique<Stream>(recording.opus, last_ + 1, true);
    if (!stream->file) return kNoChannel;
    stream->gain.volume = volume;
    const std::lock_guard lock(musicGuard_);
    longLoops_.push_back(std::move(stream));
    return ++last_;
}

void SdlSound::fade(std::unique_ptr<Stream> stream) {
    if (!stream) return;
    stream->gain.fadeLeft = kFadeSamples;
    fading_.push_back(std::move(stream));
}

void SdlSound::fadeMusic() {
    fade(std::move(music_));
}

Channel SdlSound::playEffect(const Recording& recording, bool loops, float volume) {
    const int number = Mix_GroupAvailable(-1);
    if (number < 0) return kNoChannel;
    // A voice that is fading out still plays, and so keeps its recording.
    for (std::size_t ended = 0; ended < voices_.size(); ++ended) {
        if (Mix_Playing(static_cast<int>(ended)) == 0) voices_.at(ended).sound.reset();
    }
    Voice& voice = voices_.at(static_cast<std::size_t>(number));
    voice.sound = decoded_->get(
        &recording, [&] { return Decoded{decltype(Decoded::chunk)(Mix_LoadWAV_RW(reader(recording), 1))}; });
    if (!voice.sound->chunk) return kNoChannel;
    voice.gain.volume = volume;
    voice.gain.fadeLeft = -1;
    Mix_UnregisterAllEffects(number);
    Mix_RegisterEffect(number, applyGain, nullptr, &voice.gain);
    Mix_PlayChannel(number, voice.sound->chunk.get(), loops ? -1 : 0);
    return voice.channel = ++last_;
}

std::optional<int> SdlSound::voiceOf(Channel channel) const {
    const auto* voice = seq::find(voices_, channel, &Voice::channel);
    if (channel == kNoChannel || voice == voices_.end()) return std::nullopt;
    const auto number = static_cast<int>(voice - voices_.begin());
    return Mix_Playing(number) != 0 ? std::optional(number) : std::nullopt;
}

SdlSound::Stream* SdlSound::streamOf(Channel channel) const {
    if (channel == kNoChannel) return nullptr;
    if (music_ && music_->channel == channel) return music_.get();
    const auto loop = seq::find(longLoops_, channel, &Stream::channel);
    return loop == longLoops_.end() ? nullptr : loop->get();
}

bool SdlSound::isPlaying(Channel channel) const {
    const std::lock_guard lock(musicGuard_);
    return streamOf(channel) != nullptr || voiceOf(channel);
}

void SdlSound::setVolume(Channel channel, float volume) {
    {
        const std::lock_guard lock(musicGuard_);
        if (Stream* stream = streamOf(channel)) stream->gain.volume = volume;
    }
    if (const auto number = voiceOf(channel))
        voices_.at(static_cast<std::size_t>(*number)).gain.volume = volume;
}

void SdlSound::stop(Channel channel) {
    {
        const std::lock_guard lock(musicGuard_);
        if (music_ && music_->channel == channel) return fadeMusic();
        if (const auto loop = seq::find(longLoops_, channel, &Stream::channel); loop != longLoops_.end()) {
            fade(std::move(*loop));
            longLoops_.erase(loop);
            return;
        }
    }
    if (const auto number = voiceOf(channel)) {
        Voice& voice = voices_.at(static_cast<std::size_t>(*number));
        voice.gain.fadeLeft = kFadeSamples;
        voice.channel = kNoChannel;
        Mix_ExpireChannel(*number, kFadeMilliseconds + kLetGoMilliseconds);
    }
}

void SdlSound::stopAll() {
    {
        const std::lock_guard lock(musicGuard_);
        fadeMusic();
        for (std::unique_ptr<Stream>& loop : longLoops_) fade(std::move(loop));
        longLoops_.clear();
    }
    for (const Voice& voice : voices_) stop(voice.channel);
}

}  // namespace pinewood
