// Level 2: the bus, the teacher's welcome with bins and broom, the clean-up, and her praise.

#include "levels/levels2to4/level2/bus_arrival.h"
#include "levels/levels2to4/level2/clean_up.h"

namespace pinewood {
namespace {

class Level2 : public Story {
public:
    explicit Level2(Step3_Bramblet& step) : step_(step) {}

private:
    bool atBusStop() const { return step_.isAt("bus"); }

    void init() override {
        step_.on("helpUsToCleanThePlace", [this] { helpUsToCleanThePlace(); });
        step_.on("TSaidPlzHelpUs", [this] {
            step_.pose(Who::Teacher, "normal");
            // Not by way of `actFinished`, which would take back the coins earned since the bus came.
            cleanUp_.open();
        });
        step_.on("greatJobKids", [this] { step_.poseAllBut(Who::Teacher, "look_baby1", "thanx"); });
        step_.on("allSaidThanx", [this] { step_.closeWithLaughter("end_laugh1"); });

        step_.playEffects("jungle");
        step_.pad.clip().hide();
        if (step_.flags().actsDone() == 0) return;
        showProperScreen();
        cleanUp_.layOut();
    }

    void decideFirstAction() override {
        atBusStop() ? bus_.start() : step_.resumeAfter(step_.flags().actsDone());
    }
    void startNextAct() override { cleanUp_.open(); }

    void showProperScreen() {
        step_.gotoAndStop("ground");
        step_.pad.clip().show();
        step_.current = {"baby1", "jas1", "liam1", "jack1", "teacher1"};
        step_.busy = false;
        if (step_.flags().actsDone() == 0) step_.ask(Who::Teacher, "t_teacher6");
    }

    void helpUsToCleanThePlace() {
        step_.poseAll("normal");
        step_.ask(Who::Teacher, "t_bagT");
    }

    void onArmed() override {
        if (step_.bubble(Who::Liam).asks("l_Dbroom"))
            step_.pointAt(step_.carry.item() == "broom" ? step_.person(Who::Liam) : step_["broom"]);
        if (step_.carry.holding()) return;
        if (teacherAsks("t_teacher6")) step_.pointAt(step_.person(Who::Teacher));
        if (teacherAsks("t_bagT") || teacherAsks("t_Ddustbin")) step_.pointAt(step_["bagT"]);
    }

    bool teacherAsks(std::string_view action) { return step_.bubble(Who::Teacher).asks(action); }

    void tap(Clip& tapped) override {
        if (atBusStop()) return bus_.tap(tapped);
        if (tapped.name == "teacher1" && teacherAsks("t_teacher6")) {
            step_.accept(Who::Teacher);
            step_.poseAllBut(Who::Teacher, "welcome", "look_teacher1");
            step_.nextAction = "t_Dbroom";
        } else if (tapped.name == "bagT") {
            tapBag(tapped);
        } else if (tapped.name == "broom") {
            step_.attachDragObject("broom", &tapped);
            onArmed();
        } else {
            cleanUp_.tap(tapped);
        }
    }

    void tapBag(Clip& bag) {
        if (teacherAsks("t_bagT")) {
            step_.accept(Who::Teacher);
            bag.gotoAndStop("open");
            step_.playEffects("zip");
            step_.ask(Who::Teacher, "t_Ddustbin");
        } else if (teacherAsks("t_Ddustbin")) {
            step_.attachDragObject("bagT", nullptr);
            bag.gotoAndStop("empty");
            step_.point("drop_dustbin");
        }
    }

    void drop(const std::string& item, Clip&) override {
        if (atBusStop()) return bus_.drop();
        if (item == "bagT") return dropBins();
        if (item == "broom" && step_.carry.uses("dragObj")) return dropBroom();
        cleanUp_.drop(item);
    }

    void dropBins() {
        Clip& bag = step_["bagT"];
        if (!step_.pointerOn(step_.person(Who::Baby))) {
            const auto putBack = [this] {
                step_["bagT"].gotoAndStop("open");
                onArmed();
            };
            return step_.setTweenValue(putBack, bag.position());
        }
        step_.accept(Who::Teacher);
        bag.gotoAndStop("shut");
        for (const Who who : {Who::Baby, Who::Jas, Who::Jack}) step_.pose(who, "normal_dustbin");
        step_.ask(Who::Liam, "l_Dbroom");
    }

    void dropBroom() {
        if (!step_.bubble(Who::Liam).asks("l_Dbroom") || !step_.pointerOn(step_.person(Who::Liam))) {
            return step_.setTweenValue([this] { onArmed(); });
        }
        step_.accept(Who::Liam);
        step_.pose(Who::Liam, "normal_broom");
        step_.pose(Who::Teacher, "please_help_us");
    }

    void onMove(const PointerEvent&) override { cleanUp_.onMove(); }
    void onFrame() override { bus_.onFrame(); }
    void onPadOpened() override { cleanUp_.onPadOpened(); }
    void onPadClosed() override { cleanUp_.onPadClosed(); }

    Step3_Bramblet& step_;
    BusArrival bus_{step_, [this] { showProperScreen(); }};
    CleanUp cleanUp_{step_};
};

}  // namespace

std::unique_ptr<Story> makeLevel2(Step3_Bramblet& step) {
    return std::make_unique<Level2>(step);
}

}  // namespace pinewood
