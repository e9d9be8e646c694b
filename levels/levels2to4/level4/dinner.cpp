#include "levels/levels2to4/level4/dinner.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

/// How requests and clips name a diner, and where they sit, in the order of Who.
struct Diner {
    const char* letters;
    const char* prefix;
    int seat;  ///< From the left of the cloth: Jack, Liam, Mirel, the teacher, Jas.
};
constexpr std::array<Diner, kEveryone.size()> kDiners{
    {{"H", "h_", 2}, {"J", "j_", 4}, {"L", "l_", 1}, {"JC", "jc_", 0}, {"T", "t_", 3}}};

/// A course: what each diner is brought, who asks for it, and where it is taken from.
struct Serving {
    Dinner::Course course;
    /// What is carried. Without `from`, each diner has their own, named with their letters, taken from its
    /// place.
    std::string_view thing;
    std::optional<Who> asker;  ///< None: each diner asks for their own.
    std::string_view from{};   ///< All are taken from this.
    Taking taking = Taking::FromPile;
    bool anyMayBeTaken = false;  ///< Any of them may be picked up, and flies back from whoever it is not for.
};
constexpr Serving kServings[]{
    {Dinner::Course::Plates, "plate", Who::Teacher},
    // A bottle goes as a whole; a plate and the tiffin stay, with less on them.
    {Dinner::Course::Bottles, "bottle", std::nullopt, {}, Taking::One, true},
    {Dinner::Course::Apples, "apple", Who::Mirel, "tiffin"},
};

const Serving* servingOf(Dinner::Course course) {
    const Serving* serving = seq::find(kServings, course, &Serving::course);
    return serving == std::end(kServings) ? nullptr : serving;
}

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
    if (const Serving* serving = servingOf(course_); serving && !toServe_.empty())
        return serving->asker.value_or(toServe_.front());
    if (step_.nextAction == "t_Dsanitizer1") return Who::Teacher;
    // Mirel and Liam each ask for the sanitizer themselves, and whoever has had it no longer asks.
    if (step_.nextAction == "t_Dsanitizer" && !toServe_.empty()) return toServe_.front();
    return Who::Mirel;
}

void Dinner::onArmed() {
    if (course_ == Course::Sanitizer) {
        if (step_.cast.bubble(asker()).canAct()) step_.hand.tap(step_["sanitizer"]);
        return;
    }
    lookAtReceiver();
    step_.requests.offer(request());
}

/// One who asks for another's share looks at them while the request stands; a share of one's own is watched
/// on the cloth.
void Dinner::lookAtReceiver() const {
    const Serving* serving = servingOf(course_);
    if (!serving || !serving->asker || toServe_.empty() || step_.nextAction == "click_tiffin") return;
    const Who asker = *serving->asker;
    const Who receiver = toServe_.front();
    if (asker == receiver) return;
    step_.cast.pose(asker, diner(receiver).seat < diner(asker).seat ? "asking_left" : "asking_right");
}

/// The request of the moment: the prayer, the opening of the tiffin, or a diner's share of the course.
Request Dinner::request() {
    if (course_ == Course::Prayer) {
        return {.action = step_.nextAction, .take = {"baby6"}, .done = [this](Clip&) {
                    step_.cast.poseAll("prayer");
                    step_.playEffects("prayer");
                }};
    }
    if (step_.nextAction == "click_tiffin") {
        return {
            .action = step_.nextAction, .take = {"tiffin"}, .rewarded = false, .done = [this](Clip& tiffin) {
                step_.playEffects("click");
                tiffin.step(1);
                randomHint();
            }};
    }
    const Serving& serving = *servingOf(course_);
    const Who receiver = toServe_.front();
    const std::string own = nameOf(serving.thing, receiver);
    const std::string carried = serving.from.empty() ? own : std::string(serving.thing);
    return {.action = step_.nextAction,
            .asker = asker(),
            .take = {serving.from.empty() ? own : std::string(serving.from)},
            .carried = carried,
            .to = {step_.cast.copyOf(receiver)},
            .taking = serving.taking,
            .fliesBack = true,
            .done = [this, carried](Clip&) { serve(carried); }};
}

void Dinner::onMove() {
    step_.carry.followPointer();
}

void Dinner::tap(Clip& tapped) {
    if (course_ != Course::Sanitizer) return static_cast<void>(step_.requests.onTap());
    if (step_.cast.bubble(asker()).canAct() && tapped.name == "sanitizer") takeSanitizer();
}

void Dinner::drop() {
    course_ == Course::Sanitizer ? passSanitizer() : static_cast<void>(step_.requests.onTap());
}

// The sanitizer goes to Mirel and Liam, then to Jas and Jack, then to the teacher.

void Dinner::takeSanitizer() {
    step_.attachDragObject("sanitizer", &step_["sanitizer"]);
    step_.hand.tap(step_.cast[toServe_.front()]);
}

void Dinner::passSanitizer() {
    const auto found = seq::findIf(toServe_, [this](Who who) { return step_.pointerOn(step_.cast[who]); });
    // Given to nobody who waits for it, it stays in the hand, but lies back in its place, clear of faces,
    // while the hand shows who waits for it.
    if (found == toServe_.end()) {
        step_.carry.rest();
        return step_.hand.tap(step_.cast[toServe_.front()]);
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
    if (!toServe_.empty()) return takeSanitizer();
    step_["sanitizer"].show();
    // The teacher, last, puts it back on the cloth, where it stands for the rest of dinner but takes no taps.
    if (cleanCnt == std::ssize(kEveryone)) step_["sanitizer"].setInput(Input::None);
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
    // A child may have taken up again what someone has had already, which the new course has no place for.
    if (step_.carry.holding()) step_.carry.flyBack([this] { step_.requests.remind(); });
    course_ = course;
    toServe_ = std::move(first);
    step_.stage().random.shuffle(toServe_);
    toServe_.insert(toServe_.end(), last.begin(), last.end());
    const Serving& serving = *servingOf(course);
    std::vector<std::string> loose;
    for (const Who who : toServe_) {
        if (serving.anyMayBeTaken) loose.push_back(nameOf(serving.thing, who));
    }
    step_.requests.setLoose(std::move(loose));
    unfinished_ = toServe_.size();
}

void Dinner::randomHint() {
    const std::string thing = nameOf(servingOf(course_)->thing, toServe_.front());
    step_.ask(asker(), diner(asker()).prefix + ("D" + thing));
}

void Dinner::serve(const std::string& item) {
    const Who receiver = toServe_.front();
    if (step_.cast[Who::Mirel].isAt("tense")) step_.cast.pose(Who::Mirel, "normal");
    step_.cast.pose(receiver, course_ == Course::Plates ? "eat" : item);
    toServe_.erase(toServe_.begin());
    if (!toServe_.empty()) return randomHint();
    if (course_ != Course::Apples) return;
    step_.canPick = false;
    step_["tiffin"].gotoAndStop(1);
    step_.markAct(kDinnerAct);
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
