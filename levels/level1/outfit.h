#pragma once

#include <string>
#include <string_view>

namespace pinewood {

/// What Mirel wears, as the piece that each part of her shows. She starts in her robe.
struct Outfit {
    std::string cHead = "blank";
    std::string cArms = "robe";
    std::string cBody = "robe";
    std::string cLeg = "blank";

    bool operator==(const Outfit&) const = default;

    /// Where the four items end, in whichever order they are put on.
    static Outfit dressed() { return {"cap", "blank", "icard", "shoe"}; }

    /// `item` is "cap", "icard", "shoe" or "camping".
    void putOn(std::string_view item) {
        const bool inRobe = cBody.starts_with("robe");
        if (item == "cap") {
            cHead = "cap";
        } else if (item == "icard") {
            cBody = inRobe ? "robe_icard" : "icard";
        } else if (item == "shoe") {
            cLeg = inRobe ? "robe_shoe" : "shoe";
        } else {
            cArms = "blank";
            cBody = cBody == "robe_icard" ? "icard" : "camping";
            cLeg = cLeg == "robe_shoe" ? "shoe" : "camping";
        }
    }
};

}  // namespace pinewood
