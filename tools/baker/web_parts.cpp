#include "tools/baker/web_parts.h"

#include <cstring>
#include <set>

#include "tools/baker/entries.h"
#include "tools/baker/value.h"

namespace pinewood::baker {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A recording at least this long is music or a long loop, which need not come with the lines.
constexpr double kLongSeconds = 20;

std::string kindOf(const std::string& key) {
    return key.substr(0, key.find(':'));
}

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
        auto& into = children[nameOf(key)];
        for (const Placement& child : unpack<ClipDescription>(blob).children) into.push_back(child.symbol);
    }
    return children;
}

/// What `from` is made of, itself with it, but not what lies beyond `stops`.
void addReach(const Children& children, const std::string& from, const Names& stops, Names& into) {
    if (!into.insert(from).second) return;
    const auto found = children.find(from);
    if (found == children.end()) return;
    for (const std::string& child : found->second) {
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
                if (name == module) ownRoots[clip.text()] = part;
            }
        }
    }
    std::map<std::string, Names> reachOf;
    Names reached;
    for (const std::string& root : roots) {
        Names stops = roots;
        stops.erase(root);
        addReach(children, root, stops, reachOf[root]);
        reached.insert(reachOf[root].begin(), reachOf[root].end());
    }
    // What the module may show apart from those clips stays where its folder puts it.
    Names kept;
    for (const auto& [clip, placed] : children) {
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
        parts.erase("");
        if (parts.size() <= 1) partOf[name] = parts.empty() ? "" : *parts.begin();
    }
    return partOf;
}

bool isLong(const Entries& entries, const std::string& name) {
    const auto header = entries.find(entryKey("sound", name));
    return header != entries.end() && unpack<SoundHeader>(header->second).seconds >= kLongSeconds;
}

}  // namespace

std::vector<std::string> cutForWeb(const fs::path& partsFile, const fs::path& packages,
                                   const fs::path& output) {
    const Value modules = Value::load(partsFile, "");
    std::map<std::string, Entries> parts;
    json table = json::object();
    for (const auto& [module, described] : modules.map()) {
        const std::string& name = module;
        const Entries entries = readPackage(packages / (name + ".pack"));
        // Which part each top folder's entries go into.
        std::map<std::string, std::string> partOfFolder;
        json row = {{"first", json::array()}, {"levels", json::object()}, {"later", json::array()}};
        for (const auto& [part, what] : described.map()) {
            for (const Value& folder : what["folders"].list()) partOfFolder[folder.text()] = part;
            const Value* levels = what.find("levels");
            if (!levels) row["first"].push_back(part);
            for (const Value& level : levels ? levels->list() : std::span<const Value>{})
                row["levels"][std::to_string(level.integer())].push_back(part);
        }
        row["first"].push_back(name);
        parts[name];
        const auto partOfClip = partsOfClips(entries, modules, name);
        for (const auto& [key, blob] : entries) {
            const std::string kind = kindOf(key);
            const std::string entryName = nameOf(key);
            if (kind == "half") continue;
            const auto folder = partOfFolder.find(entryName.substr(0, entryName.find('/')));
            std::string part = folder != partOfFolder.end() ? folder->second : name;
            if (const auto clip = partOfClip.find(entryName); clip != partOfClip.end()) part = clip->second;
            if (part.empty()) continue;
            if ((kind == "sound" || kind == "opus" || kind == "loudness") && isLong(entries, entryName))
                part = name + ".music";
            Entries& into = parts[part];
            const auto [kept, added] = into.emplace(key, blob);
            if (!added && kept->second != blob)
                throw std::runtime_error(partsFile.string() + ": the part " + part + " has two kinds of " +
                                         key);
        }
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
