/*
 * Runs the SDL platform on SDL's dummy video driver and checks what goes in and what comes out.
 * Events pushed into SDL's queue are read back as script lines, and pictures shown in the window
 * are compared with a headless shot or with the same picture drawn whole. The game loop is driven
 * by simulated turns, each checked against a small model of when a picture is due. The last test
 * needs no window and checks which addresses may be opened.
 */
#include <SDL_image.h>

#include "app/game_loop.h"
#include "platform/addresses.h"
#include "platform/headless/headless_platform.h"
#include "platform/input_script.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/platform/scratch.h"

namespace pinewood {
namespace {

using testing::ElementsAre;

// SDL gives a finger's place as a fraction of the window, so 0.5, 0.5 arrives on the stage as 400
// 240.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    return {.tfinger = {.type = type, .fingerId = id, .x = x, .y = y}};
}

SDL_Event window(Uint8 what) {
    return {.window = {.type = SDL_WINDOWEVENT, .event = what}};
}

SDL_Event key(SDL_Keycode code, Uint8 repeat = 0) {
    return {.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = code}}};
}

/// The real platform on a window that nobody sees.
class Desktop : public Scratch {
protected:
    Desktop() {
        // The driver must be named before SDL starts, which is why the platform is an optional,
        // built only after this line.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        desktop.emplace(directory, false);
        // Takes whatever opening the window has queued, so that inputFrom returns only what a test
        // pushes.
        desktop->takeInput(0);
    }

    std::vector<std::string> inputFrom(std::vector<SDL_Event> events) {
        for (SDL_Event& event : events) SDL_PushEvent(&event);
        std::vector<std::string> lines;
        for (const InputEvent& event : desktop->takeInput(0)) lines.push_back(scriptLine(event));
        return lines;
    }

    std::optional<SdlPlatform> desktop;
};

// The second finger takes over: the resting one is released at -800 -480, off the stage, where no
// target lies under it. From then on its own motion and lifting give no input.
TEST_F(Desktop, ARestingFingerNeitherBlocksNorDisturbsTheOtherHand) {
    EXPECT_THAT(inputFrom({finger(SDL_FINGERDOWN, 1, 0, 0), finger(SDL_FINGERDOWN, 2, 0.5F, 0.5F),
                           finger(SDL_FINGERMOTION, 1, 0.25F, 0), finger(SDL_FINGERMOTION, 2, 0.75F, 0.5F),
                           finger(SDL_FINGERUP, 2, 0.75F, 0.5F), finger(SDL_FINGERUP, 1, 0.25F, 0)}),
                ElementsAre("down 0 0 finger", "up -800 -480 finger", "down 400 240 finger",
                            "move 600 240 finger", "up 600 240 finger"));
}

// The repeated Escape and the space bar give nothing. Losing focus and being minimised make one
// "deactivate" between them, as restoring and regaining focus make one "activate".
TEST_F(Desktop, DeviceEventsComeOnceEach) {
    EXPECT_THAT(inputFrom({key(SDLK_ESCAPE), key(SDLK_ESCAPE, 1), key(SDLK_SPACE),
                           window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
                           window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)}),
                ElementsAre("back", "deactivate", "activate"));
    EXPECT_FALSE(desktop->isOver());
    inputFrom({{.type = SDL_QUIT}});
    EXPECT_TRUE(desktop->isOver());
}

TEST_F(Desktop, TheWindowShowsTheSamePixelsAsAShot) {
    DrawList list{{.kind = DrawCommand::Kind::Fill, .colour = {200, 90, 10, 180}, .box = {100, 200, 50, 70}}};
    desktop->platform().screen.show(list);
    // The window already holds the first picture, so the second show must also clear the box's old
    // place. The headless screen draws only the final list.
    list[0].transform.ty = 77;
    desktop->platform().screen.show(list);
    HeadlessScreen headless;
    headless.show(list);
    headless.savePng(directory / "shot.png");

    const auto rgbOf = [](const SDL_Surface& surface) {
        // Both surfaces become tightly packed RGB, three bytes a pixel, so that neither pixel
        // format nor row padding affects the comparison.
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(surface.w * surface.h * 3));
        SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                          SDL_PIXELFORMAT_RGB24, rgb.data(), surface.w * 3);
        return rgb;
    };
    const Surface shot(IMG_Load((directory / "shot.png").c_str()));
    EXPECT_TRUE(rgbOf(*shot) == rgbOf(*SDL_GetWindowSurface(desktop->screen().window())));
    EXPECT_THROW(headless.savePng(directory / "nowhere" / "shot.png"), std::runtime_error);
}

