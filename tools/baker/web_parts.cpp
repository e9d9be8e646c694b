/*
 * Loads every module's package before cutting any, since each module's caption font keeps the
 * letters of all modules' captions. Each module's entries are then sent to parts by rules in
 * rising order of strength: the module's own part, the top folder, the clip that alone needs the
 * entry, and for sound the recording's name and then its length. The clip rule rests on a walk
 * through which clips place which symbols. The parts gather in one map shared by all modules and
 * are written only after the last is sorted, so a fault found while sorting throws before any part
 * is written.
 */
#include "tools/baker/web_parts.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include "tools/baker/entries.h"
#include "tools/baker/value.h"

namespace pinewood::baker {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The folders of the game's code, which writes texts of its own.
constexpr std::array kCodeFolders{"activity", "levelmap", "levels", "links", "shell"};

/// A recording at least this long is music or a long loop, which need not come with the lines.
constexpr double kLongSeconds = 20;

// Keys read "kind:name" and only the first colon divides them. A key without one is returned
// whole, as substr then takes everything.
std::string kindOf(const std::string& key) {
    return key.substr(0, key.find(':'));
}

// Without a colon, npos + 1 wraps round to 0, so the name too is the whole key.
std::string nameOf(const std::string& key) {
    return key.substr(key.find(':') + 1);
}

using Names = std::set<std::string>;
using Children = std::map<std::string, std::vector<std::string>>;

/// The symbols that each clip places, by the clip's name.
Children childrenOf(const Entries& entries) {
    Children children;
    for (const auto& [key, blob] : entries) {
        if (kindOf(key) != "clip") continue;
        // Makes the list even for a clip that places nothing, so partsOfClips still meets that
        // clip when it looks for what to keep.
        auto& into = children[nameOf(key)];
        for (const Placement& child : unpack<ClipDescription>(blob).children) into.push_back(child.symbol);
    }
    return children;
}

/// What `from` is made of, itself with it, but not what lies beyond `stops`.
void addReach(const Children& children, const std::string& from, const Names& stops, Names& into) {
    // The set doubles as the mark of what was visited: a symbol placed twice, or clips that place
    // each other in a ring, end the walk here.
    if (!into.insert(from).second) return;
    const auto found = children.find(from);
    if (found == children.end()) return;
    for (const std::string& child : found->second) {
        // Stops are tested on children only, so `from` is taken even if it is a stop itself.
        if (!stops.contains(child)) addReach(children, child, stops, into);
    }
}

/// Where the clips that a part names go, and what they alone are made of: by name, the part, or "" for
/// what only other modules' parts name, which this module does without.
std::map<std::string, std::string> partsOfClips(const Entries& entries, const Value& modules,
                                                const std::string& module) {
    const Children children = childrenOf(entries);
    std::map<std::string, std::string> ownRoots;
    Names roots;
    for (const auto& [name, described] : modules.map()) {
        for (const auto& [part, what] : described.map()) {
            for (const Value& clip : what.find("clips") ? what["clips"].list() : std::span<const Value>{}) {
                roots.insert(clip.text());
                // Roots come from all modules, but only this module's have a part here. If two of
                // its parts name one clip, the later in the table wins.
                if (name == module) ownRoots[clip.text()] = part;
            }
        }
    }
    std::map<std::string, Names> reachOf;
    Names reached;
    for (const std::string& root : roots) {
        // Every other root bounds the walk, so a named clip inside another goes with its own part.
        // If A places B and C, B places D, and A and B are named, A reaches A and C, and B reaches
        // B and D.
        Names stops = roots;
        stops.erase(root);
        addReach(children, root, stops, reachOf[root]);
        reached.insert(reachOf[root].begin(), reachOf[root].end());
    }
    // What the module may show apart from those clips stays where its folder puts it.
    Names kept;
    for (const auto& [clip, placed] : children) {
        // If an unnamed, unreached clip E also places C, the walk from E keeps both E and C, and C
        // is not claimed below. Named clips are stops here, so being placed by E does not keep
        // them.
        if (!reached.contains(clip)) addReach(children, clip, roots, kept);
    }
    std::map<std::string, std::string> partOf;
    std::map<std::string, Names> claims;
    for (const auto& [root, reach] : reachOf) {
        const auto own = ownRoots.find(root);
        for (const std::string& name : reach) {
            if (!kept.contains(name)) claims[name].insert(own == ownRoots.end() ? "" : own->second);
        }
    }
    for (auto& [name, parts] : claims) {
        // A claim by an own part outweighs "". So {"", "a"} gives "a" and {""} gives "", while
        // {"a", "b"} leaves the name out of the map, and its folder decides.
        parts.erase("");
        if (parts.size() <= 1) partOf[name] = parts.empty() ? "" : *parts.begin();
    }
    return partOf;
}

std::string utf8Of(char32_t point) {
    std::string text;
    if (point < 0x80) return text += static_cast<char>(point), text;
    const int length = point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
    // The cast keeps the low byte, which makes the lead mark: 0xf00 >> 2 is 0x3c0, hence 0xc0, and
    // lengths 3 and 4 give 0xe0 and 0xf0. U+00E9 becomes 0xc3, then 0xa9.
    text += static_cast<char>((0xf00 >> length) | (point >> (6 * (length - 1))));
    for (int rest = length - 2; rest >= 0; --rest)
        text += static_cast<char>(0x80 | ((point >> (6 * rest)) & 0x3f));
    return text;
}

/// Every letter that the game may write: those of its captions, those of its code (its texts made while it
/// plays, such as task names), and all of printable ASCII, in which numbers are written.
std::string lettersOf(const std::map<std::string, Entries>& packages, const fs::path& sources) {
    std::set<char32_t> letters;
    for (char32_t letter = 0x20; letter < 0x7f; ++letter) letters.insert(letter);
    for (const auto& [module, entries] : packages) {
        for (const auto& [key, blob] : entries) {
            if (kindOf(key) != "clip") continue;
            if (const auto caption = unpack<ClipDescription>(blob).caption)
                letters.merge(codePointsOf(caption->text));
        }
    }
    for (const char* folder : kCodeFolders) {
        if (!fs::is_directory(sources / folder)) continue;
        for (const auto& file : fs::recursive_directory_iterator(sources / folder)) {
            const auto ending = file.path().extension();
            if (ending != ".cpp" && ending != ".h" && ending != ".def") continue;
            const Blob bytes = readFile(file.path());
            for (const char32_t letter :
                 codePointsOf({reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
                if (letter >= 0x80) letters.insert(letter);
        }
    }
    std::string text;
    for (const char32_t letter : letters) text += utf8Of(letter);
    return text;
}

/// The font cut to the glyphs of `letters`, by the font tools' subsetter, in `scratch`.
Blob cutFont(const Blob& font, const std::string& letters, const fs::path& scratch) {
    fs::create_directories(scratch);
    const fs::path full = scratch / "full.ttf";
    const fs::path text = scratch / "letters.txt";
    const fs::path cut = scratch / "cut.ttf";
    replaceFile(full, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
    });
    replaceFile(text, [&](std::ostream& out) { out << letters; });
    // With an older result gone, the check for the file below proves that this run made it.
    fs::remove(cut);
    const std::string command =
        "pyftsubset '" + full.string() + "' --text-file='" + text.string() +
        "' --no-hinting --drop-tables+=Silf,Silt,Sill,Glat,Gloc,Feat --output-file='" + cut.string() + "'";
    if (std::system(command.c_str()) != 0 || !fs::exists(cut))  // NOLINT: a build tool runs another
        throw std::runtime_error("the font could not be cut: " + command);
    Blob bytes = readFile(cut);
    // Deletes the whole folder, so `scratch` must hold nothing else. After a failed cut it stays,
    // with the tool's input in it.
    fs::remove_all(scratch);
    return bytes;
}

// Judges by the "sound" entry whichever kind is being placed, so a recording's entries stay
// together. Without that entry it counts as short.
bool isLong(const Entries& entries, const std::string& name) {
    const auto header = entries.find(entryKey("sound", name));
    return header != entries.end() && unpack<SoundHeader>(header->second).seconds >= kLongSeconds;
}

}  // namespace

std::set<char32_t> codePointsOf(std::string_view text) {
    std::set<char32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        // Masks off the length mark: 0x1f, 0x0f or 0x07 for 2, 3 or 4 bytes. From 0xc3 0xa9, 0xc3
        // leaves 3, and (3 << 6) | 0x29 is 0xe9.
        char32_t point = length == 1 ? lead : lead & (0x3f >> (length - 1));
        for (int more = 1; more < length && at + more < text.size(); ++more)
            point = (point << 6) | (static_cast<unsigned char>(text[at + more]) & 0x3f);
        points.insert(point);
        // May step past the end when the last character is cut short; the loop's test allows for
        // that.
        at += length;
    }
    return points;
}

std::vector<std::string> cutForWeb(const fs::path& partsFile, const fs::path& packages,
                                   const fs::path& sources, const fs::path& output) {
    const Value modules = Value::load(partsFile, "");
    std::map<std::string, Entries> packaged;
    for (const auto& [module, described] : modules.map())
        packaged[module] = readPackage(packages / (module + ".pack"));
    std::map<std::string, Entries> parts;
    json table = json::object();
    for (const auto& [module, described] : modules.map()) {
        const std::string& name = module;
        Entries& entries = packaged[name];
        // The cut font replaces the full one in `packaged`, before the entries are copied into
        // parts below.
        if (const auto font = entries.find(entryKey("font", "caption")); font != entries.end())
            font->second = cutFont(font->second, lettersOf(packaged, sources), output / "font");
        // Which part each top folder's entries, and each recording named, go into.
        std::map<std::string, std::string> partOfFolder;
        std::map<std::string, std::string> partOfRecording;
        json row = {{"first", json::array()}, {"levels", json::object()}, {"later", json::array()}};
        for (const auto& [part, what] : described.map()) {
            for (const Value& folder : what["folders"].list()) partOfFolder[folder.text()] = part;
            for (const Value& recording :
                 what.find("recordings") ? what["recordings"].list() : std::span<const Value>{})
                partOfRecording[name + "/" + recording.text()] = part;
            const Value* levels = what.find("levels");
            // A part without "levels" is listed under "first"; one with levels is listed under
            // each of them, by the number as text.
            if (!levels) row["first"].push_back(part);
            for (const Value& level : levels ? levels->list() : std::span<const Value>{})
                row["levels"][std::to_string(level.integer())].push_back(part);
        }
        row["first"].push_back(name);
        // Makes the module's own part even if nothing falls to it, since the row above names it
        // and its file must be written.
        parts[name];
        const auto partOfClip = partsOfClips(entries, modules, name);
        for (const auto& [key, blob] : entries) {
            const std::string kind = kindOf(key);
            const std::string entryName = nameOf(key);
            if (kind == "half") continue;
            const auto folder = partOfFolder.find(entryName.substr(0, entryName.find('/')));
            std::string part = folder != partOfFolder.end() ? folder->second : name;
            // Looked up by name whatever the kind, so the symbols that a clip places move along
            // with it.
            if (const auto clip = partOfClip.find(entryName); clip != partOfClip.end()) part = clip->second;
            if (part.empty()) continue;
            const bool isRecording = kind == "sound" || kind == "opus" || kind == "loudness";
            if (isRecording && isLong(entries, entryName)) {
                part = name + ".music";
            } else if (const auto named = partOfRecording.find(entryName);
                       isRecording && named != partOfRecording.end()) {
                part = named->second;
            }
            // Ticks the recording off, even if it was long and went to the music. This relies on
            // "sound" coming after "loudness" and "opus", as in sorted order, for they need the
            // same lookup.
            if (kind == "sound") partOfRecording.erase(entryName);
            Entries& into = parts[part];
            const auto [kept, added] = into.emplace(key, blob);
            // Modules may share a part's name: an entry equal in both is kept once, and one that
            // differs is an error.
            if (!added && kept->second != blob)
                throw std::runtime_error(partsFile.string() + ": the part " + part + " has two kinds of " +
                                         key);
        }
        // What is left was named in the table but had no "sound" entry; only the first such name
        // is reported.
        if (!partOfRecording.empty())
            throw std::runtime_error(partsFile.string() + ": " + name + " has no recording " +
                                     partOfRecording.begin()->first);
        if (parts.contains(name + ".music")) row["later"].push_back(name + ".music");
        table[name] = row;
    }
    fs::create_directories(output);
    std::vector<std::string> files;
    for (const auto& [part, entries] : parts) {
        writePackage(output / (part + ".pack"), entries);
        files.push_back(part + ".pack");
    }
    const std::string text = table.dump(1);
    replaceFile(output / "parts.json", [&](std::ostream& out) { out << text << '\n'; });
    return files;
}

}  // namespace pinewood::baker
