/*
 * These tests fix the timing of frames and pictures, the text form of input scripts, the replaying
 * of such scripts and the reading of options. The clock is handed its times as plain numbers, so
 * no test waits. The replay tests write their scripts into the fixture's directory and read them
 * from there.
 */
#include "app/frame_clock.h"
#include "app/options.h"
#include "app/replay.h"
#include "tests/platform/scratch.h"

namespace pinewood {
namespace {

using testing::ElementsAre;
using Replaying = Scratch;

TEST(FrameClock, KeepsBothRatesThoughEveryWakingIsLate) {
    FrameClock clock(12.5, 0);
    int frames = 0;
    int pictures = 0;
    // Each waking comes a millisecond late, yet the pictures stay on the grid of sixtieths: the
    // last is at 599/60 + 0.001 = 9.984 seconds, where 9.984 * 12.5 = 124.8 gives 124 whole
    // frames.
    for (double now = 0; now < 9.99; now = clock.nextPicture() + 0.001, ++pictures) {
        frames += clock.takeFrames(now);
        EXPECT_NEAR(static_cast<float>(frames) + clock.fraction(now), now * 12.5, 1e-3);
        clock.keepMoving(now, 1.0 / 60);
    }
    EXPECT_EQ(frames, 124);
    EXPECT_EQ(pictures, 600);
}

TEST(FrameClock, DoesNotRushAfterAStall) {
    FrameClock clock(12.5, 0);
    // An hour holds 45000 frames, but only four are handed out, and the rest are dropped, not owed
    // to the next call.
    EXPECT_EQ(clock.takeFrames(3600), 4);
    EXPECT_EQ(clock.takeFrames(3600), 0);
    clock.keepMoving(3600, 0.02);
    EXPECT_DOUBLE_EQ(clock.nextPicture(), 3600.02);

    clock.rest();
    // At rest the next picture is due just when the next frame is, so a millisecond either side
    // decides between none and one.
    EXPECT_EQ(clock.takeFrames(clock.nextPicture() - 0.001), 0);
    EXPECT_EQ(clock.takeFrames(clock.nextPicture() + 0.001), 1);
}

TEST(InputScript, ReadsBackExactlyWhatItWroteAndNothingMalformed) {
    for (const bool finger : {false, true}) {
        // Neither number is a short decimal, so a script that rounded them would fail the exact
        // comparison below.
        const InputEvent move{InputEvent::Kind::Move, {1.0F / 3, -479.99997F}, finger};
        const InputEvent read = parseScriptLine(scriptLine(move)).value().events.at(0);
        EXPECT_EQ(read.kind, move.kind);
        EXPECT_EQ(read.at, move.at);
        EXPECT_EQ(read.finger, finger);
    }
    const std::vector<InputEvent> tap = parseScriptLine("tap 1 2 finger").value().events;
    EXPECT_TRUE(tap.size() == 2 && tap[0].finger && tap[1].finger);

    for (const char* bad : {"", "jump", "tick", "tick -1", "tick 1.5", "tick 99999999999", "tap 1",
                            "tap 1 2 3", "down x y", "up nan 1", "move 1e99 1", "back 1", "back finger",
                            "tick 1 finger", "tap 1 2 finger 3", "tap finger", "tap 1 2 mouse"}) {
        EXPECT_FALSE(parseScriptLine(bad)) << bad;
    }
}

TEST_F(Replaying, InputComesBeforeTheFrameThatFollowedItInTheRecording) {
    // "tick 2" ends the frame with "back" and adds an empty one, "tick 0" ends none, and the last
    // event gets a frame though no tick follows.
    Replay replay(write("input", "back\ntick 2\n\ntap 1 2\ntick 0\ndeactivate\ntick 1\nactivate\n"));
    std::vector<std::string> frames;
    while (!replay.isOver()) {
        frames.emplace_back();
        for (const InputEvent& event : replay.takeFrame()) frames.back() += scriptLine(event) + ";";
    }
    EXPECT_THAT(frames, ElementsAre("back;", "", "down 1 2;up 1 2;deactivate;", "activate;"));
}

TEST_F(Replaying, ABadLineIsNamed) {
    EXPECT_THAT([&] { Replay{write("input", "back\n\nwave\n")}; },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("input:3:")));
    EXPECT_THROW(Replay{directory}, std::runtime_error);
}

TEST(Options, TakesOnlyWellFormedCalls) {
    const Options options =
        readOptions({"--seed", "7", "--fullscreen", "--frame-rate", "12.25", "--store", "here"}).value();
    EXPECT_EQ(std::tie(options.seed, options.fullscreen, options.frameRate, options.store),
              std::tuple(7U, true, 12.25, "here"));

    const std::vector<std::vector<std::string>> bad{
        {"--seed"},      {"--seed", "-1"},  {"--seed", "1x"}, {"--frame-rate", "0"}, {"--frame-rate", "nan"},
        {"--store", ""}, {"--speed", "25"}, {"play"}};
    for (const auto& words : bad) EXPECT_FALSE(readOptions(words)) << testing::PrintToString(words);
}

}  // namespace
}  // namespace pinewood
