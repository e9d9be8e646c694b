/*
 * Maps names to files and replaces their texts through a draft and a rename. Links are resolved
 * first, so reading, writing and setting aside all act on the file behind a link. A lock on the
 * directory is taken for one write, or kept once the store is held.
 */
#include "platform/files/file_store.h"

#include <sys/file.h>

namespace pinewood {

namespace fs = std::filesystem;

/// As many links as the system follows.
constexpr int kMostLinks = 40;

fs::path FileStore::fileOf(std::string_view name) const {
    fs::path file = directory_ / (std::string(name) + ".json");
    for (int links = 0; links < kMostLinks && fs::is_symlink(file); ++links) {
        const fs::path target = fs::read_symlink(file);
        // A relative target counts from the link's own directory. The limit on links also ends a
        // circle of them.
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

std::optional<std::string> FileStore::read(std::string_view name) {
    return disk_.read(fileOf(name));
}

void FileStore::write(std::string_view name, std::string_view text) {
    const auto step = [this] {
        if (beforeStep) beforeStep();
    };
    const fs::path file = fileOf(name);
    // The draft lies beside the resolved file, so the rename stays within one directory and leaves
    // links intact.
    const fs::path draft = fs::path(file).concat(".new");
    // A second copy of the game must not write into the same draft; a copy that holds the store has the lock.
    const std::shared_ptr<void> held = held_ ? nullptr : disk_.hold(directory_);

    step();
    disk_.create(draft, text);
    step();
    disk_.sync(draft);
    step();
    disk_.rename(draft, file);
    step();
    disk_.syncDirectory(file.parent_path());
}

bool FileStore::hold() {
    if (held_) return true;
    fs::create_directories(directory_);
    auto directory = std::make_unique<OpenFile>(directory_, O_RDONLY | O_DIRECTORY);
    // LOCK_NB makes a lock held elsewhere give false at once instead of waiting; other failures go
    // to check.
    if (flock(directory->descriptor(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return false;
        directory->check(-1);
    }
    held_ = std::move(directory);
    return true;
}

std::string FileStore::setAside(std::string_view name) {
    fs::path aside;
    // If -1 and -2 are taken, the text goes to -3, so earlier ones are kept.
    for (int number = 1; aside.empty() || disk_.exists(aside); ++number) {
        aside = fileOf(name).concat(".unreadable-" + std::to_string(number));
    }
    disk_.rename(fileOf(name), aside);
    return aside;
}

}  // namespace pinewood
