/*
 * Stores baked entries and reads them back. A package is a header of magic, index size and digest,
 * then the index, then the blobs end to end in key order. Packages and cache files both go through
 * the same draft and rename, so a reader opens either the old file or the new one. A cached bake
 * is reused only while its fingerprint matches.
 */
#include "tools/baker/entries.h"

#include <unistd.h>

#include <cstring>
#include <fstream>

namespace pinewood::baker {
namespace {

/// Raise this when the same source is to be baked differently.
constexpr int kRecipe = 5;

void write(std::ostream& out, const void* bytes, std::size_t size) {
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

}  // namespace

// The draft lies beside its target, so the rename stays on one file system and swaps the name at
// once. The process id keeps two bakers that run together from writing the same draft.
void replaceFile(const std::filesystem::path& file, const std::function<void(std::ostream&)>& fill) {
    std::filesystem::create_directories(file.parent_path());
    const std::filesystem::path draft = file.string() + "." + std::to_string(getpid());
    std::ofstream out(draft, std::ios::binary);
    fill(out);
    // Closing flushes the last bytes, so a full disk shows in the stream here, before the rename
    // can replace the old file.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
    std::filesystem::rename(draft, file);
}

Blob readFile(const std::filesystem::path& file) {
    Blob bytes(std::filesystem::file_size(file));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

void writePackage(const std::filesystem::path& file, const Entries& entries) {
    nlohmann::json rows = nlohmann::json::array();
    std::size_t offset = 0;
    for (const auto& [key, blob] : entries) {
        // Offsets count from the end of the index, not from the start of the file: blobs of 10 and
        // 5 bytes get 0 and 10. So the index can be packed before its own size is known.
        rows.push_back({key, offset, blob.size()});
        offset += blob.size();
    }
    Blob body = pack(rows);
    const auto indexSize = static_cast<PackageIndexSize>(body.size());
    for (const auto& [key, blob] : entries) body.insert(body.end(), blob.begin(), blob.end());
    const Sha256 digest = sha256(body);
    replaceFile(file, [&](std::ostream& out) {
        out << kPackageMagic;
        write(out, &indexSize, sizeof indexSize);
        write(out, digest.data(), digest.size());
        write(out, body.data(), body.size());
    });
}

Entries bakeOnce(const std::filesystem::path& cacheFile, const Blob& source,
                 const std::function<Entries()>& bake) {
    const std::size_t fingerprint = std::hash<std::string>{}({source.begin(), source.end()}) + kRecipe;
    if (std::filesystem::exists(cacheFile)) {
        // With exceptions off, bytes that do not parse as CBOR give a discarded value. That is no
        // object, so the entries are baked again.
        const auto kept = nlohmann::json::from_cbor(readFile(cacheFile), true, false);
        if (kept.is_object() && kept.at("fingerprint") == fingerprint) {
            Entries entries;
            for (const auto& [key, blob] : kept.at("entries").items()) entries[key] = blob.get_binary();
            return entries;
        }
    }

    Entries entries = bake();
    nlohmann::json kept{{"fingerprint", fingerprint}, {"entries", nlohmann::json::object()}};
    for (const auto& [key, blob] : entries) kept["entries"][key] = nlohmann::json::binary(blob);
    const Blob bytes = pack(kept);
    replaceFile(cacheFile, [&](std::ostream& out) { write(out, bytes.data(), bytes.size()); });
    return entries;
}

Entries readPackage(const std::filesystem::path& file) {
    const Blob whole = readFile(file);
    if (whole.size() < kPackageHeaderSize ||
        std::memcmp(whole.data(), kPackageMagic.data(), kPackageMagic.size()) != 0)
        throw std::runtime_error(file.string() + " is no package");
    PackageIndexSize indexSize = 0;
    std::memcpy(&indexSize, whole.data() + kPackageMagic.size(), sizeof indexSize);
    const auto index = whole.begin() + static_cast<std::ptrdiff_t>(kPackageHeaderSize);
    const auto data = index + indexSize;
    Entries entries;
    for (const auto& [key, offset, size] :
         nlohmann::json::from_cbor(index, data)
             .get<std::vector<std::tuple<std::string, std::size_t, std::size_t>>>()) {
        // Both numbers are relative to `data`, so an entry may end exactly where the file does.
        if (offset + size > static_cast<std::size_t>(whole.end() - data))
            throw std::runtime_error(file.string() + " is cut short");
        const auto begin = data + static_cast<std::ptrdiff_t>(offset);
        entries[key] = Blob(begin, begin + static_cast<std::ptrdiff_t>(size));
    }
    return entries;
}

}  // namespace pinewood::baker
