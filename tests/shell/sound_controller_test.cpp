#include "shell/sound_controller.h"

#include <gmock/gmock.h>

#include "tests/support/test_game.h"

namespace pinewood {
namespace {

using Mode = SoundOutput::Mode;
using testing::ElementsAre;
using testing::FloatEq;
using testing::Optional;

constexpr MusicId kTune{0};
constexpr MusicId kOtherTune{1};
constexpr SoundId kClick{0};
constexpr SoundId kGap{1};
constexpr SoundId kHum{2};
constexpr SoundId kUnrecorded{3};

constexpr SoundRow kTable[] = {
    {Mode::Music, 0, "tune", "WelcomeSound_VAVClass", 0.5F},
    {Mode::Music, 1, "other tune", "WelcomeSound_VAVClass", 1},
    {Mode::Once, 0, "click", "SelectionSound_VAVClass", 2},
    {Mode::Loop, 2, "hum", "SelectionSound_VAVClass", 1},
    {Mode::Once, 3, "unrecorded", "Nothing", 1},
};

struct SoundEngine : testing::Test {
    TestGame game;
    SimulatedSound& output = game.headless.sound;
    SoundController engine{game.stage(), output, "VAVClass", kTable};

    void askForAll() {
        engine.playMusic(kTune);
        engine.playSound(kHum);
        engine.playSound(kClick);
    }
};

TEST_F(SoundEngine, AskedAgainAnEffectRestartsButMusicAndLoopsGoOn) {
    askForAll();
    askForAll();
    EXPECT_THAT(game.heardIds(), ElementsAre("tune", "hum", "click", "click"));
}

TEST_F(SoundEngine, EverythingStartsAgainAfterThePlatformHasStoppedAll) {
    askForAll();
    game.tick();
    output.stopAll();
    game.heardIds();
    askForAll();
    EXPECT_THAT(game.heardIds(), ElementsAre("tune", "hum", "click"));
}

TEST_F(SoundEngine, OneMusicPlaysAtATimeAndOutlastsTheEffects) {
    askForAll();
    engine.playMusic(kOtherTune);
    engine.stopAllSoundEffects();
    for (const char* stopped : {"tune", "hum", "click"}) EXPECT_FALSE(output.volumeOf(stopped)) << stopped;
    EXPECT_TRUE(output.volumeOf("other tune"));
}

TEST_F(SoundEngine, MutedSoundsRunOnAndComeBackAtVolumeTimesFactor) {
    engine.setMusicVolume(-5);
    engine.setSoundVolume(-5);
    askForAll();
    EXPECT_THAT(output.volumeOf("tune"), Optional(0));
    EXPECT_THAT(output.volumeOf("click"), Optional(0));
    engine.setMusicVolume(150);
    engine.setSoundVolume(100);
    EXPECT_THAT(output.volumeOf("tune"), Optional(FloatEq(0.5F)));
    EXPECT_THAT(output.volumeOf("click"), Optional(FloatEq(2)));
}

TEST_F(SoundEngine, ANumberWithoutARowOrARecordingIsReportedAndPlaysNothing) {
    // Below 0 is no sound at all, as before anything has played.
    for (const SoundId id : {SoundId{-1}, kGap, SoundId{99}, kUnrecorded}) {
        engine.playSound(id);
        engine.stopSound(id);
    }
    engine.playMusic(MusicId{7});
    engine.stopMusic();
    EXPECT_THAT(game.heardIds(), testing::IsEmpty());
    EXPECT_THAT(
        game.stage().takeMissing(),
        ElementsAre("no sound 1", "no sound 99", testing::HasSubstr("VAVClass/Nothing"), "no music 7"));
}

}  // namespace
}  // namespace pinewood
