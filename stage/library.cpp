/*
 * Checks a package, files its entries by key as views into the caller's bytes, and turns them into
 * symbols, drawings and recordings on request. A request goes through `cached`, which looks in
 * that type's table and unpacks the raw entry only on a miss. `addPackage` alone adds raw entries,
 * and then calls the watchers.
 */
#include "stage/library.h"

#include <cstring>
#include <stdexcept>
#include <tuple>

#include "stage/package_format.h"

namespace pinewood {
namespace {

constexpr const char* kDamaged = "the content package is damaged";

// Comparing `size` with what is left after `offset` avoids a sum that could wrap round. Of 100
// bytes, offset 90 and size 20 throws, as 20 > 10.
Bytes part(Bytes whole, std::size_t offset, std::size_t size) {
    if (offset > whole.size() || size > whole.size() - offset) throw std::runtime_error(kDamaged);
    return whole.subspan(offset, size);
}

/// The table's entry, made by `make` if it is not there yet; null if `make` gives nothing.
template <typename Table, typename Make>
const typename Table::mapped_type* cached(Table& table, std::string_view name, Make make) {
    if (const auto found = table.find(name); found != table.end()) return &found->second;
    std::optional<typename Table::mapped_type> made = make();
    // A miss is not stored, so a name asked for too early is found once its package arrives. Map
    // nodes stay put, which keeps the pointers given out valid as the table grows.
    return made ? &table.emplace(name, std::move(*made)).first->second : nullptr;
}

}  // namespace

bool Drawing::covers(Point point) const {
    const Rect& box = picture.box;
    if (!box.contains(point)) return false;
    const auto cellsIn = [](float units) { return static_cast<std::size_t>(units) / kCellSize; };
    // Widths round up to whole cells. In a box 10 wide, a row has 13 / 4 = 3 cells; a point 9
    // across and 5 down is in cell 1 * 3 + 2 = 5, which is bit 5 of byte 0, counted from the
    // lowest.
    const std::size_t cell =
        cellsIn(point.y - box.y) * cellsIn(box.w + kCellSize - 1) + cellsIn(point.x - box.x);
    return cell / 8 < cells.size() && (cells[cell / 8] >> (cell % 8) & 1) != 0;
}

void Library::addPackage(Bytes package) {
    const Bytes magic = part(package, 0, kPackageMagic.size());
    if (!std::equal(magic.begin(), magic.end(), kPackageMagic.begin(), kPackageMagic.end()))
        throw std::runtime_error(kDamaged);
    PackageIndexSize indexSize = 0;
    Sha256 digest{};
    std::memcpy(&indexSize, part(package, kPackageMagic.size(), sizeof indexSize).data(), sizeof indexSize);
    std::memcpy(digest.data(), part(package, kPackageMagic.size() + sizeof indexSize, digest.size()).data(),
                digest.size());
    // Entries are unpacked long after this, so the whole is checked now.
    if (sha256(package.subspan(kPackageHeaderSize)) != digest) throw std::runtime_error(kDamaged);
    ++packagesRead_;
    const Bytes index = part(package, kPackageHeaderSize, indexSize);
    const Bytes data = package.subspan(kPackageHeaderSize + indexSize);

    // Rows gather here first, so a bad row throws before any entry joins the library.
    Table<Bytes> added;
    try {
        using Row = std::tuple<std::string, std::size_t, std::size_t>;
        for (auto& [key, offset, size] : unpack<std::vector<Row>>(index)) {
            added.emplace_hint(added.end(), std::move(key), part(data, offset, size));
        }
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(kDamaged);
    }
    // Moves only keys that are new: an entry from an earlier package stays, in agreement with
    // whatever was already unpacked from it.
    entries_.merge(added);
    // A watcher may drop its own watch or another's while it is called.
    std::erase_if(watchers_, [](const auto& watcher) { return watcher.expired(); });
    // The loop runs over a copy, as a callback may add to `watchers_`. Locking skips a watch
    // dropped meanwhile and keeps the running one alive.
    for (const auto& watcher : std::vector(watchers_)) {
        if (const Watch live = watcher.lock()) (*live)();
    }
}

Library::Watch Library::watch(std::function<void()> added) {
    auto kept = std::make_shared<const std::function<void()>>(std::move(added));
    // The list holds only a weak pointer, so the watch ends when the caller lets go of the last
    // shared one.
    watchers_.push_back(kept);
    return kept;
}

const Symbol* Library::symbol(std::string_view name) {
    return cached(symbols_, name, [&]() -> std::optional<Symbol> {
        Symbol made;
        // A clip wins over a drawing of the same name; a bare drawing becomes a symbol whose
        // description has just its name set.
        if (const Bytes clip = entry("clip", name); !clip.empty()) {
            made.description = unpack<ClipDescription>(clip);
            return made;
        }
        made.description.name = name;
        made.drawing = drawing(name);
        return made.drawing ? std::optional(made) : std::nullopt;
    });
}

const Drawing* Library::drawing(std::string_view name) {
    return cached(drawings_, name, [&]() -> std::optional<Drawing> {
        const Bytes packed = entry("drawing", name);
        if (packed.empty()) return std::nullopt;
        const auto header = unpack<DrawingHeader>(packed);
        return Drawing{{entry("png", name), header.box, header.opaque, entry("half", name)},
                       entry("cells", name),
                       header.face};
    });
}

const Recording* Library::recording(std::string_view name) {
    return cached(recordings_, name, [&]() -> std::optional<Recording> {
        const Bytes packed = entry("sound", name);
        if (packed.empty()) return std::nullopt;
        const auto header = unpack<SoundHeader>(packed);
        return Recording{entry("opus", name), header.seconds, header.speaker, entry("loudness", name)};
    });
}

Bytes Library::entry(std::string_view kind, std::string_view name) const {
    const auto found = entries_.find(entryKey(kind, name));
    return found == entries_.end() ? Bytes{} : found->second;
}

std::vector<std::string> Library::names(std::string_view kind) const {
    const std::string prefix = entryKey(kind, "");
    std::vector<std::string> found;
    // Keys are sorted, so those of one kind stand together and the first other key ends the loop.
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix);
         ++it) {
        found.push_back(it->first.substr(prefix.size()));
    }
    return found;
}

}  // namespace pinewood
