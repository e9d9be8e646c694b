#pragma once

#include "activity/play/line_pool.h"
#include "levels/levels2to4/step3_bramblet.h"

namespace pinewood {

/// Level 3's close-up, in which the tent is put together, pegged down and given its pattern.
class TentPitching {
public:
    /// `chosen` is called when the pattern has been chosen, and `closed` when the close-up has gone.
    TentPitching(Step3_Bramblet& step, std::function<void()> chosen, std::function<void()> closed);

    void open();
    bool isOpen() const { return canMakeTent; }

    void tap(Clip& tapped);
    void drop(const std::string& item, Clip& tapped);
    void onMove(const PointerEvent& event);
    /// Points at what Mirel's bubble asks for.
    void onArmed();
    /// A part has settled, or Mirel's remark has ended: her bubble asks again.
    void rightSelection();

private:
    std::vector<Request> rows();
    void tentZoomIn();
    void buildOn();
    void wrongSelection();
    void takeHammer();
    bool strike(Clip& stake);
    void malletDone();
    void tentDone();
    void showPattern(std::string_view pattern);
    void choosePattern();
    void tentPatternBarDisappeared();
    void tentZoomOut();

    Clip& zoom() { return step_["zoom_tent"]; }
    Bubble& hintH() { return step_.cast.bubble(Who::Mirel); }

    Step3_Bramblet& step_;
    std::function<void()> chosen_;
    std::function<void()> closed_;
    const std::vector<Request> rows_;
    LinePool wrongExp{"focus", "try_again"};
    bool canMakeTent = false;
    std::size_t stage_ = 0;  ///< How many of the requests have been answered.
    int cleanCnt = 0;        ///< Stakes struck.
    int marksPassed_ = 0;    ///< Of a swing of the hammer.
};

}  // namespace pinewood
