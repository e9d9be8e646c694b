#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/files/disk.h"
#include "platform/files/open_file.h"
#include "platform/platform.h"

namespace pinewood {

/// Keeps each text as DIRECTORY/NAME.json, or in the file to which that is a link. Only a plain file of
/// sensible size is read: anything else counts as unreadable.
///
/// A text is written to a draft, which is synced and then renamed over the old file, and the directory is
/// synced. Wherever that is broken off, the file holds either the old text or the new.
///
/// The directory is held with a lock on it, which the system lets go when the process ends however it ends.
class FileStore : public Store {
public:
    explicit FileStore(std::filesystem::path directory, Disk& disk = systemDisk())
        : directory_(std::move(directory)), disk_(disk) {}

    /// Called before each step of a write, so that a test can break it off there.
    std::function<void()> beforeStep;

    std::optional<std::string> read(std::string_view name) override;
    void write(std::string_view name, std::string_view text) override;
    std::string setAside(std::string_view name) override;
    bool hold() override;

private:
    std::filesystem::path fileOf(std::string_view name) const;

    std::filesystem::path directory_;
    Disk& disk_;
    std::unique_ptr<OpenFile> held_;  ///< The directory, locked.
};

}  // namespace pinewood
