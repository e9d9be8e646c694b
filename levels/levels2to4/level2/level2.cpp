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
            step_.cast.pose(Who::Teacher, "normal");
            // Not by way of `actFinished`, which would take back the coins earned since the bus came.
            cleanUp_.open();
        });
        step_.on("greatJobKids", [this] { step_.cast.poseAllBut(Who::Teacher, "look_baby1", "thanx"); });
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
        step_.cast.setLive({"baby1", "jas1", "liam1", "jack1", "teacher1"});
        step_.busy = false;
        // The broom lies about until Liam has it, and flies back from anywhere else.
        step_.requests.setLoose({"broom"});
        cleanUp_.letTake();
        if (step_.flags().actsDone() > 0) return step_["bagT"].setInput(Input::None);
        step_.ask(Who::Teacher, "t_teacher6");
    }

    void helpUsToCleanThePlace() {
        step_.cast.poseAll("normal");
        step_.ask(Who::Teacher, "t_bagT");
    }

    void onArmed() override {
        if (const Request* row = rowNamed(welcome_, step_.nextAction)) step_.requests.offer(*row);
    }

    void greeted() {
        step_.cast.poseAllBut(Who::Teacher, "welcome", "look_teacher1");
        step_.nextAction = "t_Dbroom";
    }

    void bagOpened() {
        step_["bagT"].gotoAndStop("open");
        step_.playEffects("zip");
        step_.ask(Who::Teacher, "t_Ddustbin");
    }

    void handOutBins() {
        // Shut and empty, the bag has nothing more to give.
        step_["bagT"].gotoAndStop("shut");
        step_["bagT"].setInput(Input::None);
        for (const Who who : {Who::Mirel, Who::Jas, Who::Jack}) step_.cast.pose(who, "normal_dustbin");
        step_.cast.pose(Who::Liam, "look_broom");
        step_.ask(Who::Liam, "l_Dbroom");
    }

    void broomGiven() {
        step_.cast.pose(Who::Liam, "normal_broom");
        step_.cast.pose(Who::Teacher, "please_help_us");
    }

    void tap(Clip& tapped) override {
        if (atBusStop()) return bus_.tap();
        if (!step_.requests.onTap()) cleanUp_.tap(tapped);
    }

    void drop(const std::string&, Clip&) override {
        if (atBusStop()) return bus_.tap();
        // Liam, carried to his leaves, is no request's.
        if (step_.carry.uses("Dliam") || !step_.requests.onTap()) cleanUp_.drop();
    }

    void onMove(const PointerEvent&) override { cleanUp_.onMove(); }
    void onFrame() override { bus_.onFrame(); }
    void onPadOpened() override { cleanUp_.onPadOpened(); }
    void onPadClosed() override { cleanUp_.onPadClosed(); }

    Step3_Bramblet& step_;
    // The welcome: the teacher is greeted, her bag opened and its bins handed round, and Liam given the
    // broom.
    // clang-format off
    const std::vector<Request> welcome_{
        {.action = "t_teacher6", .asker = Who::Teacher, .take = {"teacher1"},
         .done = [this](Clip&) { greeted(); }},
        {.action = "t_bagT", .asker = Who::Teacher, .take = {"bagT"}, .done = [this](Clip&) { bagOpened(); }},
        // The bins come out of the bag, which stays open and empty.
        {.action = "t_Ddustbin", .asker = Who::Teacher, .take = {"bagT"}, .carried = "bagT",
         .to = {Who::Mirel}, .taking = Taking::FromPile, .fliesBack = true, .dropGesture = "drop_dustbin",
         .done = [this](Clip&) { handOutBins(); }},
        {.action = "l_Dbroom", .asker = Who::Liam, .take = {"broom"}, .carried = "broom", .to = {Who::Liam},
         .fliesBack = true, .done = [this](Clip&) { broomGiven(); }},
    };
    // clang-format on
    BusArrival bus_{step_, [this] { showProperScreen(); }};
    CleanUp cleanUp_{step_};
};

}  // namespace

std::unique_ptr<Story> makeLevel2(Step3_Bramblet& step) {
    return std::make_unique<Level2>(step);
}

}  // namespace pinewood
