#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "stage/stage.h"

namespace pinewood {

/// Effects and musics are numbered apart.
enum class SoundId : int {};
enum class MusicId : int {};

/// One row of a module's `sounds.def`.
struct SoundRow {
    SoundOutput::Mode mode;
    int number;
    std::string_view id;
    std::string_view recording;
    float factor;
    std::string_view effects{};  ///< Its effect labels, as `sounds.def` gives them.
};

/// One recorded sound with its volume factor and its latest playback. Volumes are from 0 to 1.
class CustomSound {
public:
    CustomSound(Stage& stage, SoundOutput& output, const SoundRow& row, std::string_view module);

    /// Starts from the beginning; a loop that is running goes on as it is. A music or loop whose recording
    /// has not come yet starts when it comes, unless it is stopped first.
    void playSound(float volume);
    void stopSound();
    /// Changes a running playback, or one that waits for its recording.
    void setVolume(float volume);
    bool isPlaying() const;
    /// Starts the playback that waits for its recording, if it has come now.
    void startIfCome();
    /// It will not start when its recording comes.
    void forgetAwaited() { awaited_.reset(); }

private:
    void start(const Recording& recording, float volume);

    Stage* stage_;
    SoundOutput* output_;
    const SoundRow* row_;
    std::string recordingName_;
    Channel channel_ = kNoChannel;
    bool asked_ =
        false;  ///< Started and not stopped since, with or without a channel: mouths move either way.
    std::optional<float> awaited_;  ///< The volume of a start that waits for its recording.
};

/// The sound engine: one module's table of sounds. Volumes are from 0 to 100, and "off" is a volume of 0.
/// A number without a row is reported as missing, and otherwise ignored.
class SoundController {
public:
    /// `table` must outlive the controller.
    SoundController(Stage& stage, SoundOutput& output, std::string_view module,
                    std::span<const SoundRow> table);

    SoundController(const SoundController&) = delete;
    SoundController& operator=(const SoundController&) = delete;
    virtual ~SoundController() = default;

    void playSound(SoundId id);
    /// Cheap enough to call in every frame.
    void stopSound(SoundId id);
    void stopCurrentSound();
    void stopAllSoundEffects();
    bool isPlaying(SoundId id) const;
    void setSoundVolume(int volume);
    /// Changes the running playback of this one sound.
    void setVolume(SoundId id, int volume);

    /// Stops any other music; if this one is playing, it goes on.
    void playMusic(MusicId id);
    void startCurrentMusic();
    void stopMusic();
    void stopAllMusics();
    /// Whether the current music sounds now, whatever its volume.
    bool isMusicPlaying() const;
    void setMusicVolume(int volume);
    void setVolume(MusicId id, int volume);
    /// Lowers the current music by a twentieth, but not below `upto` percent of its usual volume.
    void reduseMusicVolume(int upto = 0);
    void setNormalMusicVolume();

    /// Unlike a volume of 0, these keep sounds from starting at all. Setting a volume switches on again.
    void toggleMusic();
    void toggleSound() { isSoundOn_ = !isSoundOn_; }

    /// Stops every sound of the application, whoever started it, and this controller's that wait.
    void stopEverything();

private:
    using Slots = std::vector<std::optional<CustomSound>>;

    template <typename Act>
    void eachSound(Act act);

    Stage& stage_;
    SoundOutput& output_;
    Slots sounds_;
    Slots musics_;
    float soundVolume_ = 0.6F;
    float musicVolume_ = 0.6F;
    float musicShare_ = 1;  ///< What is left of the music after `reduseMusicVolume`.
    bool isSoundOn_ = true;
    bool isMusicOn_ = true;
    int currentSoundIndex_ = -1;
    int currentMusicIndex_ = -1;
    Library::Watch contentCome_;  ///< Content comes while the game runs, where it comes from afar.
};

}  // namespace pinewood
