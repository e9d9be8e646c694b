#include "platform/files/disk.h"

#include <sys/file.h>

#include <array>

#include "platform/files/open_file.h"

namespace pinewood {
namespace {

namespace fs = std::filesystem;

class SystemDisk : public Disk {
public:
    std::optional<std::string> read(const fs::path& file) override {
        if (!fs::exists(file)) return std::nullopt;
        const OpenFile open(file, O_RDONLY);
        std::string text;
        std::array<char, 4096> block{};
        while (const std::size_t count = open.check(::read(open.descriptor(), block.data(), block.size())))
            text.append(block.data(), count);
        return text;
    }

    bool exists(const fs::path& path) override { return fs::exists(path); }

    std::shared_ptr<void> hold(const fs::path& directory, bool wait) override {
        fs::create_directories(directory);
        auto open = std::make_shared<OpenFile>(directory, O_RDONLY | O_DIRECTORY);
        if (flock(open->descriptor(), wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return nullptr;
            open->check(-1);
        }
        return open;
    }

    void create(const fs::path& file, std::string_view text) override {
        const OpenFile open(file, O_WRONLY | O_CREAT | O_TRUNC);
        while (!text.empty())
            text.remove_prefix(open.check(::write(open.descriptor(), text.data(), text.size())));
    }

    void sync(const fs::path& file) override {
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
