// Level 3: while the others are out walking, Mirel pitches the tent and lays out the food, in either order.

#include "levels/levels2to4/level3/food_layout.h"
#include "levels/levels2to4/level3/tent_pitching.h"

namespace pinewood {
namespace {

// These numbers index `flags().act`, and are what `markAct` and `resumeAfter` are given.
constexpr int kTent = 1;
constexpr int kFood = 2;
constexpr int kFramesBeforeUrging = 60;
constexpr int kFramesBeforeReturn = 6;

// Holds the choice between the two acts and their common ending, while the tent and the food each
// run their own play. Input goes to the tent while it is open and to the requests otherwise.
// Mirel's finished lines come back through `expDone`, which moves on whichever part is under way.
class Level3 : public Story {
public:
    explicit Level3(Step3_Bramblet& step) : step_(step) {}

private:
    void init() override {
        step_.on("throwList", [this] { step_["writingPad1"].gotoAndPlay(2); });
        step_.on("mirelSaidLetsArrangeTentFood", [this] {
            step_.cast.pose(Who::Mirel, "normal");
            step_.cast.restartWaiting(Who::Mirel);
        });
        step_.on("minipadGone", [this] { step_.actFinished(); });
        step_.on("expDone", [this] { expDone(); });
        step_.on("allCameIn", [this] { allCameIn(); });
        step_.on("perfectTent", [this] { step_.cast.poseAllBut(Who::Mirel, "thanx_tent", "look_baby5"); });
        step_.on("thanxForTent", [this] { step_.closeWithLaughter("end_laugh2"); });

        step_.playEffects("jungle");
        step_.cast.setLive(Who::Mirel, "baby1");
        if (step_.flags().act[kFood]) food_.showDone();
        if (!step_.flags().act[kTent]) return;
        step_["bags1"].hide();
        step_["tent"].show();
        // The tent is shown in the pattern kept in the progress.
        step_["tent.tent0"].gotoAndStop(step_.progress().tentPattern);
    }

    void decideFirstAction() override {
        if (step_.flags().actsDone() == 0) return step_.cast.pose(Who::Mirel, "teacher_frnds_gone_for_walk");
        // At least one act is done here, so if it is not the tent it must be the food.
        step_.resumeAfter(step_.flags().act[kTent] ? kTent : kFood);
    }

    // The choice of an act.

    void startNextAct() override {
        step_.canPick = showWaiting = true;
        step_.cast.pose(Who::Mirel, "normal");
        offerActs();
    }

    /// The two acts, or the one that is left: the bag of the tent is tapped, or the carpet carried to its
    /// place.
    void offerActs() {
        const bool tentDone = step_.flags().act[kTent];
        const bool foodDone = step_.flags().act[kFood];
        // Both requests get the same gesture, since either may be taken.
        const std::string both = step_.choiceGesture();
        std::vector<Request> acts;
        if (!tentDone) {
            acts.push_back({.asker = std::nullopt, .take = {"bags1"}, .gesture = both, .done = [this](Clip&) {
                                chooseAct();
                                tent_.open();
                            }});
        }
        if (!foodDone) {
            acts.push_back({.asker = std::nullopt,
                            .take = {"bags.carpet1"},
                            .carried = "carpet1",
                            .to = {"hitCarpet1"},
                            .fliesBack = true,
                            .gesture = both,
                            .dropGesture = "drop_carpet1",
                            .picked = [this] { step_.nextAction = "h_Dcarpet"; },
                            .missed = [this] { urgeLater(); },
                            .done =
                                [this](Clip&) {
                                    // `chooseAct` goes first: it withdraws the other act's request
                                    // and stops the urging before the carpet is spread.
                                    chooseAct();
                                    food_.spreadCarpet();
                                }});
        }
        step_.requests.offerAll(std::move(acts));
        step_.requests.remind();
        urgeLater();
    }

    // Kept under a name so that `chooseAct` can cancel it.
    void urgeLater() {
        step_.delays.after(kFramesBeforeUrging, "urge", [this] { giveWaitingExp(); });
    }

    void giveWaitingExp() {
        // Speaks only from her resting pose, so that a line under way is not cut short. The next
        // urging is set by `expDone` when the line has ended.
        if (step_.cast[Who::Mirel].isAt("normal"))
            step_.cast.pose(Who::Mirel, waitingExp.draw(step_.stage().random));
    }

