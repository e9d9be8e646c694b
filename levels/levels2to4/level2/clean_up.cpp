/*
 * Runs four acts in a fixed order. The act number is the count of acts done plus one, so marking
 * an act moves the work on to the next row of the table. What belongs in a bin is offered as a
 * request, falls, and is then counted again, while tufts are pulled by a tap. Progress within an
 * act is kept only in which things are still visible, so a thing must be hidden before it is
 * counted. `canCollect` is true from the opening of an act to its finish, and holds back the
 * reminders outside it.
 */
#include "levels/levels2to4/level2/clean_up.h"

namespace pinewood {

/// One act: what lies about, and who takes it.
struct CleanUp::Chore {
    const char* litter;  ///< The things are named so, with a number.
    Who binHolder;
    // Null for the tufts; code that deals with bins tests this to leave their act out.
    const char* dropArea;
    const char* gesture;
    const char* fullBag;
    const char* praise;
    // For the leaves it is 2, which is reached after the first of three heaps.
    std::size_t praisedWhenLeft;
    const char* closingLine;

    // Row 0 is empty so that the act's number is the index; `act` must lie between 0 and
    // `kMostActs`.
    static const Chore& of(int act) {
        static constexpr Numbered<Chore, kMostActs> kChores{{{
            {},
            {"stick", Who::Jas, "hitStick", "drop_stick", "dustbin2", "well_done", 6, "great_work"},
            {"stone", Who::Jack, "hitStone", "drop_stone", "dustbin3", "awesome", 6, "hurray_jump"},
            {"g", Who::Teacher},
            {"leaves", Who::Mirel, "hitLeaves", "drop_leaves", "dustbin1", "good_work_dustbin", 2,
             "thank_you_for_help"},
        }}};
        return kChores[act];
    }