TEST_F(Desktop, AStretchedWindowDrawnWhereItChangedIsTheSameAsDrawnWhole) {
    SDL_Window* const shown = desktop->screen().window();
    Screen& screen = desktop->platform().screen;
    SDL_SetWindowSize(shown, 1920, 1080);
    const auto windowPixels = [&] {
        // Asked for anew each time, because SDL's window surface is no longer valid once the
        // window has changed size.
        const SDL_Surface& surface = *SDL_GetWindowSurface(shown);
        const auto* first = static_cast<const std::uint8_t*>(surface.pixels);
        return std::vector<std::uint8_t>(first,
                                         first + static_cast<std::ptrdiff_t>(surface.pitch) * surface.h);
    };
    const auto fill = [](float x, float y, Colour colour) {
        return DrawCommand{.kind = DrawCommand::Kind::Fill, .colour = colour, .box = {x, y, 36, 24}};
    };
    // Changes side by side and one above the other, whose stretched edges meet. They end where the canvas's
    // changes do, which the stretch by 1.2 and 1.125 puts on whole pixels of the window, so that the pixel
    // just outside reads what has changed.
    DrawList list{fill(100, 200, {200, 90, 10, 180}), fill(140, 200, {20, 90, 210, 255}),
                  fill(100, 224, {20, 190, 10, 128})};
    // An exposed window has to be drawn whole. The second show has no such event before it and so
    // draws only changes; the third has one and serves as the reference.
    inputFrom({window(SDL_WINDOWEVENT_EXPOSED)});
    screen.show(list);
    // The first box now spans 104 to 140 and so touches the second, which starts at 140.
    list[0].box.x += 4;
    list[1].box.y -= 4;
    list[2].colour.a = 255;
    screen.show(list);
    const std::vector<std::uint8_t> patched = windowPixels();
    inputFrom({window(SDL_WINDOWEVENT_EXPOSED)});
    screen.show(list);
    EXPECT_EQ(SDL_GetWindowSurface(shown)->w, 1920);
    EXPECT_TRUE(patched == windowPixels());
}

TEST_F(Desktop, WhatMovesUnderAPartThatHidesTheStageIsNoChange) {
    const SdlScreen& shown = desktop->screen();
    Screen& screen = desktop->platform().screen;
    const DrawCommand under{
        .kind = DrawCommand::Kind::Fill, .colour = {200, 90, 10, 255}, .box = {100, 200, 50, 70}};
    const DrawCommand cover{.kind = DrawCommand::Kind::Fill, .colour = {20, 90, 210, 255}, .box = kStageRect};
    // The cover hides what is below it because it is opaque and fills the stage. The list's third
    // part is drawn after it and stays visible.
    DrawList list{under, cover, under};
    screen.show(list);
    EXPECT_TRUE(shown.moved());
    list[0].transform.tx = 30;
    screen.show(list);
    EXPECT_FALSE(shown.moved()) << "the part under the cover moved";
    list[2].transform.tx = 30;
    screen.show(list);
    EXPECT_TRUE(shown.moved()) << "the part over it moved";
}

TEST_F(Desktop, TheLoopDrawsAtTheBeatWhileThingsMoveAndAtOnceForAChangeWhileNothingDoes) {
    Game game(desktop->platform(), 1);
    const SdlScreen& screen = desktop->screen();
    constexpr double kTurn = 0.001;
    const InputEvent move{InputEvent::Kind::Move, {400, 240}};
    for (const GameLoop::Beat beat : {GameLoop::Beat::Display, GameLoop::Beat::Caller}) {
        GameLoop loop(game, screen, beat, kFramesPerSecond);
        const double start = steadySeconds();
        bool resting = false;  // The last picture showed nothing new, or nothing glides.
        bool owed = false;     // A picture was due in a turn that could not show it.
        int pictures = 0;
        // Time is simulated: 3 seconds in steps of a millisecond, about 3000 turns, with no
        // waiting.
        for (double now = start; now < start + 3; now += kTurn) {
            // Rounded, because adding 0.001 again and again gathers small errors.
            const long turn = std::lround((now - start) / kTurn);
            // Now and then a pointer moves, and now and then a turn comes that cannot show a picture.
            const bool moved = turn % 700 == 350;
            const bool shows = turn % 500 != 250 && turn % 500 != 251;
            const std::vector<InputEvent> input = moved ? std::vector{move} : std::vector<InputEvent>{};
            // The frame and the due time are read before the turn, which may change both.
            const long frame = game.stage().frame();
            const double due = loop.nextPicture();
            const bool drew = loop.turn(now, input, shows);
            const bool changed = moved || game.stage().frame() != frame;
            const std::string when = " at " + std::to_string(now - start) + " s";
            if (!shows) {
                EXPECT_FALSE(drew) << when;
                // A missed picture stays owed until one is drawn, so the next turn that can show
                // must draw it.
                owed = owed || now >= due || (resting && changed);
            } else if (drew) {
                ++pictures;
                if (resting) {
                    EXPECT_TRUE(changed || owed) << "a still picture was drawn again" << when;
                } else if (!owed) {
                    EXPECT_GE(now, due) << "ahead of the beat" << when;
                }
                // Judged only after a drawn picture, since moved() tells about the last one shown.
                resting = !screen.moved() || game.stage().isStillUntilNextFrame();
                owed = false;
            } else {
                EXPECT_FALSE(owed || (resting && changed)) << "a change at rest waited" << when;
                // The browser's turns come once a picture, and each draws what moves.
                EXPECT_FALSE(beat == GameLoop::Beat::Caller && !resting) << "a moving picture waited" << when;
            }
        }
        EXPECT_GE(pictures, 3 * 12) << "at least a picture a frame";
    }
}

TEST(Addresses, OnlyPagesAndMailMayBeOpened) {
    for (const char* good : {"http://example.org", "https://example.org/?a=b&c", "mailto:a@example.org"})
        EXPECT_TRUE(mayBeOpened(good)) << good;
    // Refused are an empty address, local files, a command's option, a scheme that merely begins
    // like http, and addresses with a space or line break.
    for (const char* bad :
         {"", "file:///etc/passwd", "/bin/sh", "--help", "httpx://a", "http://a b", "http://a\n"})
        EXPECT_FALSE(mayBeOpened(bad)) << bad;
}

}  // namespace
}  // namespace pinewood
