#pragma once

#include <map>
#include <optional>
#include <stdexcept>

#include "platform/platform.h"
#include "shell/module.h"

namespace pinewood {

/// The shared class space: each module's code and content are read once, and then stay for the run.
class ModuleLoader {
public:
    ModuleLoader(ModuleFiles& files, Library& library) : files_(files), library_(library) {}

    /// Whether `load` can be called now without waiting for the module's files; see ModuleFiles::isAtHand.
    bool isAtHand(const std::string& name, int level) { return files_.isAtHand(name, level); }

    /// Adds whatever content has come since, for modules read or not. Throws std::runtime_error if a part of
    /// it is damaged, once the others are in.
    void addLater() {
        std::optional<std::runtime_error> damaged;
        for (const Bytes package : files_.takeLater()) {
            try {
                library_.addPackage(package);
            } catch (const std::runtime_error& error) {
                damaged = error;
            }
        }
        if (damaged) throw *damaged;
    }

    /// Throws std::runtime_error if the module cannot be read or is damaged; a later call tries again.
    ModuleClass& load(const std::string& name) {
        if (!classes_.contains(name)) {
            const auto entry = reinterpret_cast<ModuleEntry>(files_.function(name, kModuleEntryName));
            library_.addPackage(files_.package(name));
            addLater();
            classes_[name].reset(entry());
        }
        return *classes_.at(name);
    }

private:
    ModuleFiles& files_;
    Library& library_;
    std::map<std::string, std::unique_ptr<ModuleClass>> classes_;
};

}  // namespace pinewood
