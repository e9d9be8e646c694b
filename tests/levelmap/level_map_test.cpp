/*
 * Drives a headless game to the level map and checks what a player meets there: the suggested
 * level, panning, taps as against drags, the tour and the popup. MapGame lays a stored record,
 * walks to the play button and taps it, so that a test begins on the map. The test then sends
 * input, ticks frames and reads clips, the module's state or the store. Glides and the tour need
 * frames to run, so the order of sends and ticks decides what a check sees.
 */
#include <gmock/gmock.h>

#include "levelmap/map_pan.h"
#include "tests/support/test_game.h"

namespace pinewood {
namespace {

using nlohmann::json;
using Kind = InputEvent::Kind;

// Enough for a glide to end: one frame after a swipe the map is still on its way, ten frames later
// it stands at -600.
constexpr int kGlideFrames = 10;
// The length of the tour, as near as the tests need it: about halfway the map is at its right end,
// after 122 frames the tour still runs, and ten frames later it is over.
constexpr int kTourFrames = 125;

std::string iconOf(int level) {
    return "step" + std::to_string(level) + "Icon";
}

/// A record in which every level but those listed has been played.
json allPlayedBut(const std::set<int>& unplayed) {
    json record;
    for (int level = 1; level <= kLevelCount; ++level)
        record["isLevel" + std::to_string(level) + "Played"] = !unplayed.contains(level);
    return record;
}

/// A game that has just reached the map. Unless told otherwise it suggests level 1, at the left end.
class MapGame : public TestGame {
public:
    // `changes` are laid over the played flags and win where both have a key. With one unplayed
    // level the suggestion is certain; with several a test must not count on their order.
    explicit MapGame(const json& changes = json::object(), const std::set<int>& unplayed = {1})
        : TestGame(1, recordOf(changes, unplayed)) {
        walkUntil(1, [&] { return target("BtnPlay").has_value(); });
        play();
    }

    // Also brings a test back to the map after it has gone home, hence the wait for the button
    // before the tap. The popup counts as being on the map, so the last wait ends there too.
    void play() {
        tickUntil([&] { return target("BtnPlay").has_value(); });
        tapOn("BtnPlay");
        tickUntil([&] { return isOnMap(); });
    }

    bool isOnMap() const { return moduleState() == "levelSelection" || moduleState() == "explorePatch"; }
    Clip& map(std::string_view path) { return (*game.module()->children().front())[path]; }
    Clip& box(int level) { return map("country.step" + std::to_string(level)); }
    float pan() { return map("country").x; }
    std::string suggestion() { return map("country.clickArrow").currentLabel(); }

    bool isWhollyInView(int level) {
        const Rect bounds = box(level).bounds();
        return bounds.x >= 0 && bounds.x + bounds.w <= 800 && bounds.y >= 0 && bounds.y + bounds.h <= 480;
    }

    /// Comes down at `from`, moves to each of the offsets from there, and lets go.
    void stroke(Point from, const std::vector<Point>& offsets) {
        // The offsets count from `from`, not from one another, and there must be at least one,
        // since back() of an empty vector is undefined.
        send(Kind::Down, from);
        for (const Point offset : offsets) send(Kind::Move, from + offset);
        send(Kind::Up, from + offsets.back());
    }

