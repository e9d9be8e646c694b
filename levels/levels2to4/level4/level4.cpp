// Level 4: dinner, and then bedtime.

#include "levels/levels2to4/level4/bedtime.h"
#include "levels/levels2to4/level4/dinner.h"

namespace pinewood {
namespace {

// Index of the dinner's flag among the finished acts; hasEaten() reads it to tell the two halves
// of the evening apart.
constexpr int kDinner = 1;

// Hands input to whichever act is open. Bedtime takes it once it has opened, and until then it
// goes to the dinner, which needs no open flag of its own.
class Level4 : public Story {
public:
    explicit Level4(Step3_Bramblet& step) : step_(step) {}

private:
    void init() override {
        step_.on("actionDone", [this] {
            step_.busy = false;
            step_.cast.poseAll("normal");
            step_.cast.bubble(Who::Mirel).request();
        });
        step_.playEffects("evening");
        step_.cast.setLive({"baby6", "jas6", "liam6", "jack6", "teacher3"});
        step_["tent.tent0"].gotoAndStop(step_.progress().tentPattern);
        if (hasEaten()) dinner_.showDone();
    }

    void decideFirstAction() override {
        if (hasEaten()) return step_.resumeAfter(kDinner);
        step_.cast.poseAllBut(Who::Teacher, "welcome_kids_for_dinner", "look_teacher3");
    }

    void startNextAct() override {
        step_.canPick = true;
        hasEaten() ? bedtime_.open() : dinner_.open();
    }

    void tap(Clip& tapped) override { bedtime_.isOpen() ? bedtime_.tap(tapped) : dinner_.tap(tapped); }
    void drop(const std::string&, Clip&) override { bedtime_.isOpen() ? bedtime_.drop() : dinner_.drop(); }
    void onArmed() override { bedtime_.isOpen() ? bedtime_.onArmed() : dinner_.onArmed(); }
    // Both acts hear of the move without a check here, because the duel ignores it unless its
    // board is running.
    void onMove(const PointerEvent& event) override {
        dinner_.onMove();
        bedtime_.duel().onMove(event);
    }
    void onUp() override { bedtime_.duel().onUp(); }
    void onFrame() override { bedtime_.duel().onFrame(); }

    bool hasEaten() const { return step_.flags().act[kDinner]; }

    // Has to be declared before the two acts: members are initialised in this order, and both are
    // built from step_.
    Step3_Bramblet& step_;
    Dinner dinner_{step_};
    Bedtime bedtime_{step_};
};

}  // namespace

std::unique_ptr<Story> makeLevel4(Step3_Bramblet& step) {
    return std::make_unique<Level4>(step);
}

}  // namespace pinewood
