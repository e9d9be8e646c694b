#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fingers.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/sdl_sound.h"

namespace pinewood {

/// The progress as texts in the browser's local storage. Each is replaced by one call, wholly or not at all.
/// The page that opened first holds them while it is open.
class WebStore : public Store {
public:
    bool hold() override;
    std::optional<std::string> read(std::string_view name) override;
    void write(std::string_view name, std::string_view text) override;
    std::string setAside(std::string_view name) override;
};

/// The modules' content, fetched from beside the page in parts, each when it is first needed: a module's own
/// part, which `package` gives, with the parts that it shows first, then those of a level when that level is
/// chosen, and the rest in the background. The page knows which part is which. Their code is in the program.
class WebModules : public ModuleFiles {
public:
    using Entries = std::map<std::string, void*, std::less<>>;
    struct Package {
        std::unique_ptr<std::uint8_t, void (*)(void*)> bytes;
        std::size_t size;
    };

    /// `entries` gives each module's entry function.
    explicit WebModules(Entries entries) : entries_(std::move(entries)) {}

    bool isAtHand(std::string_view module, int level) override;
    Bytes package(std::string_view module) override;
    std::vector<Bytes> takeLater() override;
    void* function(std::string_view module, const char* name) override;

    /// The page hands over a part that has come, unpacked, in memory from malloc, which this now owns.
    void arrived(const std::string& part, std::uint8_t* bytes, std::size_t size);

private:
    Entries entries_;
    std::map<std::string, Package, std::less<>> packages_;
    std::vector<std::string> later_;  ///< Parts come and not yet taken, other than the modules' own.
};

/// The browser: the page's canvas and sound, its storage, and its history, visibility and pointers, which the
/// page passes on. There is one, and the page finds it through `current()`.
class WebPlatform : private Device {
public:
    explicit WebPlatform(WebModules::Entries entries);
    ~WebPlatform() override;

    Platform platform() { return {screen_, sound_, store_, modules_, *this, nullptr}; }
    const SdlScreen& screen() const { return screen_; }
    WebModules& modules() { return modules_; }

    /// What the player has done since the last call.
    std::vector<InputEvent> takeInput();

    /// An event of a pointer, by the page's number for it.
    void point(int pointer, InputEvent event);
    void receive(InputEvent::Kind kind) { input_.push_back({kind}); }

    static WebPlatform* current();

private:
    bool open(const std::string& address) override;
    bool ask(const Question& question) override;
    void keepAwake() override;
    void exit() override;
    void report(std::string_view message) override;

    WebStore store_;
    WebModules modules_;
    SdlScreen screen_;
    SdlSound sound_;
    Fingers fingers_;
    std::vector<InputEvent> input_;
};

}  // namespace pinewood
