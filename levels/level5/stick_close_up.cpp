/*
 * Runs the stick game as a loop of requests and animation callbacks. stickZoom opens the view, and
 * the callbacks lead the girls' talk up to Mirel's first request. From jasAtPile on, giveMirel
 * counts a right stick or tosses a wrong thing aside, and stickDropped and expDone ask for the
 * next until dropCnt_ reaches kGoodSticks. takeBundle and jasBesideMirel then hand the sticks over
 * and close the view, with area_ choosing between the request names of the two areas.
 */
#include "levels/level5/stick_close_up.h"

#include "levels/level5/step7_camping.h"
#include "stage/stage.h"

namespace pinewood {
namespace {

constexpr int kLeftArea = 2;

}  // namespace

Clip& StickCloseUp::view() const {
    return step_["stick_zoom.s1"];
}

void StickCloseUp::offerCallbacks() {
    step_.on("stickZoomIn", [this] {
        step_["backdrop"].hide();  // It is wholly covered, and need not be drawn.
        step_.delays.after(Step7_Camping::kStoryDelayFrames, "story", [this] {
            step_.cast.pose(Who::Mirel, "look_jas");
            step_.cast.pose(Who::Jas, "lots_of_sticks");
        });
    });
    step_.on("lotsOfWoodenSticks", [this] {
        step_.cast.pose(Who::Mirel, "ok");
        step_.cast.pose(Who::Jas, "look_baby");
    });
    step_.on("babySaidOk", [this] {
        step_.cast.pose({Who::Mirel, Who::Jas}, "normal");
        step_.ask(Who::Mirel, "h_baby1");
    });
    step_.on("stickLands", [this] { step_.playEffects("woodDrop" + std::to_string(dropCnt_)); });
    step_.on("bundleGrows", [this] {
        view()["sticks"].gotoAndStop(dropCnt_);
        view()["sticks"].show();
    });
    step_.on("stickDropped", [this] { stickDropped(); });
    step_.on("expDone", [this] { expDone(); });
    step_.on("stickZoomOut", [this] {
        step_.requests.setLoose({});
        step_["stick_zoom"].gotoAndStop("blank");
        step_.stickZoomOut();
    });
}

void StickCloseUp::stickZoom(int area) {
    area_ = area;
    step_["stick_zoom"].gotoAndStop("baby" + std::to_string(area));
    view().gotoAndPlay(2);
    step_.playEffects("swish");
    step_.cast.enter(Who::Mirel, "stick_zoom.s1.baby");
    step_.cast.enter(Who::Jas, "stick_zoom.s1.jas");
    // The bundle can be picked up whenever it shows, and flies back until Mirel asks for it.
    step_.requests.setLoose({"stick_zoom.s1.sticks"});
}

void StickCloseUp::mirelAtPile() {
    step_.cast.enter(Who::Mirel, "stick_zoom.s1.baby11");
    step_.ask(Who::Jas, "j_jas1");
}

void StickCloseUp::jasAtPile() {
    step_.cast.enter(Who::Jas, "stick_zoom.s1.jas11");
    step_.cast.pose(Who::Jas, "loop_Act");
    step_.cast.pose(Who::Mirel, "ask_stick");
    step_.ask(Who::Mirel, "h_Dstick");
}

void StickCloseUp::jasBesideMirel() {
    step_.cast.enter(Who::Jas, "stick_zoom.s1.jas21");
    step_.cast.pose(Who::Jas, "normal_sticks");
    step_.nextAction = area_ == kLeftArea ? "h_baby3" : "h_baby31";
    step_.delays.after(Step7_Camping::kStoryDelayFrames, "story", [this] {
        // stickZoomIn hid the backdrop, so it has to be back before the view moves off and
        // uncovers it.
        step_["backdrop"].show();
        view().gotoAndPlay("play2");
        step_.playEffects("swish");
    });
}

// The first letter decides: a child named s3 counts as a stick and p1 as patta, while other names
// pass unchanged and giveMirel tosses them as a log. Once the next action is no longer h_Dstick
// the label is empty, so the leftovers cannot be picked up.
std::string StickCloseUp::labelOf(const Clip& thing) const {
    if (step_.nextAction != "h_Dstick" || thing.parent() != &view()["bg.stick"]) return "";
    if (thing.name.starts_with('s')) return "stick";
    return thing.name.starts_with('p') ? "patta" : thing.name;
}

Clip* StickCloseUp::wanted() const {
    if (!step_.cast.bubble(Who::Mirel).asks("h_Dstick")) return nullptr;
    for (const ClipHandle& thing : view()["bg.stick"].children()) {
        if (thing->visible && labelOf(*thing) == "stick") return thing.get();
    }
    return nullptr;
}

void StickCloseUp::giveMirel(const std::string& item) {
    step_.busy = true;
    step_.cast.endWaiting();
    if (item == "stick") return takeStick();
    tossAside(item == "patta" ? "patta" : "log");
}

void StickCloseUp::takeStick() {
    // Counted before the pose, since stickLands, bundleGrows and stickDropped all read the count:
    // the first stick plays woodDrop1 and shows frame 1 of the bundle.
    ++dropCnt_;
    step_.cast.pose(Who::Mirel, "drop_stick" + std::to_string(area_));
    step_.updateScoreBar();
}

void StickCloseUp::tossAside(std::string_view picture) {
    step_.cast.bubble(Who::Mirel).cancel();
    step_.cast.pose(Who::Mirel, "wrong_stick");
    step_.cast[Who::Mirel]["b1.stick"].gotoAndStop(picture);
}

void StickCloseUp::stickDropped() {
    step_.busy = false;
    // The third and sixth sticks bring praise, and the expDone callback goes on from there; the
    // others, the seventh included, go straight to expDone.
    if (dropCnt_ % kSticksPerPraise != 0) return expDone();
    step_.cast.bubble(Who::Mirel).cancel();
    step_.cast.pose(Who::Mirel, rightExp_.draw(step_.stage().random));
}

void StickCloseUp::expDone() {
    const bool bundleDone = dropCnt_ == kGoodSticks;
    // ask() requests a bubble only if the present one cannot act, so the stick bubble is cancelled
    // first to let the bundle's request open anew.
    if (bundleDone) step_.cast.bubble(Who::Mirel).cancel();
    // The bundle's row turns her to the bundle once she asks for it.
    step_.cast.pose(Who::Mirel, bundleDone ? "normal" : "ask_stick");
    step_.cast.beginWaiting(Who::Mirel);
    step_.ask(Who::Mirel, bundleDone ? "h_Dsticks" : "h_Dstick");
}

void StickCloseUp::takeBundle() {
    step_.quieten();
    // Set before the laugh and not just when Jas asks, so that h_Dsticks is no longer the next
    // action during the 15 frames between.
    step_.nextAction = area_ == kLeftArea ? "j_jas21" : "j_jas2";
    step_.cast.pose(Who::Jas, "pick_stick");
    step_.cast.pose(Who::Mirel, "laugh_sticks");
    step_.playEffects("laugh");
    step_.delays.after(Step7_Camping::kLaughFrames, "laugh", [this] {
        step_.playEffects("stopLaugh");
        step_.cast.pose({Who::Mirel, Who::Jas}, "normal_sticks");
        step_.ask(Who::Jas, step_.nextAction);
    });
}

}  // namespace pinewood
