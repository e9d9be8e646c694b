#include "levels/level7/asker.h"

#include "activity/zazezuz4/sounds.h"

namespace pinewood::level7 {
namespace {

using S = SoundController_Camping;

/// A child's moods, empty-handed or holding something. A wrong drop skips the first.
constexpr std::array<Rung, 7> childLadder(std::string_view watch, std::string_view tense,
                                          std::string_view sob) {
    return {{{"normal", "watch", watch},
             {"watch", "tense", tense},
             {"tense", "sob", sob},
             {"sob", "tense", tense},
             {"normal_*", "+1", tense},
             {"tense_*", "+1", sob},
             {"sob_*", "-1", tense}}};
}

constexpr auto kMirelLadder = childLadder("watch", "tense", "sob");
constexpr auto kJasLadder = childLadder("watchJas", "tenseJas", "sobJas");
constexpr auto kLiamLadder = childLadder("watchLiam", "tenseLiam", "sobLiam");
constexpr auto kJackLadder = childLadder("watchJack", "tenseJack", "sobJack");
constexpr Rung kTeacherLadder[]{{"normal", "tense", ""}, {"normal_*", "+1", ""}};
constexpr Rung kMirelLetDown[]{
    {"normal", "tense", "tense"}, {"watch", "tense", "tense"}, {"tense", "sob", "sob"}};

constexpr MoodSound kMirelMoods[]{
    {"watch", S::SOUND_WATCH}, {"tense", S::SOUND_TENSED}, {"sob", S::SOUND_SOB}};
constexpr MoodSound kJasMoods[]{
    {"watch", S::SOUND_WATCHJ}, {"tense", S::SOUND_TENSEJ}, {"sob", S::SOUND_SOBJ}};
constexpr MoodSound kLiamMoods[]{
    {"watch", S::SOUND_WATCHL}, {"tense", S::SOUND_TENSEL}, {"sob", S::SOUND_SOBL}};
constexpr MoodSound kJackMoods[]{
    {"watch", S::SOUND_WATCHJC}, {"tense", S::SOUND_TENSEJC}, {"sob", S::SOUND_SOBJC}};

struct Nature {
    const char* bubble;
    Ladder waiting;
    Ladder letDown;  ///< Only Mirel and the teacher ask for things that fly back.
    std::span<const MoodSound> moods;
};

/// In the order of `Person`.
constexpr Nature kNatures[]{
    {"hintH", kMirelLadder, kMirelLetDown, kMirelMoods},
    {"hintJ", kJasLadder, {}, kJasMoods},
    {"hintL", kLiamLadder, {}, kLiamMoods},
    {"hintJC", kJackLadder, {}, kJackMoods},
    {"hintT", kTeacherLadder, kTeacherLadder, {}},
};

const Nature& natureOf(Person person) {
    return kNatures[static_cast<std::size_t>(person)];
}

}  // namespace

Asker::Asker(PlayStep& step, Person who, int frames)
    : person(who),
      bubble(step, natureOf(who).bubble),
      step_(step),
      impatience_(step, natureOf(who).waiting, frames) {}

void Asker::enter(std::string_view path) {
    if (live_) live_->hide();
    live_ = step_[path].handle();
    live_->show();
    pose("normal");
}

void Asker::calm() {
    impatience_.end();
    pose("normal");
}

void Asker::settle() {
    bubble.cancel();
    calm();
}

void Asker::disappoint() {
    impatience_.disappoint(*live_, natureOf(person).letDown);
}

void Asker::tick() {
    impatience_.tick(*live_);
    stopUnfittingSounds(*live_, natureOf(person).moods, step_.sounds());
}

}  // namespace pinewood::level7