    void swipeLeft() {
        std::vector<Point> offsets;
        // Ten moves of 10 units. A move pans by a whole step of 100 however short it is, so these
        // are more than enough for the 600 units to the right end, where the surplus has no
        // effect.
        for (float x = -10; x >= -100; x -= 10) offsets.push_back({x, 0});
        stroke({400, 450}, offsets);
    }

private:
    static json recordOf(const json& changes, const std::set<int>& unplayed) {
        json record = allPlayedBut(unplayed);
        record.update(changes);
        return record;
    }
};

TEST(LevelMap, SuggestsALevelThatIsWhollyInViewAndStartsItOnATap) {
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE(iconOf(level));
        // This level alone is unplayed, so the hand can suggest no other. Levels 1 to 5 are shown
        // from the left end, the rest from the right end.
        MapGame game(json::object(), {level});
        EXPECT_EQ(game.suggestion(), "level" + std::to_string(level));
        EXPECT_EQ(game.pan(), level <= 5 ? 0 : -600);
        EXPECT_TRUE(game.isWhollyInView(level));
        for (const char* item : {"Coins", "Stars", "BtnSelection"})
            EXPECT_FALSE(game.box(level).overlaps(game.map(item))) << item;
        EXPECT_TRUE(game.box(level).overlaps(game.map("country.clickArrow")));
        // No sliver of another level is left at an edge.
        for (const Target& target : game.targets())
            EXPECT_GE(target.clip->bounds().intersected(kStageRect).w, 64) << target.clip->name;

        game.tapOn(iconOf(level));
        EXPECT_EQ(game.stored()["cLevel"], level);
        // The list held this one level and the hand has taken it out, so the save that comes with
        // the tap stores an empty list.
        EXPECT_EQ(game.stored()["handArr"], json::array());
        game.tickUntil([&] { return game.moduleState() == "play"; });
        EXPECT_EQ(game.level(), level);
        // The optional must be empty, meaning the sound has no volume at all; one that plays at
        // volume 0 would fail here.
        EXPECT_FALSE(game.headless.sound.volumeOf("SOUND_JUNGLE"));
    }
}

/// Whether the hint shows a hand in this frame of its turns.
bool hasItsTurn(Clip& hint) {
    // A hint can be showing while its turn is empty, so the children decide whether there is a
    // hand.
    const Clip* turn = hint.isShowing() ? hint.find("turn") : nullptr;
    return turn && !turn->children().empty();
}

TEST(LevelMap, ShowsOneHandAtATimeTheLevelsAndTheSwipesInTurn) {
    for (const auto& [suggested, tour] : {std::pair{1, false}, {7, false}, {3, true}}) {
        SCOPED_TRACE("level " + std::to_string(suggested) + (tour ? " after the tour" : ""));
        MapGame game(json{{"isClickArrow", tour}}, {suggested});
        std::size_t most = 0;
        int tapping = 0;
        int swiping = 0;
        // Two tour lengths, 250 frames, so that in the third case the hints still get their turns
        // once the tour is over.
        for (int frame = 0; frame < kTourFrames * 2; ++frame) {
            game.tick();
            most = std::max(most, pointingHands(game.stage()));
            tapping += hasItsTurn(game.map("country.clickArrow"));
            swiping += hasItsTurn(game.map("swipeHint"));
        }
        EXPECT_EQ(most, 1U);
        EXPECT_GT(tapping, 0);
        EXPECT_GT(swiping, 0);
    }
}

TEST(LevelMap, LeavesNoSliverOfALevelAtAnEdgeInAnyOfItsViews) {
    MapGame game;
    for (int pan = 0; pan >= MapPan::kRightEnd; pan -= MapPan::kStep) {
        // The clip is set directly, without pointer or glide, to look at each place where a pan
        // can come to rest.
        game.map("country").x = static_cast<float>(pan);
        for (int level = 1; level <= kLevelCount; ++level) {
            const float shown = game.box(level).bounds().intersected(kStageRect).w;
            EXPECT_TRUE(shown <= 0 || shown >= 64) << iconOf(level) << " shows " << shown << " at " << pan;
        }
    }
}

TEST(LevelMap, GlidesUnderAHeldPointerWhileTheCountersStay) {
    MapGame game;
    // No press comes before these moves, so they must not pan, not even after the frames a glide
    // would take.
    for (const float x : {400.f, 390.f, 380.f}) game.send(Kind::Move, {x, 450});
    game.tick(kGlideFrames);
    EXPECT_EQ(game.pan(), 0);

    const float coinsAt = game.map("Coins").bounds().x;
    game.swipeLeft();
    game.tick();
    EXPECT_THAT(game.pan(), testing::AllOf(testing::Lt(0), testing::Gt(-600)));
    game.tick(kGlideFrames);
    EXPECT_EQ(game.pan(), -600);
    EXPECT_EQ(game.map("Coins").bounds().x, coinsAt);
}

TEST(LevelMap, TellsAWobblyTapFromADrag) {
    const struct {
        const char* what;
        std::vector<Point> offsets;
        bool starts;
    } cases[] = {
        {"a wobble", {{-4, 2}, {-12, 6}, {-18, 3}}, true},
        {"a drag within the picture", {{-20, 0}, {-50, 0}}, false},
        {"a drag there and back", {{-60, 0}, {-120, 0}, {-60, 0}, {0, 0}}, false},
    };
    // The wobble strays 18 units at most and still starts level 3. The last drag ends where it
    // began, so the way in between is what rules out a tap, not the end point. While no level has
    // been started, level() is 0.
    for (const auto& [what, offsets, starts] : cases) {
        MapGame game;
        game.stroke(game.target(iconOf(3)).value().at, offsets);
        game.tick(kGlideFrames);
        EXPECT_EQ(game.level(), starts ? 3 : 0) << what;
    }
}

TEST(LevelMap, ShowsTheTotalsAndEachLevelsStars) {
    // The entries of starArray add up to 15, so the 17 shown can come only from the stored total.
    MapGame game({{"stars", 17}, {"starArray", {0, 1, 3, 2, 0, 3, 3, 1, 2}}});
    EXPECT_EQ(game.map("Coins.txtCoin").text(), "1000");
    EXPECT_EQ(game.map("Stars.starText").text(), "17");
    std::vector<std::string> fills;
    for (int level = 1; level <= kLevelCount; ++level) {
        const Clip& fill = game.box(level)["starFilling"];
        // A hidden filling is noted as an empty string, whatever label it has. The exact match
        // below also fixes the number of levels at eight.
        fills.push_back(fill.visible ? fill.currentLabel() : "");
    }
    EXPECT_THAT(fills, testing::ElementsAre("star3", "star5", "star6", "", "", "star6", "star2", "star6"));
}

TEST(LevelMap, SuggestsEachUnplayedLevelOnceBeforeAnyAgain) {
    MapGame game(json::object(), {2, 4, 7});
    // Three visits use up the three unplayed levels; the second round shows that the list is then
    // renewed with all of them.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::string> suggested;
        for (int visit = 0; visit < 3; ++visit) {
            suggested.push_back(game.suggestion());
            game.tapOn("BtnSelection");
            game.play();
        }
        EXPECT_THAT(suggested, testing::UnorderedElementsAre("level2", "level4", "level7"));
    }
}

