#include "platform/files/file_store.h"

namespace pinewood {

namespace fs = std::filesystem;

fs::path FileStore::fileOf(std::string_view name) const {
    return directory_ / (std::string(name) + ".json");
}

std::optional<std::string> FileStore::read(std::string_view name) {
    return disk_.read(fileOf(name));
}

void FileStore::write(std::string_view name, std::string_view text) {
    const auto step = [this] {
        if (beforeStep) beforeStep();
    };
    const fs::path draft = fileOf(name).concat(".new");
    // A second copy of the game must not write into the same draft.
    const std::shared_ptr<void> unheld = held_ ? nullptr : disk_.hold(directory_, true);

    step();
    disk_.create(draft, text);
    step();
    disk_.sync(draft);
    step();
    disk_.rename(draft, fileOf(name));
    step();
    disk_.syncDirectory(directory_);
}

bool FileStore::hold() {
    if (!held_) held_ = disk_.hold(directory_, false);
    return held_ != nullptr;
}

std::string FileStore::setAside(std::string_view name) {
    fs::path aside;
    for (int number = 1; aside.empty() || disk_.exists(aside); ++number) {
        aside = fileOf(name).concat(".unreadable-" + std::to_string(number));
    }
    disk_.rename(fileOf(name), aside);
    return aside;
}

}  // namespace pinewood
