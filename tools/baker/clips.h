#pragma once

#include <map>
#include <string>

#include "stage/description.h"
#include "tools/baker/sources.h"

namespace pinewood::baker {

Ease readEase(const Value& word);

/// Turns the YAML of clips into descriptions. Everything throws ContentError.
class ClipCompiler {
public:
    explicit ClipCompiler(const Sources& sources) : sources_(sources) {}

    const Sources& sources() const { return sources_; }
    const std::map<std::string, ClipDescription>& compiled() const { return compiled_; }

    /// Compiles the clip, and all that it describes in place.
    void compile(const std::string& name, const Value& written);

    /// Adds a child, written in any of the ways that `children` allows, to a clip whose labels are known.
    Placement& addChild(ClipDescription& parent, const Value& written);

private:
    void readChildren(ClipDescription& clip, const Value& own);
    std::string symbolFor(const ClipDescription& parent, const Value& child, const std::string& childName);

    const Sources& sources_;
    std::map<std::string, ClipDescription> compiled_;
};

}  // namespace pinewood::baker
