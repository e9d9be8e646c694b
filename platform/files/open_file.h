#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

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

}  // namespace pinewood
