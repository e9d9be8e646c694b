#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace pinewood {

/// An empty directory that is thrown away with all it holds.
class ScratchDirectory {
public:
    ScratchDirectory() = default;
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    const std::filesystem::path directory = make();

private:
    static std::filesystem::path make() {
        // Saves are synced, which costs nothing in memory.
        const std::filesystem::path memory = "/dev/shm";
        std::string name =
            (is_directory(memory) ? memory : std::filesystem::temp_directory_path()) / "pinewood-XXXXXX";
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
        return name;
    }
};

}  // namespace pinewood
