#include "levels/level5/step12_camping_zoom.h"

#include "levels/level5/sounds.h"

namespace pinewood {
namespace {

constexpr int kFramesBeforeComfort = 4;
constexpr int kFramesBeforeReturn = 3;

struct Treatment {
    std::string_view request;
    std::string_view item;
    std::string_view place;  ///< Where the item goes; none if a tap on it is all.
    std::string_view jack;   ///< His pose meanwhile, which is also the label of `care`; none: no wait.
    std::string_view leg;    ///< The leg's picture afterwards.
    std::string_view mirel;  ///< What Mirel does as it is used; without Jack's wait, it ends at rest.
    bool comesBack = false;  ///< The item is not used up.
};

constexpr Treatment kTreatments[]{
    {"h_Dlotion", "lotion", "hitCotton", "", "wound", "pour", true},
    {"h_Dcotton", "cotton", "hitLeg", "apply_lotionCotton", "clean", "dab"},
    {"h_Dcream", "cream", "hitLeg", "apply_cream", "cream", "dab", true},
    {"h_Dcotton1", "cotton1", "hitLeg", "", "cotton", "put_on"},
    {"h_Dbandage", "bandage", "hitLeg", "", "bandage", "put_on"},
    {"h_DRbandage", "Rbandage", "hitLeg", "apply_Rbandage", "Rbandage", "wrap"},
    {"h_Dbandage1", "hitLeg", "", "bandage_remove", "empty", "peel"},
};

}  // namespace

Step12_Camping_Zoom::Step12_Camping_Zoom(LevelHost& module)
    : CloseUp_Camping(module, "level5/Step12_Camping_Zoom", level5Effects(), kFirstAid) {}

void Step12_Camping_Zoom::init() {
    on("actHintH", [this] { cast.beginWaiting(Who::Mirel); });
    on("lotionDroppedOnCotton", [this] {
        (*this)["cotton"].gotoAndStop("soaked");
        finishTreatment();
    });
    on("lotionDone", [this] { lotionDone(); });
    on("actionDoneH2", [this] { finishTreatment(); });
    cast.enter(Who::Mirel, "baby");
    cast.enter(Who::Jack, "jack");
    cast.pose(Who::Jack, "tense");
    playEffects("jungle");
    delays.after(kOpeningFrames - 1, "firstAction", [this] { askForTreatment(); });
}

Clip& Step12_Camping_Zoom::item() {
    return (*this)[kTreatments[treatment_].item];
}

Clip& Step12_Camping_Zoom::place() {
    return (*this)[kTreatments[treatment_].place];
}

Clip* Step12_Camping_Zoom::shownByHand() {
    if (!takesTaps() || !cast.bubble(Who::Mirel).canAct()) return nullptr;
    if (carry.holding()) return &place();
    // The bandage comes off with a tap on the bare area over the knee; the hand shows the leg, which glows.
    return &item() == &(*this)["hitLeg"] ? &(*this)["leg"] : &item();
}

void Step12_Camping_Zoom::onFrame() {
    cast.tick();
    (*this)["cottonGlow"].gotoAndStop(carry.item() == "lotion" ? "glowing" : "rest");
    // The hand is sent again only when what it shows changes: the things lie still, and no face comes near
    // the tray or the knee, so it would only lie again as it lies.
    Clip* const shown = shownByHand();
    if (shown_ && shown_->get() == shown) return;
    shown_ = shown ? shown->handle() : ClipHandle{};
    hand.tap(shown);
}

void Step12_Camping_Zoom::onTap(const PointerEvent& event) {
    if (carry.holding()) return pointerOn(place()) ? treat() : wrongDrop();
    if (!cast.bubble(Who::Mirel).canAct() || &event.target != &item()) return;
    if (kTreatments[treatment_].place.empty()) return treat();
    attachDragObject();
}

void Step12_Camping_Zoom::attachDragObject() {
    pickUp(item().name, &item());
    cast.pose(Who::Mirel, "reach_for");
}

void Step12_Camping_Zoom::wrongDrop() {
    // The lotion stays in the hand until it is on the cotton.
    if (carry.item() == "lotion") return;
    cast.sendBack();
}

void Step12_Camping_Zoom::treat() {
    const Treatment& treatment = kTreatments[treatment_];
    busy = true;
    carry.removeDragObject();
    updateScoreBar();
    cast.bubble(Who::Mirel).close();
    cast.endWaiting();
    cast.pose(Who::Mirel, treatment.mirel);
    if (treatment.item == "lotion") {
        playEffects("stopHighLight");
        return (*this)["cotton.c1"].gotoAndPlay(2);
    }
    if (treatment.jack.empty()) return finishTreatment();
    if (treatment.place.empty()) (*this)["leg"].gotoAndStop("bandage_disappear");
    cast.pose(Who::Jack, treatment.jack);
    (*this)["care"].gotoAndStop(treatment.jack);
}

/// The lotion stings, and Mirel comforts Jack before she goes on.
void Step12_Camping_Zoom::lotionDone() {
    (*this)["care"].gotoAndStop("rest");
    (*this)["leg"].gotoAndStop(kTreatments[treatment_].leg);
    cast.pose(Who::Jack, "sob");
    playEffects("sobJack");
    delays.after(kFramesBeforeComfort, "story", [this] { cast.pose(Who::Mirel, "dnt_cry"); });
}

void Step12_Camping_Zoom::finishTreatment() {
    const Treatment& treatment = kTreatments[treatment_];
    (*this)["care"].gotoAndStop("rest");
    (*this)["leg"].gotoAndStop(treatment.leg);
    if (treatment.comesBack) item().show();
    if (treatment_ + 1 == std::size(kTreatments)) {
        nextAction = "t_teacher1";
        return delays.after(kFramesBeforeReturn, "story", [this] { returnToLevel(); });
    }
    if (treatment.place == "hitLeg") cast.pose(Who::Jack, "normal");
    ++treatment_;
    askForTreatment();
}

void Step12_Camping_Zoom::askForTreatment() {
    busy = false;
    nextAction = kTreatments[treatment_].request;
    // After a thing used without a wait she is still at work, and comes to rest as she asks for the next.
    if (treatment_ == 0 || !kTreatments[treatment_ - 1].jack.empty()) cast.pose(Who::Mirel, "normal");
    cast.bubble(Who::Mirel).request();
}

}  // namespace pinewood
