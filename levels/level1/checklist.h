#pragma once

#include <string>
#include <vector>

#include "activity/play/play_step.h"
#include "platform/sequences.h"

namespace pinewood {

/// The things that an act asks for, and the picture list on which they are ticked off.
class Checklist {
public:
    /// `list` is the list's clip in the scene, and `page` its child that holds a tick for each item.
    /// The items in the order in which the list shows them.
    Checklist(PlayStep& step, std::string list, std::string page, std::vector<std::string> items)
        : step_(step), list_(std::move(list)), page_(std::move(page)), left_(std::move(items)) {}

    const std::vector<std::string>& left() const { return left_; }
    bool wants(const std::string& item) const { return seq::find(left_, item) != left_.end(); }
    /// The act was done on an earlier visit.
    void skip() { left_.clear(); }

    /// The list has not come in yet.
    bool isUnseen() const { return step_[list_].isAt("stop1"); }
    bool isOut() const { return step_[list_].isAt("stop2"); }

    void dropIn();
    void tickOff(const std::string& item);
    /// The list calls `listGone` when it has left.
    void leave();

private:
    PlayStep& step_;
    std::string list_;
    std::string page_;
    std::vector<std::string> left_;
};

}  // namespace pinewood
