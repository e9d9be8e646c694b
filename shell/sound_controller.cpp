/*
 * Plays a module's music and effects from a table of rows, kept in two lists of slots, one for
 * music and one for the rest, each indexed by the row's number. A call with an id finds its slot
 * through `slotOf`, and the `CustomSound` there looks up the recording, drives one output channel
 * and tells `speech` when it begins and ends. Music or a loop whose recording has not come yet
 * remembers its volume and starts when the library reports new content. Volumes from 0 to 100
 * become shares of 1, and each row's own factor is applied last.
 */
#include "shell/sound_controller.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace pinewood {
namespace {

using Mode = SoundOutput::Mode;

constexpr float kFull = 100;

/// The sound in that slot. A number below 0 stands for none; one that the table lacks is the code's fault,
/// reported, and otherwise ignored.
template <typename Slots, typename Id>
auto* slotOf(Stage& stage, Slots& slots, Id id) {
    using Sound = std::remove_reference_t<decltype(*slots.front())>;
    const int number = static_cast<int>(id);
    const auto index = static_cast<std::size_t>(number);
    // Numbers that the table skips leave empty slots, so being within the list is not enough.
    if (number >= 0 && index < slots.size() && slots[index]) return &*slots[index];
    if (number >= 0) {
        constexpr bool kMusic = std::is_same_v<Id, MusicId>;
        stage.reportMissing(std::string(kMusic ? "no music " : "no sound ") + std::to_string(number));
    }
    return static_cast<Sound*>(nullptr);
}

float share(int volume) {
    return static_cast<float>(std::max(0, volume)) / kFull;
}

}  // namespace

// Keeps the address of the row, not a copy, so the table must outlive the sound.
CustomSound::CustomSound(Stage& stage, SoundOutput& output, const SoundRow& row, std::string_view module)
    : stage_(&stage),
      output_(&output),
      row_(&row),
      recordingName_(std::string(module) + "/" + std::string(row.recording)) {}

void CustomSound::playSound(float volume) {
    // Music and loops that are already playing run on without a break; an effect is cut off and
    // starts again.
    if (row_->mode != Mode::Once && isPlaying()) return;
    stopSound();
    const Recording* recording = stage_->library.recording(recordingName_);
    if (recording) return start(*recording, volume);
    // Music and long loops may come after the lines; an effect would be too late by then.
    if (row_->mode != Mode::Once) awaited_ = volume;
    stage_->reportMissing("no recording " + recordingName_);
}

void CustomSound::start(const Recording& recording, float volume) {
    channel_ = output_->play(recording, row_->id, row_->mode, volume * row_->factor);
    // The row is the key under which `stopSound` ends this entry, and `asked_` notes that an end
    // is owed.
    stage_->speech.begin(row_, recording, row_->mode != Mode::Once, stage_->seconds());
    asked_ = true;
}

void CustomSound::startIfCome() {
    if (!awaited_) return;
    // The wait is cleared as the sound starts, so later content does not start it twice. If the
    // recording is still lacking, the wait goes on.
    if (const Recording* recording = stage_->library.recording(recordingName_))
        start(*recording, *std::exchange(awaited_, std::nullopt));
}

void CustomSound::stopSound() {
    // Comes before the early return: a sound that only waits has never begun, but must not start
    // later.
    forgetAwaited();
    if (!std::exchange(asked_, false)) return;
    output_->stop(std::exchange(channel_, kNoChannel));
    stage_->speech.end(row_);
}

void CustomSound::setVolume(float volume) {
    // Kept without the row's factor, which `start` will apply.
    if (awaited_) awaited_ = volume;
    if (channel_ != kNoChannel) output_->setVolume(channel_, volume * row_->factor);
}

bool CustomSound::isPlaying() const {
    return channel_ != kNoChannel && output_->isPlaying(channel_);
}

SoundController::SoundController(Stage& stage, SoundOutput& output, std::string_view module,
                                 std::span<const SoundRow> table)
    : stage_(stage), output_(output) {
    for (const SoundRow& row : table) {
        Slots& slots = row.mode == Mode::Music ? musics_ : sounds_;
        const auto index = static_cast<std::size_t>(row.number);
        // Rows 1 and 3 alone make a list of four, with 0 and 2 empty. If a number comes twice in
        // one list, the later row wins.
        slots.resize(std::max(slots.size(), index + 1));
        slots[index].emplace(stage, output, row, module);
    }
    // The callback holds `this`, so the controller must stay where it is while the watch lasts.
    contentCome_ = stage.library.watch([this] { eachSound(&CustomSound::startIfCome); });
}

