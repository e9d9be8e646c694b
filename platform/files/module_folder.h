#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "platform/platform.h"

namespace pinewood {

/// The modules as the files NAME.pack and NAME.so of one directory. Each is opened once.
class ModuleFolder : public ModuleFiles {
public:
    explicit ModuleFolder(std::filesystem::path directory) : directory_(std::move(directory)) {}

    /// How often each module's package has been asked for.
    std::map<std::string, int> reads;

    Bytes package(std::string_view module) override;
    void* function(std::string_view module, const char* name) override;

private:
    std::filesystem::path directory_;
    std::vector<std::shared_ptr<void>> mappings_;
};

/// Where the running program lies, and its modules with it.
std::filesystem::path executableDirectory();

}  // namespace pinewood
