/*
 * Gives each test a fresh temporary directory, removed with all it holds when the test ends, and
 * helpers to write and read whole files.
 */
#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace pinewood {

/// A test with a directory of its own.
class Scratch : public testing::Test {
protected:
    Scratch() {
        std::string name = std::filesystem::temp_directory_path() / "pinewood-XXXXXX";
        directory = mkdtemp(name.data());
    }
    ~Scratch() override { remove_all(directory); }

    std::filesystem::path write(const std::string& file, const std::string& text) const {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before its path is returned.
        std::ofstream(directory / file) << text;
        return directory / file;
    }

    std::filesystem::path directory;
};

inline std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace pinewood