template <typename Act>
void SoundController::eachSound(Act act) {
    for (Slots* slots : {&musics_, &sounds_}) {
        for (auto& sound : *slots) {
            if (sound) std::invoke(act, *sound);
        }
    }
}

void SoundController::playSound(SoundId id) {
    // Noted even while effects are off, so `stopCurrentSound` means the last one asked for, heard
    // or not.
    currentSoundIndex_ = static_cast<int>(id);
    if (auto* sound = slotOf(stage_, sounds_, id); sound && isSoundOn_) sound->playSound(soundVolume_);
}

void SoundController::stopSound(SoundId id) {
    if (auto* sound = slotOf(stage_, sounds_, id)) sound->stopSound();
}

void SoundController::stopCurrentSound() {
    stopSound(SoundId{currentSoundIndex_});
}

void SoundController::stopAllSoundEffects() {
    for (auto& sound : sounds_) {
        if (sound) sound->stopSound();
    }
}

bool SoundController::isPlaying(SoundId id) const {
    const auto* sound = slotOf(stage_, sounds_, id);
    return sound && sound->isPlaying();
}

void SoundController::setSoundVolume(int volume) {
    soundVolume_ = share(volume);
    isSoundOn_ = true;
    for (auto& sound : sounds_) {
        if (sound) sound->setVolume(soundVolume_);
    }
}

void SoundController::setVolume(SoundId id, int volume) {
    // Holds for the current playing only: the next `playSound` passes the common volume again.
    if (auto* sound = slotOf(stage_, sounds_, id)) sound->setVolume(share(volume));
}

void SoundController::playMusic(MusicId id) {
    // Must run before the index changes, as `stopMusic` stops whatever the index names. Asking for
    // the current piece again lets it play on.
    if (static_cast<int>(id) != currentMusicIndex_) stopMusic();
    currentMusicIndex_ = static_cast<int>(id);
    if (isMusicOn_) startCurrentMusic();
}

void SoundController::startCurrentMusic() {
    if (auto* music = slotOf(stage_, musics_, MusicId{currentMusicIndex_})) music->playSound(musicVolume_);
}

void SoundController::stopMusic() {
    // The index is kept, so switching music on again brings back the same piece.
    if (auto* music = slotOf(stage_, musics_, MusicId{currentMusicIndex_})) music->stopSound();
    musicShare_ = 1;
}

bool SoundController::isMusicPlaying() const {
    const auto* music = slotOf(stage_, musics_, MusicId{currentMusicIndex_});
    return music && music->isPlaying();
}

void SoundController::stopAllMusics() {
    for (auto& music : musics_) {
        if (music) music->stopSound();
    }
}

void SoundController::setMusicVolume(int volume) {
    musicVolume_ = std::min(1.0F, share(volume));
    setNormalMusicVolume();
    // Setting a volume also switches music on, and starts the current piece only if it was off.
    if (!std::exchange(isMusicOn_, true)) startCurrentMusic();
}

void SoundController::setVolume(MusicId id, int volume) {
    if (auto* music = slotOf(stage_, musics_, id)) music->setVolume(share(volume));
}

void SoundController::reduseMusicVolume(int upto) {
    constexpr float kStep = 0.95F;
    auto* music = slotOf(stage_, musics_, MusicId{currentMusicIndex_});
    // Each call takes 5% off, unless that would pass below `upto`, a percentage of the normal
    // volume. With 90 the share goes 1, 0.95, 0.9025 and stays there, since the next step would
    // give 0.857.
    if (!music || musicShare_ * kStep < share(upto)) return;
    musicShare_ *= kStep;
    music->setVolume(musicVolume_ * musicShare_);
}

void SoundController::setNormalMusicVolume() {
    musicShare_ = 1;
    if (auto* music = slotOf(stage_, musics_, MusicId{currentMusicIndex_})) music->setVolume(musicVolume_);
}

void SoundController::toggleMusic() {
    isMusicOn_ = !isMusicOn_;
    isMusicOn_ ? startCurrentMusic() : stopMusic();
}

void SoundController::stopEverything() {
    // Waiting sounds have no channel for `stopAll` to stop, and would otherwise start when their
    // recordings come.
    eachSound(&CustomSound::forgetAwaited);
    output_.stopAll();
    stage_.speech.endAll();
}

}  // namespace pinewood
