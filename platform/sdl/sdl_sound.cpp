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

/// A music, decoded as it plays, round and round. It keeps its own copy of the recording, so that it may fade
/// out after the recording is gone.
struct SdlSound::Stream {
    explicit Stream(Bytes opus) : bytes(opus.begin(), opus.end()) {
        file.reset(op_open_memory(bytes.data(), bytes.size(), nullptr));
    }

    /// Adds its next samples to the mix; false once it has nothing more to give.
    bool addTo(std::span<float> mix) {
        std::array<float, 2 * kBufferSamples> pair{};
        std::vector<float> own;
        own.reserve(mix.size());
        bool rewound = false;
        while (own.size() < mix.size()) {
            const std::size_t wanted = std::min(kBufferSamples * std::size_t{1}, mix.size() - own.size());
            const int got = op_read_float_stereo(file.get(), pair.data(), static_cast<int>(2 * wanted));
            if (got < 0 || (got == 0 && rewound)) return false;
            if (got == 0) {
                rewound = true;
                if (op_pcm_seek(file.get(), 0) != 0) return false;
                continue;
            }
            rewound = false;
            for (int i = 0; i < got; ++i) own.push_back((pair[2 * i] + pair[2 * i + 1]) / 2);
        }
        scale(own, gain);
        for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += own[i];
        return gain.fadeLeft != 0;
    }

    std::vector<std::uint8_t> bytes;
    Handle<OggOpusFile, op_free> file;
    Gain gain;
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
    std::erase_if(sound.fading_, [&](const std::unique_ptr<Stream>& fading) { return !fading->addTo(mix); });
}

Channel SdlSound::play(const Recording& recording, std::string_view, Mode mode, float volume) {
    if (!isOpen()) return kNoChannel;
    return mode == Mode::Music ? playMusic(recording, volume)
                               : playEffect(recording, mode == Mode::Loop, volume);
}

Channel SdlSound::playMusic(const Recording& recording, float volume) {
    auto stream = std::make_unique<Stream>(recording.opus);
    const std::lock_guard lock(musicGuard_);
    fadeMusic();
    if (!stream->file) return kNoChannel;
    stream->gain.volume = volume;
    music_ = std::move(stream);
    return musicChannel_ = ++last_;
}

void SdlSound::fadeMusic() {
    if (!music_) return;
    music_->gain.fadeLeft = kFadeSamples;
    fading_.push_back(std::move(music_));
    musicChannel_ = kNoChannel;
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

bool SdlSound::isPlaying(Channel channel) const {
    return (channel != kNoChannel && channel == musicChannel_) || voiceOf(channel);
}

void SdlSound::setVolume(Channel channel, float volume) {
    if (channel != kNoChannel && channel == musicChannel_) {
        const std::lock_guard lock(musicGuard_);
        if (music_) music_->gain.volume = volume;
    }
    if (const auto number = voiceOf(channel))
        voices_.at(static_cast<std::size_t>(*number)).gain.volume = volume;
}

void SdlSound::stop(Channel channel) {
    if (channel != kNoChannel && channel == musicChannel_) {
        const std::lock_guard lock(musicGuard_);
        fadeMusic();
    }
    if (const auto number = voiceOf(channel)) {
        Voice& voice = voices_.at(static_cast<std::size_t>(*number));
        voice.gain.fadeLeft = kFadeSamples;
        voice.channel = kNoChannel;
        Mix_ExpireChannel(*number, kFadeMilliseconds + kLetGoMilliseconds);
    }
}

void SdlSound::stopAll() {
    stop(musicChannel_);
    for (const Voice& voice : voices_) stop(voice.channel);
}

}  // namespace pinewood
