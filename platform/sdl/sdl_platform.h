#pragma once

#include "platform/files/file_store.h"
#include "platform/files/module_folder.h"
#include "platform/fingers.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/sdl_sound.h"

namespace pinewood {

/// The desktop: a window, loudspeakers, and the system's dialogs and opener. It has no analytics service.
class SdlPlatform : private Device {
public:
    /// Throws std::runtime_error if there is no display.
    SdlPlatform(std::filesystem::path storeDirectory, bool fullscreen);

    Platform platform() { return {screen_, sound_, store_, modules_, *this, nullptr}; }
    const SdlScreen& screen() const { return screen_; }

    /// What the player has done, waiting up to that long for the first of it.
    std::vector<InputEvent> takeInput(double seconds);
    /// The window was closed, or the game asked to end.
    bool isOver() const { return over_; }

    /// Where this user's progress belongs.
    static std::filesystem::path userDataDirectory();

private:
    struct Session {
        ~Session() { SDL_Quit(); }
    };

    bool open(const std::string& address) override;
    bool ask(const Question& question) override;
    void keepAwake() override { SDL_DisableScreenSaver(); }
    void exit() override { over_ = true; }
    void report(std::string_view message) override;

    void translate(const SDL_Event& event);
    void point(std::int64_t finger, InputEvent event);
    void translateWindowEvent(Uint8 what);
    void setActive(bool active);

    Session session_;
    FileStore store_;
    ModuleFolder modules_;
    SdlScreen screen_;
    SdlSound sound_;
    Fingers fingers_;
    std::vector<InputEvent> input_;
    bool active_ = true;
    bool over_ = false;
};

}  // namespace pinewood
