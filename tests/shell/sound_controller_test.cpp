/*
 * Plays music, loops and single effects through a sound controller into a simulated output, and
 * checks which sounds start, at what volume, and what is reported as lacking. Small tables of
 * sounds stand in for a module's own, with gaps and unrecorded rows put in on purpose. The second
 * half covers recordings that arrive after they were asked for: a package is added while the game
 * runs, and music and loops still wanted must then start by themselves. The list of sounds heard
 * is emptied when read, so successive reads show just what started in between.
 */
#include "shell/sound_controller.h"

#include <gmock/gmock.h>

#include "tests/support/test_game.h"
#include "tools/baker/entries.h"

namespace pinewood {
namespace {

using Mode = SoundOutput::Mode;
using testing::ElementsAre;
using testing::FloatEq;
using testing::Optional;

// Music and sounds are numbered apart, so 0 is a tune here and a click below.
constexpr MusicId kTune{0};
constexpr MusicId kOtherTune{1};
constexpr SoundId kClick{0};
// The table has no row with this number, though it has rows on both sides of it.
constexpr SoundId kGap{1};
constexpr SoundId kHum{2};
// Has a row, but the recording named there does not exist.
constexpr SoundId kUnrecorded{3};

// The last column is a factor on the volume setting. It may exceed 1, as for the click.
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
    // Uses the game's stage and output, so it must be declared after them.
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
    // Asked for twice, the tune and the hum are heard once because they were still running; the
    // click is heard twice.
    EXPECT_THAT(game.heardIds(), ElementsAre("tune", "hum", "click", "click"));
}

TEST_F(SoundEngine, EverythingStartsAgainAfterThePlatformHasStoppedAll) {
    askForAll();
    game.tick();
    output.stopAll();
    // Read just to empty the list, so that the check below sees what starts after the stop.
    game.heardIds();
    askForAll();
    EXPECT_THAT(game.heardIds(), ElementsAre("tune", "hum", "click"));
}

TEST_F(SoundEngine, OneMusicPlaysAtATimeAndOutlastsTheEffects) {
    askForAll();
    engine.playMusic(kOtherTune);
    // Ends the hum and the click but must leave the music alone. The first tune has already been
    // ended by the second.
    engine.stopAllSoundEffects();
    for (const char* stopped : {"tune", "hum", "click"}) EXPECT_FALSE(output.volumeOf(stopped)) << stopped;
    EXPECT_TRUE(output.volumeOf("other tune"));
}

// Settings run from 0 to 100 and are held within that range: -5 counts as 0 and 150 as 100. The
// tune then plays at 1 x 0.5 = 0.5, where 150 taken as it stands would give 0.75. The click
// reaches 1 x 2 = 2. Both were started while muted, so they must have been running all along to
// have a volume at the end.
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
        // Stopping a sound that never played adds no message: the list below has one for each bad
        // number, and none for -1.
        engine.stopSound(id);
    }
    engine.playMusic(MusicId{7});
    engine.stopMusic();
    EXPECT_THAT(game.heardIds(), testing::IsEmpty());
    EXPECT_THAT(
        game.stage().takeMissing(),
        ElementsAre("no sound 1", "no sound 99", testing::HasSubstr("VAVClass/Nothing"), "no music 7"));
}

// Where content comes from afar, the music and long loops may come after the screen that asks for them.
constexpr SoundRow kLateTable[] = {
    {Mode::Music, 0, "late tune", "LateTune", 1},
    {Mode::Music, 1, "tune", "WelcomeSound_VAVClass", 1},
    {Mode::Loop, 0, "late hum", "LateHum", 1},
    {Mode::Once, 1, "late click", "LateClick", 1},
};
constexpr MusicId kLateTune{0};
constexpr SoundId kLateHum{0};

struct LateContent {
    TestGame game;
    SimulatedSound& output = game.headless.sound;
    SoundController engine{game.stage(), output, "VAVClass", kLateTable};
    baker::Blob package;

