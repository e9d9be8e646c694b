/*
 * Drives the shell from the preloader through the menu and its panels, popups and pages by taps
 * and keys, and checks the shell's state, the music and what the device was told. The fixtures
 * build on each other: one stands at the preloader, the next has already tapped through to the
 * menu. A last fixture starts the game on a store whose writes fail. Panels and popups move over
 * several frames, so the tests either wait a fixed settling time or tick until a button can be
 * reached.
 */
#include <gmock/gmock.h>

#include <array>
#include <set>

#include "tests/support/test_game.h"

namespace pinewood {
namespace {

using Kind = InputEvent::Kind;
using testing::ElementsAre;
using testing::FloatEq;
using testing::Optional;

/// Long enough for any panel or popup to open or close.
constexpr int kSettleFrames = 25;

struct Preloader : testing::Test, TestGame {
    HeadlessDevice& device = headless.device;

    /// Taps the button as soon as a tap reaches it.
    void press(std::string_view button) {
        // Gives up waiting after 50 frames and taps all the same, so a button may still be sliding
        // in when it is tapped.
        tickUntil([&] { return target(button).has_value(); }, 2 * kSettleFrames);
        tapOn(button);
    }
    const std::string& state() const { return game.shellState(); }
    // Empty when the music is not playing at all, 0 when it runs on muted; the tests below tell
    // the two apart.
    std::optional<float> menuMusic() const { return headless.sound.volumeOf("MUSIC_WELCOME"); }
};

struct Menu : Preloader {
    Menu() { press("start2"); }
};

TEST_F(Preloader, OffersItsStartButtonWithinTwoSecondsAndLeadsToTheMenu) {
    EXPECT_THAT(device.screenViews, ElementsAre("MRPinewood"));
    EXPECT_FALSE(target("BtnPlay"));
    // tickUntil returns the frames it took, which is compared with two seconds' worth.
    EXPECT_LE(tickUntil([&] { return target("start2").has_value(); }), 2 * kFramesPerSecond);
    tapOn("start2");
    EXPECT_EQ(state(), "menu");
    EXPECT_THAT(menuMusic(), Optional(FloatEq(0.7F)));
}

TEST_F(Preloader, TheBackKeyAsksBeforeLeaving) {
    // The refusal comes first, because once the device has exited the flag could no longer be seen
    // to stay false.
    for (const bool answer : {false, true}) {
        device.answer = answer;
        send(Kind::Back);
        EXPECT_EQ(device.exited, answer);
    }
}

TEST_F(Menu, TheExitPopupAnswersOnlyOnceItHasSlidIn) {
    for (const char* answer : {"btnNo", "btnYes"}) {
        send(Kind::Back);
        // This tap lands while the popup is still sliding in, so it must not count. In the second
        // round the check below also proves that btnNo did not leave the game.
        press("btnYes");
        EXPECT_FALSE(device.exited);
        send(Kind::Back);
        tick(kSettleFrames);
        tapOn(answer);
    }
    EXPECT_TRUE(device.exited);
}

// A camp all in motion would cost a picture of most of the screen at every frame while the menu waits.
TEST_F(Menu, ItsCampersGreetTheChildInTurnOneAtATime) {
    constexpr int kRound = 250;
    // The campers are children of a clip that is a sibling of the play button, so the button
    // serves to find them.
    Clip& camp = (*target("BtnPlay")->clip->parent())["hitAll"];
    const std::array campers{"mirel", "liam", "jas", "jack", "teacher"};
    // Repeats collapse in the set, so it reaches the size of the list only if every camper has
    // greeted at least once within the round.
    std::set<std::string> greeted;
    for (int frame = 0; frame < kRound; ++frame, tick(1)) {
        std::vector<std::string> greeting;
        for (const char* camper : campers)
            if (camp[camper].isAt("greet")) greeting.emplace_back(camper);
        EXPECT_LE(greeting.size(), 1U) << testing::PrintToString(greeting) << " at frame " << frame;
        greeted.insert(greeting.begin(), greeting.end());
    }
    EXPECT_EQ(greeted.size(), campers.size());
}

TEST_F(Menu, TheRateScreenClosesByEachOfItsWaysAndOpensAgain) {
    for (const std::string way : {"BtnNo", "back key", "BtnBack", "BtnYes"}) {
        press("BtnRate");
        tick(kSettleFrames);
        EXPECT_EQ(state(), "rateUs") << way;
        // "back key" names no button but stands for the key itself; the other words are tapped as
        // buttons.
        way == "back key" ? send(Kind::Back) : tapOn(way);
        tick(kSettleFrames);
        EXPECT_EQ(state(), "menu") << way;
    }
}

TEST_F(Menu, ARequestIsMetHoweverFarTheSettingsPanelHasOpened) {
    // Stops the opening panel after 0, 1, 2 and so on up to 24 frames, so that the request arrives
    // at each stage of its movement.
    for (int frames = 0; frames < kSettleFrames; ++frames) {
        press("BtnSetting");
        tick(frames);
        tapOn("BtnRate");
        EXPECT_EQ(state(), "menu") << "the panel closes first";
        tick(kSettleFrames);
        ASSERT_EQ(state(), "rateUs") << frames;
        // No settling is needed here, because press in the next round waits for the settings
        // button to come within reach.
        send(Kind::Back);
    }
}

TEST_F(Menu, ItsMusicGoesOnUnderCreditsAndInstructionsButNotUnderPlay) {
    for (const char* page : {"BtnCredit", "BtnInstruction"}) {
        press("BtnSetting");
        press(page);
        tick(kSettleFrames);
        // The credits and the instructions report the same state as a level does, so the state
        // alone cannot tell them apart.
        EXPECT_EQ(state(), "part1");
        EXPECT_TRUE(menuMusic()) << page;
        send(Kind::Back);
    }
    press("BtnPlay");
    EXPECT_EQ(state(), "selection");
    EXPECT_FALSE(menuMusic());
}

TEST_F(Menu, MusicThatIsSwitchedOffStaysOffThroughDeactivationAndAModule) {
    send(Kind::Deactivate);
    // Deactivation mutes the music but does not stop it: the volume is 0, not empty.
    EXPECT_THAT(menuMusic(), Optional(0));
    send(Kind::Activate);
    EXPECT_THAT(menuMusic(), Optional(FloatEq(0.7F)));

    press("BtnSetting");
    press("s1");
    send(Kind::Deactivate);
    send(Kind::Activate);
    press("BtnPlay");
    // The switch reaches the module as a volume of 0 for music, while effects keep their 100.
    EXPECT_EQ(game.module()->host().soundSettings.musicVol, 0);
    EXPECT_EQ(game.module()->host().soundSettings.soundVol, 100);
    send(Kind::Back);
    EXPECT_THAT(menuMusic(), Optional(0));

    press("BtnSetting");
    press("s2");
    // Switched on again, the music plays at 0.6, not at the 0.7 it had at the start.
    EXPECT_THAT(menuMusic(), Optional(FloatEq(0.6F)));
}

TEST_F(Menu, AFailedLoadIsReportedAndLeavesAMenuThatCanTryAgain) {
    ModuleFolder withoutModules(directory);
    // For one press the game looks for its modules in a folder that has none; the second swap puts
    // the real ones back.
    std::swap(headless.modules, withoutModules);
    press("BtnPlay");
    std::swap(headless.modules, withoutModules);
    EXPECT_THAT(device.reports, ElementsAre(testing::HasSubstr("Cannot load the specified file.")));
    EXPECT_EQ(state(), "menu");
    EXPECT_TRUE(menuMusic());

    for (int visit = 0; visit < 2; ++visit) {
        press("BtnPlay");
        EXPECT_EQ(state(), "selection");
        send(Kind::Back);
    }
    // One read for two visits: the module loaded at the first visit is kept for the second.
    EXPECT_EQ(headless.modules.reads["SelectionScreen"], 1);
}

/// A store on a disk that is full until the test makes room, as a real disk is: its writes fail.
struct FullDisk : TestStore {
    // Writes to /dev/full fail with "no space left". The link bears the name under which the store
    // writes a new record, so each save fails until the link is gone.
    FullDisk() : TestStore(nlohmann::json::object()) { create_symlink("/dev/full", draft); }
    const std::filesystem::path draft = directory / "20176.json.new";
};

// FullDisk comes before Player, so the link is in place before the game starts and first saves.
struct MenuOnAFullDisk : testing::Test, FullDisk, Player {
    MenuOnAFullDisk() : Player(directory, 1) {}

    /// What the menu tells the parent, if anything.
    std::string notice() {
        // A hidden clip counts as no notice, whatever text it holds.
        Clip& shown = *stage().root().children().front()->find("notice");
        return shown.visible ? shown.text() : "";
    }
};

TEST_F(MenuOnAFullDisk, TellsTheParentThatNothingIsSavedUntilASaveWorksAgain) {
    while (!target("start2")) tick();
    tap(target("start2")->at);
    EXPECT_EQ(game.shellState(), "menu");
    EXPECT_THAT(notice(), testing::HasSubstr("Progress cannot be saved here"));
    EXPECT_THAT(headless.device.reports, testing::Contains(testing::HasSubstr("could not be saved")));

    // Removes the link and not the device it points to, so that the next save creates an ordinary
    // file.
    remove(draft);
    tap(target("BtnPlay")->at);
    ASSERT_EQ(game.shellState(), "selection");
    EXPECT_EQ(stored()["handArr"].size(), 8U);
    send(Kind::Back);
    EXPECT_EQ(game.shellState(), "menu");
    EXPECT_EQ(notice(), "");
}

}  // namespace
}  // namespace pinewood
