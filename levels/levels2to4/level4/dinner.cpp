#include "levels/levels2to4/level4/dinner.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

/// How requests and clips name a diner, in the order of Who.
struct Diner {
    const char* letters;
    const char* prefix;
};
constexpr std::array<Diner, kEveryone.size()> kDiners{
    {{"H", "h_"}, {"J", "j_"}, {"L", "l_"}, {"JC", "jc_"}, {"T", "t_"}}};

constexpr int kDinnerAct = 1;
constexpr int kFramesBeforeJackTries = 3;
constexpr int kFramesBetweenCourses = 4;

const Diner& diner(Who who) {
    return kDiners.at(static_cast<std::size_t>(who));
}

std::string nameOf(std::string_view thing, Who owner) {
    return std::string(thing) + diner(owner).letters;
}

std::vector<Who> theChildren() {
    return {Who::Mirel, Who::Jas, Who::Liam, Who::Jack};
}

}  // namespace

Dinner::Dinner(Step3_Bramblet& step) : step_(step) {
    step.on("teacherWelcomedKidsForDinner", [this] { step_.actFinished(); });
    step.on("sanitizerDropped", [this] { sanitizerDropped(); });
    step.on("sanitizerDone", [this] { sanitizerDone(); });
    step.on("jackWait", [this] { step_.cast.poseAllBut(Who::Teacher, "yes_mirel", "look_teacher3"); });
    step.on("yesMirel", [this] { step_.cast.poseAllBut(Who::Jack, "sorry", "look_jack6"); });
    step.on("prayerDone", [this] {
        step_.cast.poseAll("normal");
        beginCourse(Course::Plates, theChildren(), {Who::Teacher});
        randomHint();
    });
    for (const Who who : kEveryone) step.on(nameOf("waterDone", who), [this, who] { waterDone(who); });
    step.on("niceSweet", [this] { step_.cast.poseAllBut(Who::Mirel, "thanx", "look_baby6"); });
    step.on("thanxLiam", [this] {
        step_.cast.poseAll("normal");
        step_.updateData();
    });
}

void Dinner::showDone() {
    for (const Who who : kEveryone) step_[nameOf("plate", who)].gotoAndStop("empty");
}

void Dinner::open() {
    step_.cast.poseAll("normal");
    toServe_ = {Who::Mirel, Who::Liam};
    for (const Who who : toServe_) step_.ask(who, "t_Dsanitizer");
}

// Requests.

Who Dinner::asker() const {
    if (course_ == Course::Plates || step_.nextAction == "t_Dsanitizer1") return Who::Teacher;
    // Mirel and Liam each ask for the sanitizer themselves, and whoever has had it no longer asks.
    if (step_.nextAction == "t_Dsanitizer" && !toServe_.empty()) return toServe_.front();
    return course_ == Course::Bottles && !toServe_.empty() ? toServe_.front() : Who::Mirel;
}

std::string Dinner::wanted() const {
    switch (course_) {
        case Course::Sanitizer:
            return "sanitizer";
        case Course::Prayer:
            return "baby6";
        case Course::Plates:
            return nameOf("plate", toServe_.front());
        case Course::Bottles:
            return nameOf("bottle", toServe_.front());
        case Course::Apples:
            break;
    }
    return "tiffin";
}

void Dinner::onArmed() {
    if (step_.cast.bubble(asker()).canAct()) step_.pointAt(step_[wanted()]);
}

void Dinner::onMove() {
    step_.carry.followPointer();
}

void Dinner::tap(Clip& tapped) {
    if (!step_.cast.bubble(asker()).canAct()) return;
    const bool isWanted = tapped.name == wanted();
    if (!isWanted && !(course_ == Course::Bottles && tapped.name.starts_with("bottle"))) return;

    if (course_ == Course::Sanitizer) return takeSanitizer();
    if (course_ == Course::Prayer) {
        step_.accept(Who::Mirel);
        step_.cast.poseAll("prayer");
        return step_.playEffects("prayer");
    }
    if (step_.nextAction == "click_tiffin") {
        step_.cast.bubble(Who::Mirel).close();
        step_.clearHand();
        step_.playEffects("click");
        tapped.step(1);
        return randomHint();
    }
    // A bottle goes as a whole; a plate and the tiffin stay, with less on them.
    const bool isBottle = course_ == Course::Bottles;
    step_.attachDragObject(course_ == Course::Apples ? "apple" : tapped.name, isBottle ? &tapped : nullptr);
    if (!isBottle) tapped.step(1);
    if (isWanted) step_.pointAt(step_.cast[toServe_.front()]);
}

void Dinner::drop(const std::string& item) {
    if (course_ == Course::Sanitizer) return passSanitizer();
    if ((item == wanted() || item == "apple") && step_.pointerOn(step_.cast[toServe_.front()]))
        return serve(item);
    putBack(item);
}