    /// The part with the late recordings comes, each a copy of the menu's music.
    void partComes() {
        // The welcome music comes with the game's own content, so its bytes make a playable
        // recording under any name.
        const Bytes welcome = game.stage().library.entry("opus", "VAVClass/WelcomeSound_VAVClass");
        baker::Entries entries;
        for (const char* name : {"VAVClass/LateTune", "VAVClass/LateHum", "VAVClass/LateClick"}) {
            // A recording takes two entries under one name, a header with its length and the
            // encoded sound.
            entries[entryKey("sound", name)] = baker::pack(SoundHeader{.seconds = 60});
            entries[entryKey("opus", name)].assign(welcome.begin(), welcome.end());
        }
        baker::writePackage(game.directory / "late.pack", entries);
        package = baker::readFile(game.directory / "late.pack");
        // The tests ask for nothing after this, so it is the arrival of the package that starts
        // the waiting sounds.
        game.stage().library.addPackage(package);
    }
};

TEST(SoundEngineWithLateContent, MusicAndLoopsAskedForStartWhenTheirRecordingComesAtTheVolumeSetSince) {
    LateContent late;
    late.engine.playMusic(kLateTune);
    late.engine.playSound(kLateHum);
    // The late click, an effect that plays once. It is not kept waiting, so it is missing from the
    // sounds heard below.
    late.engine.playSound(SoundId{1});
    // Set while the tune is still waiting, so it must be applied when the tune starts: 40 of 100
    // times a factor of 1 gives 0.4.
    late.engine.setMusicVolume(40);
    EXPECT_THAT(late.game.heardIds(), testing::IsEmpty());
    late.partComes();
    // An effect would come too late to mean anything.
    EXPECT_THAT(late.game.heardIds(), ElementsAre("late tune", "late hum"));
    EXPECT_THAT(late.output.volumeOf("late tune"), Optional(FloatEq(0.4F)));
    late.partComes();
    EXPECT_THAT(late.game.heardIds(), testing::IsEmpty()) << "a later part starts nothing again";
    // Where content has all come, what is asked for and not there is lacking.
    EXPECT_THAT(late.game.stage().takeMissing(), testing::SizeIs(3));
}

TEST(SoundEngineWithLateContent, WhatIsStoppedOrReplacedBeforeItsRecordingComesStaysSilent) {
    // One way to withdraw a request, and which of the two waiting sounds should still start when
    // the recordings come.
    struct Case {
        const char* name;
        std::function<void(SoundController&)> stop;
        bool tuneHeard;
        bool humHeard;
    };
    // Music and loops are withdrawn separately, so a case that ends one expects the other to be
    // heard; stopEverything ends both. The other music has its recording already and replaces the
    // tune that waits.
    const Case cases[] = {
        {"stopMusic", [](SoundController& engine) { engine.stopMusic(); }, false, true},
        {"another music", [](SoundController& engine) { engine.playMusic(MusicId{1}); }, false, true},
        {"toggleMusic", [](SoundController& engine) { engine.toggleMusic(); }, false, true},
        {"stopSound", [](SoundController& engine) { engine.stopSound(kLateHum); }, true, false},
        {"stopEverything", [](SoundController& engine) { engine.stopEverything(); }, false, false},
    };
    for (const Case& one : cases) {
        LateContent late;
        late.engine.playMusic(kLateTune);
        late.engine.playSound(kLateHum);
        one.stop(late.engine);
        late.partComes();
        // Neither sound could start before the package came, so a volume here means that its
        // request was still standing.
        EXPECT_EQ(late.output.volumeOf("late tune").has_value(), one.tuneHeard) << one.name;
        EXPECT_EQ(late.output.volumeOf("late hum").has_value(), one.humHeard) << one.name;
        late.game.stage().takeMissing();
    }
}

}  // namespace
}  // namespace pinewood
