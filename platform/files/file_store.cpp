#include "platform/files/file_store.h"

#include <sys/file.h>

#include "platform/files/open_file.h"

namespace pinewood {

namespace fs = std::filesystem;

/// Far more than a text of the game ever holds.
constexpr std::size_t kMostBytes = std::size_t{1} << 20U;
/// As many links as the system follows.
constexpr int kMostLinks = 40;

fs::path FileStore::fileOf(std::string_view name) const {
    fs::path file = directory_ / (std::string(name) + ".json");
    for (int links = 0; links < kMostLinks && fs::is_symlink(file); ++links) {
        const fs::path target = fs::read_symlink(file);
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

std::optional<std::string> FileStore::read(std::string_view name) {
    if (!fs::exists(fileOf(name))) return std::nullopt;
    const std::vector<std::uint8_t> bytes = readPlainFile(fileOf(name), kMostBytes);
    return std::string(bytes.begin(), bytes.end());
}

void FileStore::write(std::string_view name, std::string_view text) {
    const auto step = [this] {
        if (beforeStep) beforeStep();
    };
    const fs::path file = fileOf(name);
    const fs::path draftPath = fs::path(file).concat(".new");
    fs::create_directories(directory_);
    std::optional<OpenFile> unheld;
    if (!held_) {
        // A second copy of the game must not write into the same draft.
        unheld.emplace(directory_, O_RDONLY | O_DIRECTORY);
        flock(unheld->descriptor(), LOCK_EX);
    }
    const OpenFile home(file.parent_path(), O_RDONLY | O_DIRECTORY);

    step();
    const OpenFile draft(draftPath, O_WRONLY | O_CREAT | O_TRUNC);
    step();
    while (!text.empty())
        text.remove_prefix(draft.check(::write(draft.descriptor(), text.data(), text.size())));
    step();
    draft.check(fsync(draft.descriptor()));
    step();
    fs::rename(draftPath, file);
    step();
    home.check(fsync(home.descriptor()));
}

bool FileStore::hold() {
    if (held_) return true;
    fs::create_directories(directory_);
    auto directory = std::make_unique<OpenFile>(directory_, O_RDONLY | O_DIRECTORY);
    if (flock(directory->descriptor(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return false;
        directory->check(-1);
    }
    held_ = std::move(directory);
    return true;
}

std::string FileStore::setAside(std::string_view name) {
    fs::path aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = fileOf(name).concat(".unreadable-" + std::to_string(number));
    }
    fs::rename(fileOf(name), aside);
    return aside;
}

}  // namespace pinewood
