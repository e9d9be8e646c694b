#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "platform/sound_output.h"

namespace pinewood {

/// Named texts that outlast the run.
class Store {
public:
    virtual ~Store() = default;

    /// Nothing if there is no such text. Throws std::system_error if there is one that cannot be read.
    virtual std::optional<std::string> read(std::string_view name) = 0;

    /// Replaces the text wholly and durably, or not at all: then it throws std::system_error.
    virtual void write(std::string_view name, std::string_view text) = 0;

    /// Moves the text to a name that is not in use, and tells where it now is. Throws std::system_error.
    virtual std::string setAside(std::string_view name) = 0;

    /// Keeps the texts for this copy of the game alone, for as long as this object lives. False if another
    /// copy keeps them: then this one must write nothing. Throws std::system_error.
    virtual bool hold() { return true; }
};

/// The files of the separately packaged modules. What is handed out stays valid as long as this object.
/// Both throw std::system_error, with std::errc::permission_denied if the system refuses the file.
class ModuleFiles {
public:
    virtual ~ModuleFiles() = default;

    /// Whether the module's files can be read now, with all that it shows of `level` (0 for none). Where they
    /// come from afar, the first call sends for them, and it is false until they have come. Throws
    /// std::system_error if they failed to come; the next call sends for them again.
    virtual bool isAtHand(std::string_view /*module*/, int /*level*/) { return true; }
    /// Content that has come since the last call, beyond what `package` gives: each a package for the
    /// library, valid as long as this object. Where a module's content comes in parts, its later parts.
    virtual std::vector<Bytes> takeLater() { return {}; }
    virtual Bytes package(std::string_view module) = 0;
    virtual void* function(std::string_view module, const char* name) = 0;
};

struct Question {
    std::string title;
    std::string message;
    std::string yes;
    std::string no;
};

/// The machine around the game.
class Device {
public:
    virtual ~Device() = default;

    /// Hands an http, https or mailto address to the system; false for any other, or if the system refuses.
    virtual bool open(const std::string& address) = 0;

    /// A native modal dialog; true for yes.
    virtual bool ask(const Question& question) = 0;

    virtual void keepAwake() = 0;

    /// Ends the application once the current event has been handled.
    virtual void exit() = 0;

    /// One line for whoever looks after the machine.
    virtual void report(std::string_view message) = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void screenView(std::string_view name) = 0;
};

/// The one seam between the game and the machine.
struct Platform {
    Screen& screen;
    SoundOutput& sound;
    Store& store;
    ModuleFiles& modules;
    Device& device;
    Analytics* analytics;  ///< Null where there is no such service.
};

}  // namespace pinewood
