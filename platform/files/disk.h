#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pinewood {

/// The calls through which a store reaches the device, so that a test may stand in for a device that forgets.
/// Until it is synced, what a call changes may be lost. Failures throw std::system_error with the file's
/// name.
class Disk {
public:
    virtual ~Disk() = default;

    /// Nothing if there is no such file.
    virtual std::optional<std::string> read(const std::filesystem::path& file) = 0;
    virtual bool exists(const std::filesystem::path& path) = 0;
    /// Makes the directory and those above it, and keeps other programs from writing in it until the result
    /// goes.
    virtual std::shared_ptr<void> hold(const std::filesystem::path& directory) = 0;
    /// Makes the file anew, holding the text.
    virtual void create(const std::filesystem::path& file, std::string_view text) = 0;
    /// Writes the file's text through to the device.
    virtual void sync(const std::filesystem::path& file) = 0;
    /// Puts the file in place of another, if there is one.
    virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Writes the names in the directory through to the device.
    virtual void syncDirectory(const std::filesystem::path& directory) = 0;
};

/// The device's own file system.
Disk& systemDisk();

}  // namespace pinewood
