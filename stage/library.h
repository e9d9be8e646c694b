#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound_output.h"
#include "stage/description.h"

namespace pinewood {

/// A picture with the coarse outline by which it is hit.
struct Drawing {
    static constexpr int kCellSize = 4;

    Picture picture;
    Bytes cells;  ///< One bit for each cell of the picture's box, row by row: something is drawn there.
    std::optional<Rect> face;  ///< A face drawn in it, in its own units, which a hint leaves in sight.

    bool covers(Point point) const;
};

/// Anything that a clip can be made of.
struct Symbol {
    ClipDescription description;
    const Drawing* drawing = nullptr;
};

/// The content of all packages read so far, in one name space. Entries are unpacked when first asked for
/// and then keep their address; null means that there is no such entry.
class Library {
public:
    /// The bytes must outlive the library. Throws std::runtime_error if they are not a whole package.
    void addPackage(Bytes package);

    const Symbol* symbol(std::string_view name);
    const Drawing* drawing(std::string_view name);
    /// `name` begins with its module: "Bramblet/Bus_Bramblet".
    const Recording* recording(std::string_view name);
    /// The raw entry of a kind such as "font"; empty if there is none.
    Bytes entry(std::string_view kind, std::string_view name) const;
    std::vector<std::string> names(std::string_view kind) const;
    /// Grows with every package read, after which a name that had no entry may have one.
    int packagesRead() const { return packagesRead_; }

    /// Keeps `added` called after every package read, for as long as the watch that it gives is kept.
    using Watch = std::shared_ptr<const std::function<void()>>;
    [[nodiscard]] Watch watch(std::function<void()> added);

private:
    template <typename T>
    using Table = std::map<std::string, T, std::less<>>;

    Table<Bytes> entries_;
    Table<Symbol> symbols_;
    Table<Drawing> drawings_;
    Table<Recording> recordings_;
    int packagesRead_ = 0;
    std::vector<std::weak_ptr<const std::function<void()>>> watchers_;
};

}  // namespace pinewood
