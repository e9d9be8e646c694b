#include <gmock/gmock.h>

#include "tests/support/level_checks.h"

namespace pinewood {
namespace {

/// A target as large as this is the ground or a panel that other things lie on.
constexpr float kGroundArea = kStageRect.w * kStageRect.h / 4;

/// A button on a card lies within the card, and is found before it.
bool nested(const Clip& one, const Clip& other) {
    const std::string a = one.path() + ".";
    const std::string b = other.path() + ".";
    return a.starts_with(b) || b.starts_with(a);
}

/// The pairs of things that a tap could reach now whose boxes share any area, as "name+other".
std::set<std::string> touchingTargets(Player& player) {
    std::vector<Target> targets = player.targets();
    std::erase_if(targets, [](const Target& target) {
        const Rect box = target.clip->bounds().intersected(kStageRect);
        return box.w * box.h >= kGroundArea;
    });
    std::set<std::string> found;
    for (auto one = targets.begin(); one != targets.end(); ++one) {
        for (auto other = std::next(one); other != targets.end(); ++other) {
            if (nested(*one->clip, *other->clip)) continue;
            const Rect shared =
                one->clip->bounds().intersected(other->clip->bounds()).intersected(kStageRect);
            if (shared.w > 0 && shared.h > 0) found.insert(one->clip->name + "+" + other->clip->name);
        }
    }
    return found;
}

class TargetsOfLevel : public testing::TestWithParam<int> {};

// In these levels no two things a finger may want at the same moment share even a sliver: the litter, the
// heaps and Liam beside them, the children in their row, the luggage, the trolley and those who come back.
TEST_P(TargetsOfLevel, NeverTouchBeforeAnyMove) {
    const int level = GetParam();
    std::set<std::string> touching;
    // Seeds differ in the order of the acts, and so in who stands where.
    for (std::uint32_t seed = 1; seed <= seedsToTry(6); ++seed) {
        TestGame game(seed);
        Walk(game, level, {.beforeMove = [&](const std::string&) { touching.merge(touchingTargets(game)); }})
            .run();
    }
    EXPECT_THAT(touching, testing::IsEmpty()) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Levels2And3, TargetsOfLevel, testing::Values(2, 3));

}  // namespace
}  // namespace pinewood
