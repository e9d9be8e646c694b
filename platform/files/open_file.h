#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace pinewood {

/// A file descriptor. Failures throw std::system_error with the file's name.
class OpenFile {
public:
    OpenFile(std::filesystem::path path, int flags)
        : path_(std::move(path)), descriptor_(open(path_.c_str(), flags | O_CLOEXEC, 0666)) {
        check(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(descriptor_); }

    int descriptor() const { return descriptor_; }

    /// Passes on the result of a call, unless it is a failure.
    std::size_t check(long result) const {
        if (result < 0) throw std::system_error(errno, std::generic_category(), path_.string());
        return static_cast<std::size_t>(result);
    }

private:
    std::filesystem::path path_;
    int descriptor_;
};

/// The whole of a plain file of at most `most` bytes, read now, so that nothing depends on the file
/// afterwards. Anything else, such as a directory, a device or a pipe, throws std::system_error, as a failed
/// read does.
inline std::vector<std::uint8_t> readPlainFile(const std::filesystem::path& path,
                                               std::size_t most = std::numeric_limits<std::size_t>::max()) {
    const OpenFile file(path, O_RDONLY | O_NONBLOCK);
    const auto refuse = [&](std::errc why, const char* what) {
        throw std::system_error(std::make_error_code(why), path.string() + what);
    };
    struct stat status {};
    file.check(fstat(file.descriptor(), &status));
    if (!S_ISREG(status.st_mode)) refuse(std::errc::invalid_argument, " is not a plain file");
    if (static_cast<std::uintmax_t>(status.st_size) > most)
        refuse(std::errc::file_too_large, " is too large");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t count =
            file.check(::read(file.descriptor(), bytes.data() + got, bytes.size() - got));
        if (count == 0) refuse(std::errc::io_error, " was cut short while it was read");
        got += count;
    }
    return bytes;
}

}  // namespace pinewood
