#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/baker/value.h"

namespace pinewood::baker {

/// All that the content folders name, each under its long name ("level1/bag").
struct Sources {
    std::set<std::string> drawings;
    std::map<std::string, Value> clips;
    /// The files with a double ending, by its first half: "rig" for mirel.rig.yaml.
    std::multimap<std::string, Value> tables;

    void addFile(const std::filesystem::path& file, const std::string& folder);

    /// The long name of the drawing or clip that `name` means where it was written.
    std::string resolve(const Value& name) const;

    /// The clip with what it is `like` merged in, and every parameter filled in.
    Value expanded(const Value& clip) const;
};

/// `extra` laid over `base`: maps are merged one level deep, anything else is replaced.
Value merged(Value base, const Value& extra);

}  // namespace pinewood::baker
