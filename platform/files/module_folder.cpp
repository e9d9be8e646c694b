#include "platform/files/module_folder.h"

#include <dlfcn.h>
#include <elf.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

#include "platform/files/open_file.h"
#include "platform/sequences.h"
#include "platform/sha256.h"

namespace pinewood {
namespace {

namespace fs = std::filesystem;

/// A library's bytes, as far as the system's loader reads them.
class ElfFile {
public:
    explicit ElfFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    /// Whether every part that the loader maps, and the table of sections, lies within the bytes.
    bool isWhole() const {
        Elf64_Ehdr header{};
        if (!read(0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
            header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr) ||
            !within(header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize))
            return false;
        const std::optional<std::vector<Elf64_Phdr>> all = segments();
        return all && std::all_of(all->begin(), all->end(), [&](const Elf64_Phdr& segment) {
                   return within(segment.p_offset, segment.p_filesz);
               });
    }

    /// The names of the libraries that it needs. Only for a whole library.
    std::vector<std::string> needed() const {
        const std::vector<Elf64_Phdr> all = segments().value();
        const auto dynamic = seq::find(all, Elf64_Word{PT_DYNAMIC}, &Elf64_Phdr::p_type);
        std::vector<std::uint64_t> names;
        std::optional<std::uint64_t> strings;
        Elf64_Dyn entry{};
        for (std::uint64_t at = dynamic == all.end() ? bytes_.size() : dynamic->p_offset;
             read(at, entry) && entry.d_tag != DT_NULL; at += sizeof entry) {
            if (entry.d_tag == DT_NEEDED) names.push_back(entry.d_un.d_val);
            if (entry.d_tag == DT_STRTAB) strings = fileOffset(all, entry.d_un.d_ptr);
        }
        std::vector<std::string> found;
        found.reserve(names.size());
        for (const std::uint64_t name : names) {
            if (!strings || !within(*strings + name, 1)) continue;
            const auto* begin = reinterpret_cast<const char*>(bytes_.data() + *strings + name);
            found.emplace_back(begin, strnlen(begin, bytes_.size() - *strings - name));
        }
        return found;
    }

private:
    bool within(std::uint64_t offset, std::uint64_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }

    template <typename T>
    bool read(std::uint64_t offset, T& into) const {
        if (!within(offset, sizeof into)) return false;
        std::memcpy(&into, bytes_.data() + offset, sizeof into);
        return true;
    }

    std::optional<std::vector<Elf64_Phdr>> segments() const {
        Elf64_Ehdr header{};
        if (!read(0, header)) return std::nullopt;
        std::vector<Elf64_Phdr> all(header.e_phnum);
        for (std::size_t number = 0; number < all.size(); ++number) {
            if (!read(header.e_phoff + number * sizeof(Elf64_Phdr), all[number])) return std::nullopt;
        }
        return all;
    }

    static std::optional<std::uint64_t> fileOffset(const std::vector<Elf64_Phdr>& all,
                                                   std::uint64_t address) {
        for (const Elf64_Phdr& segment : all) {
            if (segment.p_type == PT_LOAD && address >= segment.p_vaddr &&
                address - segment.p_vaddr < segment.p_filesz)
                return address - segment.p_vaddr + segment.p_offset;
        }
        return std::nullopt;
    }

    std::span<const std::uint8_t> bytes_;
};

/// Refuses the library unless its bytes have the digest that lies beside it, in NAME.so.sha256.
void checkDigest(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const std::string digest = hexadecimal(sha256(bytes));
    const std::vector<std::uint8_t> written =
        readPlainFile(fs::path(path).concat(".sha256"), 2 * digest.size());
    if (written.size() < digest.size() || !std::equal(digest.begin(), digest.end(), written.begin()))
        throw std::system_error(std::make_error_code(std::errc::executable_format_error),
                                path.string() + " is damaged");
}

/// A library loaded from a copy of its own, which the system maps in place of the file: the file may then be
/// cut short or replaced while the game runs. Copies are shared by all in the process, by file.
void* loadCopy(const fs::path& path) {
    static std::mutex guard;
    static std::map<std::tuple<std::string, dev_t, ino_t, off_t, std::int64_t>, void*> loaded;
    const std::lock_guard lock(guard);

    const std::vector<std::uint8_t> bytes = readPlainFile(path);
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        throw std::system_error(errno, std::generic_category(), path.string());
    const auto key = std::tuple(path.string(), status.st_dev, status.st_ino, static_cast<off_t>(bytes.size()),
                                std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec);
    if (const auto found = loaded.find(key); found != loaded.end()) return found->second;
    checkDigest(path, bytes);
    const ElfFile library(bytes);
    if (!library.isWhole())
        throw std::system_error(std::make_error_code(std::errc::executable_format_error),
                                path.string() + " is damaged");
    // The copy has no directory of its own in which to find the libraries that it needs, so those that lie
    // beside it are loaded first. The system then takes them for the ones named.
    for (const std::string& needed : library.needed()) {
        if (const fs::path beside = path.parent_path() / needed; exists(beside))
            dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
    }

    // It is never closed, so that the copy can still be read by name, and its classes stay for the run.
    const int copy = memfd_create(path.filename().c_str(), MFD_CLOEXEC);
    if (copy < 0) throw std::system_error(errno, std::generic_category(), path.string());
    for (std::size_t written = 0; written < bytes.size();) {
        const long count = write(copy, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            close(copy);
            throw std::system_error(errno, std::generic_category(), path.string());
        }
        written += static_cast<std::size_t>(count);
    }
    const std::string copyPath = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(copy);
    void* const loadedCopy = dlopen(copyPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loadedCopy) {
        close(copy);
        throw std::system_error(std::make_error_code(std::errc::executable_format_error),
                                path.string() + ": " + dlerror());
    }
    return loaded[key] = loadedCopy;
}

}  // namespace

Bytes ModuleFolder::package(std::string_view module) {
    ++reads[std::string(module)];
    const fs::path path = directory_ / (std::string(module) + ".pack");
    const auto& bytes =
        packages_.emplace_back(std::make_unique<std::vector<std::uint8_t>>(readPlainFile(path)));
    if (bytes->empty())
        throw std::system_error(std::make_error_code(std::errc::invalid_argument), path.string());
    return *bytes;
}

void* ModuleFolder::function(std::string_view module, const char* name) {
    const fs::path path = directory_ / (std::string(module) + ".so");
    void* const found = dlsym(loadCopy(path), name);
    if (!found)
        throw std::system_error(std::make_error_code(std::errc::executable_format_error), path.string());
    return found;
}

std::filesystem::path executableDirectory() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace pinewood