    void chooseAct() {
        // Keeps a later `expDone` from starting the urging again.
        showWaiting = false;
        step_.requests.withdraw();
        step_.delays.cancel("urge");
        step_.stopSounds();
        step_.cast.pose(Who::Mirel, "normal");
    }

    void tap(Clip& tapped) override {
        if (tent_.isOpen()) return tent_.tap(tapped);
        step_.requests.onTap();
    }

    void drop(const std::string& item, Clip& tapped) override {
        if (tent_.isOpen()) return tent_.drop(item, tapped);
        step_.requests.onTap();
    }

    // Shared by Mirel's lines, whether she was urging, judging the tent or praising the food, so
    // the state decides what follows.
    void expDone() {
        step_.cast.pose(Who::Mirel, "normal");
        if (showWaiting) urgeLater();
        if (tent_.isOpen()) tent_.rightSelection();
        if (!food_.isOpen() || !food_.isComplete()) return;
        // Closed before the act is settled, so that a later line of hers does not finish the food
        // a second time.
        food_.close();
        // Must come before `coinsStarsDone`, which reads the flag. Food done first is marked here
        // and the data is updated at once; food done second stays unmarked, and the others come
        // back.
        markIfFirst(kFood);
        coinsStarsDone(kFood);
    }

    // The end of an act. The first has its star at once, the second when the teacher has seen it.

    void markIfFirst(int act) {
        // With one act done already this does nothing; the second is marked in `offerPraise`.
        if (step_.flags().actsDone() == 0) step_.markAct(act);
    }

    void coinsStarsDone(int act) {
        // The flag is set just for the act that was finished first, so this is the way back to the
        // choice of what is left.
        if (step_.flags().act[act]) return step_.updateData();
        step_.delays.after(kFramesBeforeReturn, "return", [this] {
            step_.cast.setLive({"baby1", "jas5", "liam5", "jack5", "teacher2"});
            // The friends are shown here because they were away during both acts.
            for (const Who who : kEveryone) step_.cast[who].show();
            step_.cast.poseAllBut(Who::Mirel, "look_teacher2", "come_in");
            step_.playEffects("appear");
        });
    }

    void allCameIn() {
        step_.cast.poseAllBut(Who::Mirel, "look_teacher2", "look_baby5");
        // The teacher's question is answered by the request that `onArmed` offers.
        step_.ask(Who::Teacher, "t_teacher7");
    }

    /// The teacher asks to be shown what has been done.
    void offerPraise() {
        step_.requests.offer({.action = "t_teacher7",
                              .asker = Who::Teacher,
                              .take = {step_.cast.copyOf(Who::Teacher)},
                              .done = [this](Clip&) {
                                  step_.cast.pose(Who::Teacher, "perfect_tent");
                                  // One act is marked by now, so the other is the one just
                                  // finished: with the tent marked it is the food, otherwise the
                                  // tent.
                                  step_.markAct(step_.flags().act[kTent] ? kFood : kTent);
                              }});
    }

    // With the tent shut, the teacher's question is what is being armed, as the choice of acts and
    // the loads are offered directly.
    void onArmed() override { tent_.isOpen() ? tent_.onArmed() : offerPraise(); }
    void onMove(const PointerEvent& event) override { tent_.onMove(event); }
    void onFrame() override { food_.onFrame(); }
    void onPadOpened() override { food_.onPadOpened(); }
    void onPadClosed() override { food_.remindLater(); }

    Step3_Bramblet& step_;
    // The tent is handed the same two steps that `expDone` takes for the food: mark it if it is
    // the first, then settle it.
    TentPitching tent_{step_, [this] { markIfFirst(kTent); }, [this] { coinsStarsDone(kTent); }};
    // Built before `waitingExp`, which the callback uses, so `FoodLayout` may store the callback
    // in its constructor but must not call it there.
    FoodLayout food_{step_, [this] { giveWaitingExp(); }};
    LinePool waitingExp{"come_on", "hurry_up", "grrr"};
    bool showWaiting = false;  ///< No act has been chosen yet.
};

}  // namespace

std::unique_ptr<Story> makeLevel3(Step3_Bramblet& step) {
    return std::make_unique<Level3>(step);
}

}  // namespace pinewood
