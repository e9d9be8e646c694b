#include "levels/levels2to4/level4/dinner.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

/// How clips name a diner, and where they sit, in the order of Who.
struct Diner {
    const char* letters;
    int seat;  ///< From the left of the cloth: Jack, Liam, Mirel, the teacher, Jas.
};
constexpr std::array<Diner, kEveryone.size()> kDiners{{{"H", 2}, {"J", 4}, {"L", 1}, {"JC", 0}, {"T", 3}}};

constexpr int kDinnerAct = 1;
constexpr int kFramesBeforeJackTries = 3;
constexpr int kFramesBetweenCourses = 4;

const Diner& diner(Who who) {
    return kDiners.at(static_cast<std::size_t>(who));
}

std::string nameOf(std::string_view thing, Who owner) {
    return std::string(thing) + diner(owner).letters;
}

}  // namespace

Dinner::Dinner(Step3_Bramblet& step) : step_(step), rows_(rows()), servings_(servings()) {
    step.on("teacherWelcomedKidsForDinner", [this] { step_.actFinished(); });
    step.on("sanitizerDropped", [this] { sanitizerDropped(); });
    step.on("sanitizerDone", [this] { sanitizerDone(); });
    step.on("jackWait", [this] { step_.cast.poseAllBut(Who::Teacher, "yes_mirel", "look_teacher3"); });
    step.on("yesMirel", [this] { step_.cast.poseAllBut(Who::Jack, "sorry", "look_jack6"); });
    step.on("prayerDone", [this] {
        step_.cast.poseAll("normal");
        beginCourse(Course::Plates);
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
    for (const Request& share : servingOf(Course::Plates)->shares)
        step_[share.take.front().path].gotoAndStop("empty");
}

void Dinner::open() {
    step_.cast.poseAll("normal");
    toServe_ = {Who::Mirel, Who::Liam};
    for (const Who who : toServe_) step_.ask(who, "t_Dsanitizer");
}

// Requests.

/// The prayer, begun with a tap on Mirel, and the opening of the tiffin before the apples.
std::vector<Request> Dinner::rows() {
    const auto pray = [this](Clip&) {
        step_.cast.poseAll("prayer");
        step_.playEffects("prayer");
    };
    const auto openTiffin = [this](Clip& tiffin) {
        step_.playEffects("click");
        tiffin.step(1);
        randomHint();
    };
    return {
        {.action = "h_baby3", .take = {"baby6"}, .done = pray},
        {.action = "click_tiffin", .take = {"tiffin"}, .rewarded = false, .done = openTiffin},
    };
}

/// The teacher hands out the plates and Mirel the apples from the tiffin, which both stay with less on them;
/// each child asks for their own bottle, which goes as a whole. A thing brought to anyone else flies back.
std::vector<Dinner::Serving> Dinner::servings() {
    using enum Who;
    using enum Taking;
    const auto served = [this](std::string_view pose) { return [this, pose](Clip&) { serve(pose); }; };
    // clang-format off
    return {
        {.course = Course::Plates, .shares = {
            {.action = "t_DplateH", .asker = Teacher, .take = {"plateH"}, .carried = "plateH", .to = {Mirel},
             .taking = FromPile, .fliesBack = true, .done = served("eat")},
            {.action = "t_DplateJ", .asker = Teacher, .take = {"plateJ"}, .carried = "plateJ", .to = {Jas},
             .taking = FromPile, .fliesBack = true, .done = served("eat")},
            {.action = "t_DplateL", .asker = Teacher, .take = {"plateL"}, .carried = "plateL", .to = {Liam},
             .taking = FromPile, .fliesBack = true, .done = served("eat")},
            {.action = "t_DplateJC", .asker = Teacher, .take = {"plateJC"}, .carried = "plateJC", .to = {Jack},
             .taking = FromPile, .fliesBack = true, .done = served("eat")},
            {.action = "t_DplateT", .asker = Teacher, .take = {"plateT"}, .carried = "plateT", .to = {Teacher},
             .taking = FromPile, .fliesBack = true, .done = served("eat")},
        }},
        {.course = Course::Bottles, .shares = {
            {.action = "h_DbottleH", .asker = Mirel, .take = {"bottleH"}, .carried = "bottleH", .to = {Mirel},
             .fliesBack = true, .done = served("bottleH")},
            {.action = "j_DbottleJ", .asker = Jas, .take = {"bottleJ"}, .carried = "bottleJ", .to = {Jas},
             .fliesBack = true, .done = served("bottleJ")},
            {.action = "l_DbottleL", .asker = Liam, .take = {"bottleL"}, .carried = "bottleL", .to = {Liam},
             .fliesBack = true, .done = served("bottleL")},
            {.action = "jc_DbottleJC", .asker = Jack, .take = {"bottleJC"}, .carried = "bottleJC", .to = {Jack},
             .fliesBack = true, .done = served("bottleJC")},
        }, .loose = true},
        {.course = Course::Apples, .shares = {
            {.action = "h_DappleJ", .take = {"tiffin"}, .carried = "apple", .to = {Jas}, .taking = FromPile,
             .fliesBack = true, .done = served("apple")},
            {.action = "h_DappleL", .take = {"tiffin"}, .carried = "apple", .to = {Liam}, .taking = FromPile,
             .fliesBack = true, .done = served("apple")},
            {.action = "h_DappleJC", .take = {"tiffin"}, .carried = "apple", .to = {Jack}, .taking = FromPile,
             .fliesBack = true, .done = served("apple")},
            {.action = "h_DappleT", .take = {"tiffin"}, .carried = "apple", .to = {Teacher}, .taking = FromPile,
             .fliesBack = true, .done = served("apple")},
            {.action = "h_DappleH", .take = {"tiffin"}, .carried = "apple", .to = {Mirel}, .taking = FromPile,
             .fliesBack = true, .done = served("apple")},
        }},
    };
    // clang-format on
}

const Dinner::Serving* Dinner::servingOf(Course course) const {
    const auto serving = seq::find(servings_, course, &Serving::course);
    return serving == servings_.end() ? nullptr : &*serving;
}

const Request& Dinner::shareOf(Who who) const {
    const std::vector<Request>& shares = servingOf(course_)->shares;
    return *seq::findIf(shares, [who](const Request& share) { return share.to.front().who == who; });
}

Who Dinner::asker() const {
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
    const Request* row = rowNamed(rows_, step_.nextAction);
    if (const Serving* serving = servingOf(course_); !row && serving)
        row = rowNamed(serving->shares, step_.nextAction);
    if (!row) return;
    lookAtReceiver(*row);
    step_.requests.offer(*row);
}

/// One who asks for another's share looks at them while the request stands; a share of one's own is watched
/// on the cloth.
void Dinner::lookAtReceiver(const Request& share) const {
    if (!share.asker || share.to.empty()) return;
    const Who asker = *share.asker;
    const Who receiver = *share.to.front().who;
    if (asker == receiver) return;
    step_.cast.pose(asker, diner(receiver).seat < diner(asker).seat ? "asking_left" : "asking_right");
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

void Dinner::beginCourse(Course course) {
    // A child may have taken up again what someone has had already, which the new course has no place for.
    if (step_.carry.holding()) step_.carry.flyBack([this] { step_.requests.remind(); });
    course_ = course;
    const Serving& serving = *servingOf(course);
    const auto servesOthers = [&](Who who) {
        return seq::anyOf(serving.shares, [&](const Request& share) {
            return share.asker == who && share.to.front().who != who;
        });
    };
    std::vector<Who> last;
    toServe_.clear();
    for (const Request& share : serving.shares) {
        const Who who = *share.to.front().who;
        (servesOthers(who) ? last : toServe_).push_back(who);
    }
    step_.stage().random.shuffle(toServe_);
    toServe_.insert(toServe_.end(), last.begin(), last.end());
    std::vector<std::string> loose;
    if (serving.loose) {
        for (const Who who : toServe_) loose.push_back(shareOf(who).take.front().path);
    }
    step_.requests.setLoose(loose);
    unfinished_ = toServe_.size();
}

void Dinner::randomHint() {
    const Request& share = shareOf(toServe_.front());
    step_.ask(*share.asker, share.action);
}

void Dinner::serve(std::string_view pose) {
    const Who receiver = toServe_.front();
    if (step_.cast[Who::Mirel].isAt("tense")) step_.cast.pose(Who::Mirel, "normal");
    step_.cast.pose(receiver, pose);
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
    // A bottle stands on the cloth again.
    if (const Serving* serving = servingOf(course_); serving && serving->loose)
        step_[shareOf(who).take.front().path].show();
    if (--unfinished_ == 0) step_.delays.after(kFramesBetweenCourses, "course", [this] { endCourse(); });
}

void Dinner::endCourse() {
    if (course_ == Course::Plates) {
        beginCourse(Course::Bottles);
        randomHint();
    } else if (course_ == Course::Bottles) {
        beginCourse(Course::Apples);
        step_.nextAction = "click_tiffin";
        step_.cast.poseAllBut(Who::Mirel, "i_have_swt", "look_baby6");
    } else {
        step_.cast.poseAllBut(Who::Liam, "nice_sweet", "look_jack6");
    }
}

}  // namespace pinewood
