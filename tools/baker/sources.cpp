/*
 * Gathers the clips and tables of the content folders and resolves the names between them. To
 * expand a clip, its model is copied, the model's parameters are filled in, the model is expanded
 * in turn, and the clip's own keys are laid over the result. Values carry the folder they were
 * written in, and short names are looked up from there.
 */
#include "tools/baker/sources.h"

#include <array>

#include "platform/sequences.h"

namespace pinewood::baker {
namespace {

constexpr std::array kCommonFolders{"shared", "cast", "activity", "levels2to4"};
constexpr int kLongestLikeness = 16;

/// `arguments` come longest name first, so that $card is not taken for $car.
void fillIn(Value& value, const Value& arguments) {
    for (Value& item : value.items) fillIn(item, arguments);
    for (auto& [key, item] : value.entries) {
        // Keys may hold parameters too. An argument used in a key must be a plain word, or `text`
        // fails.
        Value filledKey = item.saying(key);
        fillIn(filledKey, arguments);
        key = filledKey.text();
        fillIn(item, arguments);
    }
    if (value.scalar.find('$') == std::string::npos) return;
    for (const auto& [name, argument] : arguments.entries) {
        const std::string word = "$" + name;
        if (value.scalar == word) {
            // A scalar that is nothing but the parameter takes the argument whole, so a list or
            // map can be passed. Inside longer text only words fit: "$side/door" with "left"
            // becomes "left/door".
            value = argument;
            return;
        }
        for (std::size_t at = 0; (at = value.scalar.find(word, at)) != std::string::npos;
             at += argument.text().size()) {
            value.scalar.replace(at, word.size(), argument.text());
            // The name now has to be looked up from where the argument was written, not from the
            // model's folder.
            value.folder = argument.folder;
        }
    }
}

Value argumentsFor(const Value& params, const Value& user) {
    Value arguments = params;
    if (const Value* given = user.find("with")) {
        for (const auto& [name, argument] : given->map()) {
            if (!params.find(name)) argument.fail("there is no parameter '" + name + "'");
            arguments.set(name, argument);
        }
    }
    for (const auto& [name, argument] : arguments.map()) {
        // A parameter declared with no value has no default, so the clip that uses the model must
        // supply it.
        if (argument.kind == Value::Kind::Null) user.fail("the parameter '" + name + "' must be given");
    }
    seq::stableSort(
        arguments.entries, [](const Value::Entry& entry) { return entry.key.size(); }, std::greater{});
    return arguments;
}

Value expandedWithin(const Sources& sources, const Value& clip, int likenesses) {
    const Value* like = clip.find("like");
    if (!like) return clip;
    if (likenesses == 0) like->fail("this clip is like itself");
    const auto model = sources.clips.find(sources.resolve(*like));
    if (model == sources.clips.end()) like->fail("'" + like->text() + "' is a drawing, not a clip");

    Value base = model->second;
    const Value params = base.find("params") ? base["params"] : clip.blank(Value::Kind::Map);
    base.erase("params");
    // Filling in comes before the next expansion, so a model can hand its own parameters on
    // through its `like` and `with`.
    fillIn(base, argumentsFor(params, clip));
    Value own = clip;
    own.erase("like");
    own.erase("with");
    return merged(expandedWithin(sources, base, likenesses - 1), own);
}

}  // namespace

void Sources::addFile(const std::filesystem::path& file, const std::string& folder) {
    const Value all = Value::load(file, folder);
    // For mirel.rig.yaml the stem is "mirel.rig" and its extension ".rig", so the file becomes a
    // table of kind "rig". A file with a single ending holds clips.
    if (const std::string kind = file.stem().extension(); !kind.empty()) {
        tables.emplace(kind.substr(1), all);
        return;
    }
    for (const auto& [shortName, clip] : all.map()) {
        const std::string name = folder + "/" + shortName;
        if (!clip.isMap()) clip.fail("a clip is a map");
        // This finds only drawings that are already listed, so they have to be entered before the
        // clips.
        if (drawings.contains(name)) clip.fail("'" + name + "' is also a drawing");
        if (!clips.emplace(name, clip).second)
            clip.fail("'" + name + "' is also at " + clips.at(name).origin);
    }
}

std::string Sources::resolve(const Value& name) const {
    // The first match wins: the name as a long name, then in its own folder, then in the common
    // folders in their order.
    std::vector<std::string> candidates{name.text(), name.folder + "/" + name.text()};
    for (const std::string folder : kCommonFolders) candidates.push_back(folder + "/" + name.text());
    for (const std::string& candidate : candidates) {
        if (drawings.contains(candidate) || clips.contains(candidate)) return candidate;
    }
    name.fail("there is no drawing or clip '" + name.text() + "'");
}

Value Sources::expanded(const Value& clip) const {
    return expandedWithin(*this, clip, kLongestLikeness);
}

Value merged(Value base, const Value& extra) {
    for (const auto& [key, value] : extra.map()) {
        const Value* old = base.find(key);
        if (!old || !old->isMap() || !value.isMap()) {
            base.set(key, value);
            continue;
        }
        // `old` points into `base`, so the merged map is built in a copy before it is set. {x: 1,
        // y: 2} under {y: 5} gives {x: 1, y: 5}.
        Value both = *old;
        for (const auto& [innerKey, innerValue] : value.entries) both.set(innerKey, innerValue);
        base.set(key, both);
    }
    return base;
}

}  // namespace pinewood::baker
