#include "platform/sdl/sdl_sound.h"

#include <SDL.h>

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

std::span<float> samples(void* stream, int bytes) {
    return {static_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)};
}

void applyGain(int, void* stream, int bytes, void* gain) {
    const float factor = static_cast<std::atomic<float>*>(gain)->load() / kHeadroom;
    for (float& sample : samples(stream, bytes)) sample *= factor;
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

SdlSound::SdlSound() : decoded_(kDecodedBytes) {}

SdlSound::~SdlSound() {
    if (!open_.value_or(false)) return;
    SdlSound::stopAll();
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
    return true;
}

Channel SdlSound::play(const Recording& recording, std::string_view, Mode mode, float volume) {
    if (!isOpen()) return kNoChannel;
    return mode == Mode::Music ? playMusic(recording, volume)
                               : playEffect(recording, mode == Mode::Loop, volume);
}

Channel SdlSound::playMusic(const Recording& recording, float volume) {
    stop(musicChannel_);
    music_.reset(Mix_LoadMUSType_RW(reader(recording), MUS_OPUS, 1));
    if (!music_) return kNoChannel;
    musicChannel_ = ++last_;
    setVolume(musicChannel_, volume);
    Mix_PlayMusic(music_.get(), -1);
    return musicChannel_;
}

Channel SdlSound::playEffect(const Recording& recording, bool loops, float volume) {
    const int number = Mix_GroupAvailable(-1);
    if (number < 0) return kNoChannel;
    for (Voice& ended : voices_) {
        if (!isPlaying(ended.channel)) ended.sound.reset();
    }
    Voice& voice = voices_.at(static_cast<std::size_t>(number));
    voice.sound = decoded_->get(
        &recording, [&] { return Decoded{decltype(Decoded::chunk)(Mix_LoadWAV_RW(reader(recording), 1))}; });
    if (!voice.sound->chunk) return kNoChannel;
    voice.gain = volume;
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
    return (music_ && channel == musicChannel_) || voiceOf(channel);
}

void SdlSound::setVolume(Channel channel, float volume) {
    if (music_ && channel == musicChannel_)
        Mix_VolumeMusic(static_cast<int>(std::lround(MIX_MAX_VOLUME * volume / kHeadroom)));
    if (const auto number = voiceOf(channel)) voices_.at(static_cast<std::size_t>(*number)).gain = volume;
}

void SdlSound::stop(Channel channel) {
    if (channel == musicChannel_) music_.reset();
    if (const auto number = voiceOf(channel)) Mix_HaltChannel(*number);
}

void SdlSound::stopAll() {
    music_.reset();
    if (open_.value_or(false)) Mix_HaltChannel(-1);
}

}  // namespace pinewood
