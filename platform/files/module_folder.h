#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "platform/platform.h"

namespace pinewood {

/// The modules as the files NAME.pack and NAME.so of one directory. Both are read whole when asked for, and
/// what is handed out no longer depends on the files: they may be replaced or cut short while the game runs.
/// A library is loaded only if its bytes have the SHA-256 digest written beside it in NAME.so.sha256, and its
/// mapped parts all lie in the file; it is loaded from the bytes that were checked.
class ModuleFolder : public ModuleFiles {
public:
    explicit ModuleFolder(std::filesystem::path directory) : directory_(std::move(directory)) {}

    /// How often each module's package has been asked for.
    std::map<std::string, int> reads;

    Bytes package(std::string_view module) override;
    void* function(std::string_view module, const char* name) override;

private:
    std::filesystem::path directory_;
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> packages_;
};

/// Where the running program lies, and its modules with it.
std::filesystem::path executableDirectory();

}  // namespace pinewood
