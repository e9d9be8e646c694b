#include "platform/files/module_folder.h"

#include <dlfcn.h>
#include <sys/mman.h>

#include "platform/files/open_file.h"

namespace pinewood {

Bytes ModuleFolder::package(std::string_view module) {
    ++reads[std::string(module)];
    const OpenFile file(directory_ / (std::string(module) + ".pack"), O_RDONLY);
    const std::size_t size = file.check(lseek(file.descriptor(), 0, SEEK_END));
    void* const bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.descriptor(), 0);
    file.check(bytes == MAP_FAILED ? -1 : 0);
    mappings_.emplace_back(bytes, [size](void* mapped) { munmap(mapped, size); });
    // The system reads it all now, so that no level waits for the disk.
    posix_fadvise(file.descriptor(), 0, 0, POSIX_FADV_WILLNEED);
    return {static_cast<const std::uint8_t*>(bytes), size};
}

void* ModuleFolder::function(std::string_view module, const char* name) {
    const std::filesystem::path path = directory_ / (std::string(module) + ".so");
    const OpenFile readable(path, O_RDONLY);
    // It is never closed: its classes stay for the rest of the run.
    void* const library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* const found = library ? dlsym(library, name) : nullptr;
    if (!found)
        throw std::system_error(std::make_error_code(std::errc::executable_format_error), path.string());
    return found;
}

std::filesystem::path executableDirectory() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace pinewood
