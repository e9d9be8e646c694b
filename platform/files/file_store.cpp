#include "platform/files/file_store.h"

#include <sys/file.h>

#include <array>

#include "platform/files/open_file.h"

namespace pinewood {

namespace fs = std::filesystem;

fs::path FileStore::fileOf(std::string_view name) const {
    return directory_ / (std::string(name) + ".json");
}

std::optional<std::string> FileStore::read(std::string_view name) {
    if (!fs::exists(fileOf(name))) return std::nullopt;
    const OpenFile file(fileOf(name), O_RDONLY);
    std::string text;
    std::array<char, 4096> block{};
    while (const std::size_t count = file.check(::read(file.descriptor(), block.data(), block.size())))
        text.append(block.data(), count);
    return text;
}

void FileStore::write(std::string_view name, std::string_view text) {
    const auto step = [this] {
        if (beforeStep) beforeStep();
    };
    const fs::path draftPath = fileOf(name).concat(".new");
    fs::create_directories(directory_);
    std::optional<OpenFile> unheld;
    if (!held_) {
        // A second copy of the game must not write into the same draft.
        unheld.emplace(directory_, O_RDONLY | O_DIRECTORY);
        flock(unheld->descriptor(), LOCK_EX);
    }
    const OpenFile& directory = held_ ? *held_ : *unheld;

    step();
    const OpenFile draft(draftPath, O_WRONLY | O_CREAT | O_TRUNC);
    step();
    while (!text.empty())
        text.remove_prefix(draft.check(::write(draft.descriptor(), text.data(), text.size())));
    step();
    draft.check(fsync(draft.descriptor()));
    step();
    fs::rename(draftPath, fileOf(name));
    step();
    directory.check(fsync(directory.descriptor()));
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
