#include "levels/levels2to4/level3/tent_pitching.h"

namespace pinewood {
namespace {

/// After the rows comes the striking of the stakes, which is a game of its own.
constexpr std::string_view kPegging = "h_Dhammer";
/// Any part may be picked up while Mirel asks, and flies back from wherever it is not wanted.
const std::vector<std::string> kParts{"zoom_tent.carpet", "zoom_tent.tentFly", "zoom_tent.stakes",
                                      "zoom_tent.mallet", "zoom_tent.hammer"};
constexpr int kStakes = 3;
constexpr int kSwingMarks = 3;
constexpr int kClapFrames = 20;

}  // namespace

TentPitching::TentPitching(Step3_Bramblet& step, std::function<void()> chosen, std::function<void()> closed)
    : step_(step), chosen_(std::move(chosen)), closed_(std::move(closed)), rows_(rows()) {
    step.on("tentZoomIn", [this] { tentZoomIn(); });
    step.on("rightSelection", [this] { rightSelection(); });
    step.on("malletDone", [this] { malletDone(); });
    step.on("tentDone", [this] { tentDone(); });
    step.on("tentPatternBarAppeared", [this] { step_.cast.pose(Who::Mirel, "select_tent_design"); });
    step.on("haveALookOnPatternsAndChoose", [this] {
        step_.cast.pose(Who::Mirel, "normal");
        step_.busy = false;
        step_.hand.show("pick_pattern");
    });
    step.on("tentPatternBarDisappeared", [this] { tentPatternBarDisappeared(); });
    step.on("tentZoomOut", [this] { tentZoomOut(); });
}

/// What Mirel asks for, in its order: a part to bring to the tent, or a tap on the tent itself.
std::vector<Request> TentPitching::rows() {
    const auto wrong = [this] { wrongSelection(); };
    const auto built = [this](Clip&) { buildOn(); };
    // clang-format off
    return {
        {.action = "h_Dcarpet", .take = {"zoom_tent.carpet"}, .carried = "carpet", .to = {"hitTent"},
         .fliesBack = true, .dropGesture = "drop_tent_stuff", .missed = wrong, .done = built},
        {.action = "h_DtentFly", .take = {"zoom_tent.tentFly"}, .carried = "tentFly", .to = {"hitTent"},
         .fliesBack = true, .dropGesture = "drop_tent_stuff", .missed = wrong, .done = built},
        {.action = "h_Dstakes", .take = {"zoom_tent.stakes"}, .carried = "stakes", .to = {"hitTent"},
         .fliesBack = true, .dropGesture = "drop_tent_stuff", .missed = wrong, .done = built},
        {.action = "h_tent", .take = {"zoom_tent.tent"}, .gesture = "click_tent", .missed = wrong,
         .done = built},
        {.action = "h_Dmallet", .take = {"zoom_tent.mallet"}, .carried = "mallet", .to = {"hitTent"},
         .fliesBack = true, .dropGesture = "drop_tent_stuff", .missed = wrong, .done = built},
    };
    // clang-format on
}

void TentPitching::open() {
    canMakeTent = step_.busy = true;
    step_.progress().tentPattern = "tent_Pattern0";
    zoom().gotoAndPlay("play1");
    step_.cast.setLive(Who::Mirel, "zoom_tent.baby");
    step_.playEffects("screenChange");
}

void TentPitching::tentZoomIn() {
    step_["bags1"].hide();
    step_["tent"].show();
    step_.requests.setLoose(kParts);
    step_.ask(Who::Mirel, rows_.front().action);
}

void TentPitching::onArmed() {
    if (step_.nextAction == kPegging) return step_.hand.tap(zoom()["hammer"]);
    step_.requests.offer(rows_.at(stage_));
}

void TentPitching::tap(Clip& tapped) {
    if (zoom()["PatternBar"].isAt("barStop1")) {
        if (tapped.name == "BtnDone") choosePattern();
        if (tapped.name.starts_with("Pattern") && tapped.name != "PatternBar")
            showPattern("tent_" + tapped.name);
    } else if (step_.nextAction == kPegging && tapped.name == "hammer" && hintH().canAct()) {
        takeHammer();
    } else if (hintH().canAct()) {
        step_.requests.onTap();
    }
}

void TentPitching::drop(const std::string& item, Clip& tapped) {
    if (item == "hammer" && step_.nextAction == kPegging) return static_cast<void>(strike(tapped));
    step_.requests.onTap();
}

/// The tent's next frame shows the part settling, and calls `rightSelection`.
void TentPitching::buildOn() {
    step_.busy = true;
    step_.cast.pose(Who::Mirel, "normal");
    step_.nextAction = ++stage_ < rows_.size() ? rows_[stage_].action : kPegging;
    step_.playEffects("right_select");
    zoom()["tent"].step(1);
}

void TentPitching::rightSelection() {
    hintH().request();
}

/// A wrong drop: Mirel says so and asks again, except of the hammer, which she only takes back.
void TentPitching::wrongSelection() {
    if (step_.carry.item() == "hammer") return;
    step_.requests.withdraw();
    step_.busy = true;
    step_.playEffects("wrong_select");
    step_.cast.pose(Who::Mirel, wrongExp.draw(step_.stage().random));
    hintH().close();
}

void TentPitching::takeHammer() {
    step_.attachDragObject("hammer", &zoom()["hammer"]);
    zoom()["tent"].setInput(Input::Children);
    // Any stake may be struck, but the hand and the arrow show one: the first still standing proud.
    Clip* next = nullptr;
    for (int number = 1; number <= kStakes; ++number) {
        const std::string digit = std::to_string(number);
        Clip& stake = zoom()["tent.mallet" + digit];
        if (!next && stake.input() != Input::None) next = &stake;
        zoom()["arr" + digit].visible = next == &stake;
    }
    step_.hand.tap(next);
}

/// A swing passes the three marks above the stakes in their order, and ends on a stake.
void TentPitching::onMove(const PointerEvent& event) {
    if (!event.held || step_.carry.item() != "hammer" || step_.nextAction != "h_Dhammer") return;
    // A fast swing may leap over a mark, so it is enough to have come as low as it.
    while (marksPassed_ < kSwingMarks) {
        const Rect mark = zoom()["hit" + std::to_string(marksPassed_ + 1)].bounds();
        if (marksPassed_ == 0 ? !mark.contains(event.at) : event.at.y < mark.y) return;
        ++marksPassed_;
    }
    if (strike(event.target)) marksPassed_ = 0;
}

bool TentPitching::strike(Clip& stake) {
    if (!stake.name.starts_with("mallet") || stake.name == "mallet") return false;
    step_.busy = true;
    step_.accept();
    step_.cast.stopWaiting(Who::Mirel);
    step_.cast.pose(Who::Mirel, "normal");
    ++cleanCnt;
    stake.setInput(Input::None);
    stake["m1"].gotoAndPlay(2);
    zoom()["arr" + stake.name.substr(stake.name.size() - 1)].hide();
    return true;
}

void TentPitching::malletDone() {
    if (cleanCnt < kStakes) {
        step_.busy = false;
        step_.cast.beginWaiting(Who::Mirel);
        return takeHammer();
    }
    hintH().close();
    // Back on the ground with its work done, it is only looked at.
    zoom()["hammer"].show();
    zoom()["hammer"].setInput(Input::None);
    zoom()["tent"].gotoAndStop("tent_done");
    step_.cast.pose(Who::Mirel, "tent_is_ready");
}

void TentPitching::tentDone() {
    step_.cast.pose(Who::Mirel, "clap3");
    step_.playEffects("clap");
    step_.playEffects("laugh");
    step_.delays.after(kClapFrames, "isHappy", [this] {
        for (const char* effect : {"stopClap", "stopLaugh", "tenDesignAppear"}) step_.playEffects(effect);
        step_.cast.pose(Who::Mirel, "normal");
        zoom()["PatternBar"].gotoAndPlay(2);
    });
}

void TentPitching::showPattern(std::string_view pattern) {
    for (const char* body : {"zoom_tent.tent.tent0", "tent.tent0"}) step_[body].gotoAndStop(pattern);
    step_.playEffects("click");
    step_.hand.show("click_done");
}

void TentPitching::choosePattern() {
    step_.busy = true;
    step_.accept();
    step_.progress().tentPattern = step_["tent.tent0"].currentLabel();
    chosen_();
    zoom()["PatternBar"].gotoAndPlay("goBack");
    step_.playEffects("tenDesignAppear");
}

void TentPitching::tentPatternBarDisappeared() {
    step_.cast.setLive(Who::Mirel, "baby1");
    zoom().gotoAndPlay("play2");
    step_.playEffects("screenChange");
}

void TentPitching::tentZoomOut() {
    canMakeTent = false;
    step_.requests.setLoose({});
    closed_();
}

}  // namespace pinewood