    /// The act that clears this thing away; 0 if none does.
    static int actOf(std::string_view name) {
        // The whole stem before the digit must match: `stick3` is cut to `stick` and gives act 1.
        // A name without a digit from 1 to 9 skips the loop and gives 0.
        const std::size_t digit = name.find_first_of("123456789");
        for (int act = 1; act <= kMostActs && digit != std::string_view::npos; ++act) {
            if (name.substr(0, digit) == of(act).litter) return act;
        }
        return 0;
    }
};

namespace {

// Two acts go their own way: tufts are pulled rather than carried, and leaves must be swept before
// they can be carried.
constexpr int kTufts = 3;
constexpr int kLeaves = 4;
constexpr int kFramesBeforeFirstHint = 10;

}  // namespace

CleanUp::CleanUp(Step3_Bramblet& step) : step_(step) {
    step.on("droppedInDustbin", [this] { droppedInDustbin(); });
    step.on("grassRemoved", [this] { grassRemoved(); });
    step.on("expDone1", [this](const std::string& speaker) { expDone1(speaker); });
    step.on("expDone2", [this](const std::string& speaker) { expDone2(speaker); });
    // Only Liam's own waiting line calls back; the others go back to their bins by themselves.
    step.on("waitingDone", [this](const std::string&) {
        step_.cast.pose(Who::Liam, "normal_broom");
        step_.cast.bubble(Who::Liam).close();
    });
    step.on("leavesCleaned", [this] {
        sweeping_.leavesCleaned();
        if (canCollect) offerLitter();
        remindLater();
    });
}

// Leaves are clips of the step itself, while sticks and stones lie inside `litter`, so both sets
// of children are searched.
std::vector<Clip*> CleanUp::left(int act) {
    std::vector<Clip*> things;
    for (const ClipHandle& thing : step_["litter"].children()) {
        if (thing->visible && Chore::actOf(thing->name) == act) things.push_back(thing.get());
    }
    for (const ClipHandle& pile : step_.children()) {
        if (pile->visible && Chore::actOf(pile->name) == act) things.push_back(pile.get());
    }
    return things;
}

// Sets the inputs once, from `canCollect` and the current act, so it must be called again when
// either has changed.
void CleanUp::letTake() {
    step_["litter"].setInput(canCollect ? Input::Children : Input::None);
    for (Clip* tuft : left(kTufts)) tuft->setInput(currentAct() == kTufts ? Input::Whole : Input::None);
}

void CleanUp::layOut() {
    for (int act = 1; act <= kMostActs; ++act) {
        const Chore& chore = Chore::of(act);
        const bool done = step_.flags().act[act];
        // `left` gives what is visible, so this hides the things of a done act and leaves the
        // others as they were.
        for (Clip* thing : left(act)) thing->visible = !done;
        // The tufts fill no bag, so there is no holder to pose either.
        if (!chore.fullBag) continue;
        step_[chore.fullBag].visible = done;
        step_.cast.pose(chore.binHolder, done ? "normal" : "normal_dustbin");
    }
    step_.cast.pose(Who::Liam, "normal_broom");
    step_["broom"].hide();
}

void CleanUp::open() {
    // Must come before `letTake`, which reads `canCollect`.
    step_.canPick = canCollect = true;
    letTake();
    // The litter lies closer than a finger is wide, so what is wanted must be on top.
    if (currentAct() != kLeaves) {
        for (Clip* thing : left(currentAct())) thing->raise();
    }
    glow_.pause(kFramesBeforeFirstHint);
    // The litter has to be on offer before `pointAtNext`, which may have the requests remind the
    // player of it.
    offerLitter();
    pointAtNext();
}

/// What the act lets the player carry to a bin: its litter, or the leaves that lie ready in heaps.
void CleanUp::offerLitter() {
    const int act = currentAct();
    const Chore& chore = Chore::of(act);
    if (!chore.dropArea) return;
    std::vector<Thing> things;
    // A heap is named from the step, a stick by its path, such as `litter.stick3`. The list is
    // built anew after each drop, so it holds what is still there.
    for (const Clip* thing : act == kLeaves ? sweeping_.heaps() : left(act))
        things.push_back(act == kLeaves ? thing->name : "litter." + thing->name);
    step_.requests.offerAll({{.asker = std::nullopt,
                              .take = std::move(things),
                              .carried = chore.litter,
                              .to = {chore.dropArea},
                              .fliesBack = true,
                              .dropGesture = chore.gesture,
                              .picked = [this] { glow_.stop(); },
                              .missed = [this] { glow_.pause(); },
                              .done = [this](Clip&) { intoBin(); }}});
}

/// The hand taps the next thing of the litter: a tuft to pull, or what goes into a bin.
void CleanUp::pointAtNext() {
    const int act = currentAct();
    // Also guards the `front()` below, which needs at least one thing.
    if (left(act).empty()) return;
    if (act == kTufts) return step_.hand.tap(*left(act).front());
    if (!Chore::of(act).dropArea) return;
    // Leaves can be taken only once Liam has swept them into a heap.
    if (act == kLeaves && sweeping_.heaps().empty()) return step_.hand.tap(step_.cast[Who::Liam]);
    step_.requests.remind();
}

void CleanUp::tap(Clip& tapped) {
    const int act = Chore::actOf(tapped.name);
    // Comes before the test of `canCollect`, because Liam may still have to be carried home when
    // all four acts are done: the current act is then 5 and `canCollect` is false.
    if (currentAct() >= kLeaves && sweeping_.pickLiam(tapped)) return glow_.stop();
    if (!canCollect || act == 0) return;
    if (act == kTufts) {
        if (currentAct() == kTufts) pullTuft(tapped);
    } else if (act != currentAct() && (act != kLeaves || tapped.isAt("stop2"))) {
        pickLitter(tapped, act);
    }
}

/// Litter that another act clears away: it is picked up, and flies back from wherever it is put.
void CleanUp::pickLitter(Clip& litter, int act) {
    glow_.stop();
    step_.attachDragObject(Chore::of(act).litter, &litter);
}

void CleanUp::drop() {
    if (step_.carry.uses("Dliam")) return dropLiam();
    step_.setTweenValue([this] { remindLater(); });
}

void CleanUp::intoBin() {
    const Chore& chore = Chore::of(currentAct());
    // Stays set during the fall; `droppedInDustbin` clears it unless that was the last thing.
    step_.busy = true;
    step_.stopSounds();
    step_.cast.pose(chore.binHolder, "normal_dustbin");
    Clip& falling = step_["obj1"];
    falling.moveTo(step_.cast[chore.binHolder].position());
    falling.gotoAndPlay(2);
    falling["obj2"].gotoAndStop(chore.litter);
}

void CleanUp::droppedInDustbin() {
    // Taken before `finishAct`, which moves the current act on: after the last stick
    // `currentAct()` is 2, but `chore` is still the row of Jas.
    const Chore& chore = Chore::of(currentAct());
    const std::size_t remaining = left(currentAct()).size();
    if (remaining == 0) {
        finishAct();
        step_[chore.fullBag].show();
        step_.playEffects("garbagePopup");
        return step_.cast.pose(chore.binHolder, chore.closingLine);
    }
    step_.busy = false;
    offerLitter();
    pointAtNext();
    // After a praise the reminder waits for its end.
    if (remaining == chore.praisedWhenLeft) return step_.cast.pose(chore.binHolder, chore.praise);
    remindLater();
}

void CleanUp::pullTuft(Clip& tuft) {
    glow_.stop();
    step_.busy = true;
    step_.accept();
    // Kept so that `grassRemoved` knows which tuft to hide.
    pulled_ = tuft.handle();
    tuft.gotoAndStop("pulled");
    step_.playEffects("grass_disappear");
}

void CleanUp::grassRemoved() {
    pulled_->hide();
    // Counted after the tuft is hidden: with two left the player goes on, with none left `busy`
    // stays set while the act is closed.
    step_.busy = left(kTufts).empty();
    if (!step_.busy) {
        pointAtNext();
        return remindLater();
    }
    finishAct();
    // No closing line is spoken for the tufts, so the data is updated here rather than in
    // `expDone2`.
    step_.updateData();
}

void CleanUp::onMove() {
    // `rub` counts the move as it tests it, so it comes last: a move made while something is held
    // must not count towards a stroke.
    if (canCollect && !step_.carry.holding() && sweeping_.rub()) glow_.stop();
}

void CleanUp::dropLiam() {
    // A miss leaves the count of his pleas as it was.
    if (!sweeping_.dropLiam()) return;
    cleanCnt = 0;
    step_.allActsDone() ? praiseAll() : remindLater();
}

// `canCollect` falls first, so that `letTake` shuts the litter. The act is marked last, because
// that changes `currentAct()`.
void CleanUp::finishAct() {
    canCollect = false;
    letTake();
    glow_.stop();
    step_.markAct(currentAct());
}

void CleanUp::expDone1(const std::string& speaker) {
    step_.busy = false;
    step_[speaker].gotoAndStop("normal_dustbin");
    remindLater();
}

void CleanUp::expDone2(const std::string& speaker) {
    step_[speaker].gotoAndStop("normal");
    if (!step_.allActsDone()) return step_.updateData();
    // Liam may have been carried home before the last leaves were in the bin. If not, he is asked
    // for here, and `dropLiam` starts the praise.
    if (sweeping_.liamIsHome()) return praiseAll();
    step_.ask(Who::Liam, "l_liam");
    step_.hand.tap(step_.cast[Who::Liam]);
}

void CleanUp::praiseAll() {
    step_.busy = true;
    step_.cast.poseAllBut(Who::Teacher, "great_job", "look_teacher1");
}

void CleanUp::remindLater() {
    if (canCollect && !step_.carry.holding()) glow_.pause();
}

std::vector<Clip*> CleanUp::giveHint() {
    const std::string line = waitingExp.draw(step_.stage().random);
    const int act = currentAct();
    if (act == kLeaves) return hintAtLeaves(line);
    act == kTufts ? step_.ask(Who::Teacher, "t_grass") : step_.cast.pose(Chore::of(act).binHolder, line);
    return left(act);
}

std::vector<Clip*> CleanUp::hintAtLeaves(const std::string& line) {
    std::vector<Clip*> heaps = sweeping_.heaps();
    // Every pile still left is a heap, say 2 of 2, so nothing waits for the broom and Mirel asks
    // for them.
    if (heaps.size() == left(kLeaves).size()) {
        step_.cast.pose(Who::Mirel, line);
        return heaps;
    }
    // The rubbing hand is on show already.
    if (sweeping_.isAtWork()) return {};
    // Raised before the test, so his first plea is the bubble and his second the pose, in turn
    // until `dropLiam` sets the count back to 0.
    ++cleanCnt % 2 == 0 ? step_.cast.pose(Who::Liam, "please_help_me") : step_.ask(Who::Liam, "l_liam");
    heaps.insert(heaps.begin(), &step_.cast[Who::Liam]);
    return heaps;
}

// These are the two whom the hints make ask by `ask`, so theirs are the bubbles to cancel.
void CleanUp::calmDown() {
    step_.cast.bubble(Who::Teacher).cancel();
    step_.cast.bubble(Who::Liam).cancel();
}

}  // namespace pinewood
