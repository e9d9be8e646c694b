/*
 * Turns SDL's event queue into the game's input events and carries out what the game asks of the
 * system, such as opening an address or asking a question. `takeInput` drains the queue through
 * `translate`, which gathers results in `input_` until they are handed over together. Presses and
 * touches pass through `fingers_` on the way. Window events either switch the game between active
 * and inactive or mark the screen stale, so that its next `show` draws it whole.
 */
#include "platform/sdl/sdl_platform.h"

#include <malloc.h>

#include <iostream>
#include <utility>

#include "platform/addresses.h"

namespace pinewood {
namespace {

using Kind = InputEvent::Kind;

// Stands in for SDL's finger id when a mouse button goes through `fingers_`.
constexpr std::int64_t kMouse = -1;

}  // namespace

SdlPlatform::SdlPlatform(std::filesystem::path storeDirectory, bool fullscreen)
    : store_(std::move(storeDirectory)),
      modules_(executableDirectory()),
      screen_("Mirel Pinewood", fullscreen) {
#ifdef __GLIBC__
    // Pictures and sounds come and go. Kept off the heap, they leave no holes in it.
    constexpr int kLargeBlock = 128 * 1024;
    // Setting the threshold also stops glibc from raising it by itself once a large mapped block
    // is freed.
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

std::filesystem::path SdlPlatform::userDataDirectory() {
    // SDL allocates this string, so the handle frees it, after the return value has copied it.
    const Handle<char, SDL_free> path(SDL_GetPrefPath("", "mirel-pinewood"));
    if (!path) throw std::runtime_error("there is no directory for the progress; name one with --store");
    return path.get();
}

std::vector<InputEvent> SdlPlatform::takeInput(double seconds) {
    SDL_Event event;
    // Rounded up, so that 0.0004 s waits 1 ms instead of spinning at 0. A negative time becomes 0,
    // as SDL takes -1 for waiting without end.
    const int milliseconds = std::max(0, static_cast<int>(std::ceil(seconds * 1000)));
    // Only the first event is waited for; the rest are polled. One that translates to nothing
    // still ends the wait, so the result may be empty.
    for (int got = SDL_WaitEventTimeout(&event, milliseconds); got != 0; got = SDL_PollEvent(&event))
        translate(event);
    return std::exchange(input_, {});
}

void SdlPlatform::translate(const SDL_Event& event) {
    const auto touch = [&](Kind kind) {
        // SDL gives touches as shares of the window, so 0.5 is the middle of the stage; mouse
        // positions need `toStage` instead.
        point(event.tfinger.fingerId,
              {kind, {event.tfinger.x * kStageWidth, event.tfinger.y * kStageHeight}, true});
    };
    // A small child presses whichever button lies under the finger.
    const auto click = [&](Kind kind) {
        point(kMouse, {kind, screen_.toStage(event.button.x, event.button.y)});
    };
    switch (event.type) {
        case SDL_QUIT:
            return exit();
        case SDL_MOUSEBUTTONDOWN:
            return click(Kind::Down);
        case SDL_MOUSEBUTTONUP:
            return click(Kind::Up);
        case SDL_MOUSEMOTION:
            return input_.push_back({Kind::Move, screen_.toStage(event.motion.x, event.motion.y)});
        case SDL_FINGERDOWN:
            return touch(Kind::Down);
        case SDL_FINGERMOTION:
            return touch(Kind::Move);
        case SDL_FINGERUP:
            return touch(Kind::Up);
        case SDL_KEYDOWN:
            // A key held down repeats, but gives one Back.
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                input_.push_back({Kind::Back});
            return;
        case SDL_WINDOWEVENT:
            return translateWindowEvent(event.window.event);
        case SDL_RENDER_DEVICE_RESET:
            return screen_.invalidate();
        default:
            return;
    }
}

void SdlPlatform::point(std::int64_t finger, InputEvent event) {
    for (const InputEvent& translated : fingers_.translate(finger, event)) input_.push_back(translated);
}

void SdlPlatform::translateWindowEvent(Uint8 what) {
    if (what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED) setActive(false);
    if (what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_RESTORED) setActive(true);
    if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SIZE_CHANGED) screen_.invalidate();
}

void SdlPlatform::setActive(bool active) {
    // Minimising may also lose the focus; only a real change is passed on.
    if (std::exchange(active_, active) != active)
        input_.push_back({active ? Kind::Activate : Kind::Deactivate});
}

bool SdlPlatform::open(const std::string& address) {
    return mayBeOpened(address) && SDL_OpenURL(address.c_str()) == 0;
}

bool SdlPlatform::ask(const Question& question) {
    constexpr int kYes = 1;
    const std::array<SDL_MessageBoxButtonData, 2> buttons{
        {{0, kYes, question.yes.c_str()}, {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, question.no.c_str()}}};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                                 screen_.window(),
                                 question.title.c_str(),
                                 question.message.c_str(),
                                 static_cast<int>(buttons.size()),
                                 buttons.data(),
                                 nullptr};
    int pressed = 0;
    // A dialog that fails or is dismissed counts as no.
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == kYes;
}

void SdlPlatform::report(std::string_view message) {
    std::cerr << "mirel-pinewood: " << message << '\n';
}

}  // namespace pinewood