// The sanitizer goes to Mirel and Liam, then to Jas and Jack, then to the teacher.

void Dinner::takeSanitizer() {
    step_.attachDragObject("sanitizer", &step_["sanitizer"]);
    step_.pointAt(step_.cast[toServe_.front()]);
}

void Dinner::passSanitizer() {
    const auto found = seq::findIf(toServe_, [this](Who who) { return step_.pointerOn(step_.cast[who]); });
    // Given to nobody who waits for it, it stays in the hand, but lies back in its place, clear of faces,
    // while the hand shows who waits for it.
    if (found == toServe_.end()) {
        step_.carry.rest();
        return step_.pointAt(step_.cast[toServe_.front()]);
    }
    const Who receiver = *found;
    toServe_.erase(found);
    ++cleanCnt;
    step_.busy = true;
    step_.accept(receiver);
    if (toServe_.empty()) step_.cast.bubble(Who::Mirel).close();
    step_.cast.stopWaiting(Who::Mirel);
    step_.cast.poseAllBut(receiver, "sanitizer", "normal");
}

void Dinner::sanitizerDropped() {
    toServe_.empty() ? step_["sanitizer"].show() : takeSanitizer();
}

void Dinner::sanitizerDone() {
    step_.cast.poseAll("normal");
    if (!toServe_.empty()) {
        step_.busy = false;
        step_.cast.beginWaiting(Who::Mirel);
    } else if (cleanCnt == 2) {
        toServe_ = {Who::Jas, Who::Jack};
        step_.ask(Who::Mirel, "h_Dsanitizer");
    } else if (cleanCnt == 4) {
        toServe_ = {Who::Teacher};
        step_.ask(Who::Teacher, "t_Dsanitizer1");
    } else {
        course_ = Course::Prayer;
        step_.busy = false;
        step_.nextAction = "h_baby3";
        step_.laughTogether("laugh6", [this] {
            step_.cast.poseAll("normal");
            step_.delays.after(kFramesBeforeJackTries, "jack",
                               [this] { step_.cast.pose(Who::Jack, "try_food"); });
        });
    }
}

// The three courses.

/// Serves `first` in a random order, and then `last`.
void Dinner::beginCourse(Course course, std::vector<Who> first, std::vector<Who> last) {
    course_ = course;
    toServe_ = std::move(first);
    step_.stage().random.shuffle(toServe_);
    toServe_.insert(toServe_.end(), last.begin(), last.end());
    unfinished_ = toServe_.size();
}

void Dinner::randomHint() {
    const std::string thing = course_ == Course::Apples ? nameOf("apple", toServe_.front()) : wanted();
    step_.ask(asker(), diner(asker()).prefix + ("D" + thing));
}

void Dinner::serve(const std::string& item) {
    const Who receiver = toServe_.front();
    step_.accept(asker());
    if (step_.cast[Who::Mirel].isAt("tense")) step_.cast.pose(Who::Mirel, "normal");
    step_.cast.pose(receiver, course_ == Course::Plates ? "eat" : item);
    toServe_.erase(toServe_.begin());
    if (!toServe_.empty()) return randomHint();
    if (course_ != Course::Apples) return;
    step_.canPick = false;
    step_["tiffin"].gotoAndStop(1);
    step_.markAct(kDinnerAct);
}

void Dinner::putBack(const std::string& item) {
    Clip& source = step_[course_ == Course::Apples ? "tiffin" : item];
    const auto landed = [this, &source] {
        if (course_ != Course::Bottles) source.step(-1);
        onArmed();
    };
    step_.setTweenValue(landed, source.position());
}

void Dinner::waterDone(Who who) {
    if (who == Who::Mirel && step_.cast[who].isAt("eat")) return step_.cast.pose(who, "so_yummy");
    step_.cast.pose(who, "normal");
    if (course_ == Course::Bottles) step_[nameOf("bottle", who)].show();
    if (--unfinished_ == 0) step_.delays.after(kFramesBetweenCourses, "course", [this] { endCourse(); });
}

void Dinner::endCourse() {
    if (course_ == Course::Plates) {
        beginCourse(Course::Bottles, theChildren());
        randomHint();
    } else if (course_ == Course::Bottles) {
        beginCourse(Course::Apples, {Who::Jas, Who::Liam, Who::Jack, Who::Teacher}, {Who::Mirel});
        step_.nextAction = "click_tiffin";
        step_.cast.poseAllBut(Who::Mirel, "i_have_swt", "look_baby6");
    } else {
        step_.cast.poseAllBut(Who::Liam, "nice_sweet", "look_jack6");
    }
}

}  // namespace pinewood
