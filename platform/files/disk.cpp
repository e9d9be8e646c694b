/*
 * Carries out a store's file operations through the operating system. Nothing is remembered
 * between calls; only a directory lock outlives its call, through the handle returned. Creating
 * and renaming do not by themselves make a change durable, so file and directory are synced
 * separately.
 */
#include "platform/files/disk.h"

#include <sys/file.h>

#include "platform/files/open_file.h"

namespace pinewood {
namespace {

namespace fs = std::filesystem;

/// Far more than a text of the game ever holds.
constexpr std::size_t kMostBytes = std::size_t{1} << 20U;

class SystemDisk : public Disk {
public:
    std::optional<std::string> read(const fs::path& file) override {
        if (!fs::exists(file)) return std::nullopt;
        const std::vector<std::uint8_t> bytes = readPlainFile(file, kMostBytes);
        return std::string(bytes.begin(), bytes.end());
    }

    bool exists(const fs::path& path) override { return fs::exists(path); }

    std::shared_ptr<void> hold(const fs::path& directory) override {
        fs::create_directories(directory);
        auto open = std::make_shared<OpenFile>(directory, O_RDONLY | O_DIRECTORY);
        // A signal can interrupt the wait for another holder's lock, so the wait is begun again.
        int locked = 0;
        do {
            locked = flock(open->descriptor(), LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        open->check(locked);
        return open;
    }

    void create(const fs::path& file, std::string_view text) override {
        const OpenFile open(file, O_WRONLY | O_CREAT | O_TRUNC);
        // One write may take only part of the text: if 4 of 10 bytes go, the next pass writes the
        // other 6.
        while (!text.empty())
            text.remove_prefix(open.check(::write(open.descriptor(), text.data(), text.size())));
    }

    void sync(const fs::path& file) override {
        // fsync covers the file's data whichever descriptor wrote it.
        const OpenFile open(file, O_WRONLY);
        open.check(fsync(open.descriptor()));
    }

    void rename(const fs::path& from, const fs::path& to) override { fs::rename(from, to); }

    void syncDirectory(const fs::path& directory) override {
        const OpenFile open(directory, O_RDONLY | O_DIRECTORY);
        open.check(fsync(open.descriptor()));
    }
};

}  // namespace

Disk& systemDisk() {
    static SystemDisk disk;
    return disk;
}

}  // namespace pinewood
