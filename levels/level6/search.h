#pragma once

#include <set>

#include "activity/play/line_pool.h"
#include "levels/level6/magnifier.h"

namespace pinewood {

/// A place where something is hidden. Its reveal clip is named like it with "11", its find with "1".
struct HidingPlace {
    std::string name;
    int act;
    std::string look;   ///< Mirel's pose.
    std::string found;  ///< Its label once it has been searched.
    std::string find;   ///< The path of what is to be tapped.
    std::string slot;   ///< The path of the find in the collection box.
    bool closeUp = false;
};

/// The hidden-object search of all three acts. A place is chosen, reveals its find, the find is tapped and
/// flies into the collection box. Only one place is under way at a time.
class Search {
public:
    explicit Search(Step2_Bramblet_Zoom& step);

    Magnifier magnifier;

    /// Shows what the finished acts have found.
    void layOut();
    /// The next act's places may be searched.
    void open();
    bool isOpen() const { return canCollect; }
    void answer(Clip& tapped);
    void tick();
    /// The find of the place under way can be taken.
    void objectAppeared();

private:
    // search.cpp: from the choice of a place to the end of the act.
    void offerCallbacks();
    void tapPlace(const HidingPlace& place);
    void tapDecoy();
    void rightSelection(const HidingPlace& place);
    void showExtraAct(const HidingPlace& place);
    void starZoom();
    void flyStarPiece();
    void rightActDone();
    void coinsStarsDone();
    void close();
    int act() const;
    /// This act's places that are still to be searched.
    std::vector<const HidingPlace*> wanted() const;

    // search_help.cpp: Mirel's remarks, the glows and the hints.
    void say(LinePool& lines);
    void wrongSelection();
    void completeAct();
    void waitingExp();
    void showHint();
    void showHintsLeft();
    void showGlints();
    void setGlow();

    Step2_Bramblet_Zoom& step_;
    bool canCollect = false;
    const HidingPlace* cObj = nullptr;  ///< The place under way.
    std::set<std::string> found_;
    bool takeable_ = false;
    int idleFrames_ = 0;
    int prompts_ = 0;         ///< Since the last right choice.
    int takeableFrames_ = 0;  ///< How long the find has been waiting.

    LinePool rightExp{"nice", "good", "genius", "superb"};
    LinePool waitingExpArr{"come_on", "click_n_see"};
    // One pool an act.
    std::array<LinePool, 3> wrongExp{{{"first_find_three"}, {"first_find_star"}, {"focus", "no"}}};
    std::array<LinePool, 3> completeExp{{{"first_find_three", "no"}, {"first_find_star", "no"}, {"no"}}};
};

}  // namespace pinewood
