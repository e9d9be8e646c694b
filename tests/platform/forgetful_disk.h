#pragma once

#include <map>
#include <stdexcept>

#include "platform/files/disk.h"

namespace pinewood {

/// A disk in memory that, when the power fails, loses every text and name that was not synced. It may also
/// keep names that were not synced, as many file systems do, with the texts that were.
class ForgetfulDisk : public Disk {
public:
    /// The power fails: what was not synced is gone.
    void failPower(bool keepUnsyncedNames) {
        if (!keepUnsyncedNames) names_ = syncedNames_;
        for (auto& [path, file] : names_) file->text = file->synced;
        syncedNames_ = names_;
    }

    std::optional<std::string> read(const std::filesystem::path& file) override {
        const auto found = names_.find(file);
        if (found == names_.end()) return std::nullopt;
        return found->second->text;
    }
    bool exists(const std::filesystem::path& path) override { return names_.contains(path); }
    std::shared_ptr<void> hold(const std::filesystem::path&) override { return nullptr; }
    void create(const std::filesystem::path& file, std::string_view text) override {
        names_[file] = std::make_shared<File>(File{std::string(text), ""});
    }
    void sync(const std::filesystem::path& file) override { fileAt(file).synced = fileAt(file).text; }
    void rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        names_[to] = names_.at(from);
        names_.erase(from);
    }
    void syncDirectory(const std::filesystem::path& directory) override {
        std::erase_if(syncedNames_,
                      [&](const auto& entry) { return entry.first.parent_path() == directory; });
        for (const auto& entry : names_) {
            if (entry.first.parent_path() == directory) syncedNames_.insert(entry);
        }
    }

private:
    struct File {
        std::string text;
        std::string synced;
    };

    File& fileAt(const std::filesystem::path& path) {
        const auto found = names_.find(path);
        if (found == names_.end()) throw std::runtime_error("no file " + path.string());
        return *found->second;
    }

    std::map<std::filesystem::path, std::shared_ptr<File>> names_;
    std::map<std::filesystem::path, std::shared_ptr<File>> syncedNames_;
};

}  // namespace pinewood