TEST(LevelMap, ALevelTheHandShowsLeavesTheListAtOnceAndTheStoreWithTheNextSave) {
    MapGame game(json::object(), {2, 4, 7});
    // The first visit of a run renews the list and saves it, and only then does the hand take one out.
    EXPECT_EQ(game.stored()["handArr"], json({"level2", "level4", "level7"}));
    const std::string first = game.suggestion();
    game.tapOn("BtnSelection");
    game.play();
    const std::string second = game.suggestion();
    EXPECT_NE(second, first);
    EXPECT_EQ(game.stored()["handArr"].size(), 3U) << "going home saves nothing";

    // "level4" gives "step4Icon". This tap saves, and by now the hand has taken out two of the
    // three levels, so one is left in the store.
    game.tapOn("step" + second.substr(std::string("level").size()) + "Icon");
    const json left = game.stored()["handArr"];
    ASSERT_EQ(left.size(), 1U);
    EXPECT_NE(left[0], first);
    EXPECT_NE(left[0], second);
}

TEST(LevelMap, TourTakesNoInputAndIsSavedAtItsEnd) {
    MapGame game(json{{"isClickArrow", true}});
    const Point level1 = game.target(iconOf(1)).value().at;
    EXPECT_FALSE(game.target("BtnSelection"));
    // The level can be found as a target during the tour, yet neither a tap on it nor a swipe may
    // have any effect.
    game.tap(level1);
    game.swipeLeft();
    ASSERT_TRUE(game.isOnMap());
    game.tick(kTourFrames / 2);
    EXPECT_NEAR(game.pan(), -600, 5);

    // 62 and 60 frames make 122, just before the end: the flag is saved when the tour is over, not
    // when it starts.
    game.tick(kTourFrames / 2 - 2);
    EXPECT_EQ(game.stored()["isClickArrow"], true);
    // The press falls within the tour and the release after it. Were the release judged alone, it
    // would start level 1.
    game.send(Kind::Down, level1);
    game.tick(kGlideFrames);
    game.send(Kind::Up, level1);
    ASSERT_TRUE(game.isOnMap()) << "a press from the time of the tour is no tap";
    EXPECT_EQ(game.stored()["isClickArrow"], false);
    EXPECT_EQ(game.suggestion(), "level1");
    EXPECT_TRUE(game.target("BtnSelection"));
}

TEST(LevelMap, TourWaitsInTheBackgroundAndRunsAgainIfLeft) {
    MapGame game(json{{"isClickArrow", true}});
    game.tick(20);
    game.send(Kind::Deactivate);
    const float stoppedAt = game.pan();
    game.tick(kTourFrames);
    EXPECT_EQ(game.pan(), stoppedAt);
    EXPECT_EQ(game.headless.sound.volumeOf("MUSIC_SELECTIONBG"), 0);
    game.send(Kind::Activate);
    // Twenty frames in, the map was still on its way to the right, so a tour that goes on from
    // where it stopped must lower the pan further.
    game.tick(5);
    EXPECT_LT(game.pan(), stoppedAt);
    EXPECT_FLOAT_EQ(game.headless.sound.volumeOf("MUSIC_SELECTIONBG").value(), 1.4f);

    game.send(Kind::Back);
    game.tick(kTourFrames);
    EXPECT_EQ(game.game.shellState(), "menu");
    game.play();
    // The tour was left before its end, so the stored flag still asks for it, and the missing
    // button shows that it runs again.
    EXPECT_FALSE(game.target("BtnSelection"));
}

TEST(LevelMap, ExploredPopupReturnsUntilItIsClosed) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "OK button");
        MapGame game(json::object(), {});
        // Nothing is left unplayed. The visit made by the constructor is left without closing
        // anything, and the popup must be there on the next one.
        game.tapOn("BtnSelection");
        game.play();
        ASSERT_EQ(game.moduleState(), "explorePatch");
        EXPECT_EQ(game.stored()["levelExplored"], false);

        const float before = game.pan();
        game.swipeLeft();
        game.tick(kGlideFrames);
        EXPECT_EQ(game.pan(), before);

        byBackKey ? game.send(Kind::Back) : game.tapOn("btnExploreOK");
        EXPECT_EQ(game.stored()["levelExplored"], true);
        // With the popup closed the back key leaves the map; while it was open, the same key
        // closed it and stayed.
        game.send(Kind::Back);
        game.play();
        EXPECT_EQ(game.moduleState(), "levelSelection");
    }
}

}  // namespace
}  // namespace pinewood
