// Act 2, "Peep into solar system": the meteorite, the telescope and the children's turns at it.

#include "levels/level8/step11_camping.h"
#include "platform/sequences.h"

namespace pinewood {
namespace {

constexpr int kFullMoodBar = 100;
// Whoever stands at the telescope, or beside it, thinks up and away from the seated children's legs: above
// the telescope, or below the chairs.
constexpr Point kBubbleAtTelescope{612, 236};
constexpr Point kBubbleBesideTelescope{416, 381};

// The breaths between the story's beats, in frames.
constexpr int kShortBreath = 2;
constexpr int kBreath = 3;
/// Liam's sigh is over before he speaks.
constexpr int kSighFrames = 7;

/// A look through the telescope.
struct Look {
    std::string_view request;
    std::string_view currentChar;
    std::string_view nextRequest;
};

// Each row ties a look to what the sky shows and to the request that follows it. Jas and Jack have
// one look each. Liam's first leads to Mirel's "h_baby1", her look leads to his second,
// "l_Dtelescope1", and that one to "h_baby2".
constexpr Look kLooks[]{
    {"j_Dtelescope", "jas", "j_jas2"},     {"jc_Dtelescope", "jack", "jc_jack2"},
    {"l_Dtelescope", "liam", "h_baby1"},   {"h_Dtelescope", "baby", "l_Dtelescope1"},
    {"l_Dtelescope1", "liam1", "h_baby2"},
};

/// The look that is under way.
const Look& lookFor(std::string_view request) {
    // The request must have a row in kLooks, since the result is dereferenced at once. The table
    // is static, so the reference stays valid.
    return *seq::find(kLooks, request, &Look::request);
}

}  // namespace

void Step11_Camping::offerOpeningCallbacks() {
    on("meteoriteSeen", [this] { cast.pose(Who::Mirel, "look_meteorite"); });
    on("lookMeteoriteFalling", [this] {
        cast.pose({Who::Jas, Who::Liam, Who::Jack, Who::Teacher}, "look_sky");
    });
    on("meteoriteGone", [this] {
        cast.poseAll("normal");
        after(kBreath, [this] { teacherSays("wanna_c_planets"); });
    });
    on("DoUWannaCPlanets", [this] { childrenAnswer("yes"); });
    on("actionDoneT", [this] {
        cast.poseAll("normal");
        // What is asked here was stored before the talk began: after the meteorite it is the
        // "t_Dtelescope1" from meteoriteFalls().
        ask(nextAction);
    });
    on("startPlanetWatching", [this] { childrenAnswer("ok"); });
    on("allSaidOk", [this] {
        cast.poseAll("normal");
        randomHint();
    });
}

void Step11_Camping::offerTurnCallbacks() {
    // nextAction is read when the delay ends, so it must still name the look by then;
    // telescopeZoomOut() is what moves it on.
    on("eyeAtTelescope", [this] { after(kBreath, [this] { sky_.open(lookFor(nextAction).currentChar); }); });
    on("telescopeZoomOut", [this] { telescopeZoomOut(); });

    on("ISawMoon", [this] { laughAndBePraised(Who::Jas, "laughJas", "nice_jas"); });
    on("jackSawPleiades", [this] { laughAndBePraised(Who::Jack, "laughJack", "great_jack"); });
    on("niceKid", [this] {
        cast.poseAll("normal");
        ask(nextAction);
    });

    // Liam sees nothing, and makes way for Mirel.
    on("liamLooksUp", [this] {
        // Both of Liam's looks end here, and nextAction already holds what follows: "h_baby1"
        // after the first, when he saw nothing, and "h_baby2" after the second, when he saw Venus.
        if (nextAction == "h_baby2") {
            cast.pose(Who::Mirel, "look_liam3");
            return cast.pose(Who::Liam, "hurray");
        }
        cast.pose(Who::Liam, "sad");
        playEffects("tenseLiam");
        after(kSighFrames, [this] { cast.pose(Who::Liam, "didnt_found_anything"); });
    });
    on("didntFoundAnything", [this] { cast.pose(Who::Liam, "change_place"); });
    on("placeChanged", [this] {
        // The move comes first, because place() enters him as another copy, and that is the one to
        // look sad.
        place(Who::Liam, Spot::Beside);
        cast.pose(Who::Liam, "sad");
        cast.pose(Who::Mirel, "normal");
        ask(nextAction);
    });

    // She finds Venus, and lets him see it too.
    on("liamCheckVenus", [this] {
        cast.pose(Who::Mirel, "look_liam_tele1");
        cast.pose(Who::Liam, "yes");
    });
    on("liamSaidYes", [this] {
        cast.pose(Who::Mirel, "change_place");
        cast.pose(Who::Liam, "change_place1");
    });
    on("placeChangedWithMirel", [this] { placeChangedWithMirel(); });
    on("liamHurray", [this] {
        cast.pose(Who::Mirel, "laugh2");
        cast.pose(Who::Liam, "laugh");
        // Both voices start together, and the next request waits until the laughter has been
        // stopped.
        laugh({"laugh", "laughLiam"}, [this] {
            cast.pose({Who::Mirel, Who::Liam}, "normal");
            ask(nextAction);
        });
    });

    on("howWasYourExperiance", [this] { childrenAnswer("awesome"); });
    on("allSaidAwesome", [this] { allSaidAwesome(); });
}

void Step11_Camping::meteoriteFalls() {
    // Set before the clip plays, because the request is asked only after the meteorite has gone
    // and the children have answered the teacher.
    nextAction = "t_Dtelescope1";
    (*this)["meteorite"].gotoAndPlay(2);
}

void Step11_Camping::telescopeSetUp() {
    (*this)["telescope"].show();
    after(kShortBreath, [this] { teacherSays("start_planet_watching"); });
}

void Step11_Camping::childrenAnswer(std::string_view answer) {
    cast.pose(kChildren, answer);
    cast.pose(Who::Teacher, "look_chair");
}

void Step11_Camping::randomHint() {
    // Three calls deal the three turns in random order, none twice, and the fourth ends the act.
    // The check also keeps random.index() from being called with a size of 0.
    if (randomArray.empty()) return endTurns();
    const auto turn =
        randomArray.begin() + static_cast<std::ptrdiff_t>(stage().random.index(randomArray.size()));
    // Asking comes before erasing, which destroys the string that the iterator points to.
    ask(*turn);
    randomArray.erase(turn);
}

void Step11_Camping::childAtTelescope() {
    const Who looker = askerOf(nextAction);
    // The general pose goes first, so that the looker and, beside Mirel, Liam can then be given
    // their own.
    cast.poseAll("look_telescope");
    cast.pose(looker, "normal");
    if (looker == Who::Mirel) cast.pose(Who::Liam, "look_baby3");
    cast.bubble(looker).setHintPosition(kBubbleAtTelescope);
    // The part before the underscore names the asker: "jc_jack1" gives "jc_Dtelescope", and
    // "h_baby1" gives "h_Dtelescope".
    ask(nextAction.substr(0, nextAction.find('_')) + "_Dtelescope");
}

void Step11_Camping::lookInTelescope() {
    cast.pose(askerOf(nextAction), "look_in_telescope");
}

void Step11_Camping::telescopeZoomOut() {
    // The looker is taken before nextAction moves on, as the next request may be another child's:
    // "l_Dtelescope" is Liam's, but "h_baby1" after it is Mirel's.
    const Who looker = askerOf(nextAction);
    nextAction = lookFor(nextAction).nextRequest;
    gotoAndStop("screen1");
    // SkyView::open() had left this screen for "screen2", so the night and the cleared instruments
    // are set anew on the return.
    showNight();
    putInstrumentsAway();
    if (nextAction == "h_baby2") cast.pose(Who::Mirel, "look_liam_tele");
    busy = false;
    after(kShortBreath, [this, looker] {
        if (looker == Who::Mirel) return cast.pose(looker, "liam_c_venus");
        cast[looker]["c1"].gotoAndPlay("playNext");
    });
}

void Step11_Camping::laughAndBePraised(Who who, std::string_view voice, std::string_view praise) {
    cast.pose(who, "laugh1");
    laugh({voice}, [this, who, praise] {
        cast.pose(who, "normal");
        after(kBreath, [this, who, praise] {
            teacherSays(praise);
            // teacherSays() turns all four children to her in the same pose, so the child at the
            // telescope gets its own pose afterwards.
            cast.pose(who, "look_teacher1_telescope");
        });
    });
}

void Step11_Camping::placeChangedWithMirel() {
    place(Who::Liam, Spot::Telescope);
    place(Who::Mirel, Spot::Beside);
    cast.pose(Who::Mirel, "look_liam3");
    cast.bubble(Who::Mirel).setHintPosition(kBubbleBesideTelescope, -1);
    ask(nextAction);
}

/// The act, its star and the level's score are won with the last turn: the closing laugh only celebrates
/// them.
void Step11_Camping::endTurns() {
    busy = true;
    markAct(2);
    after(kShortBreath, [this] { teacherSays("how_was_experiance"); });
}

void Step11_Camping::allSaidAwesome() {
    // From here onDown() ignores the pause button, so that it cannot interrupt the laugh that ends
    // in updateData().
    transTime = true;
    hud.clip()["gameBar"].gotoAndStop(kFullMoodBar);
    cast.poseAll("laugh");
    cast.pose(Who::Mirel, "end_laugh");
    laugh({"laughAll"}, [this] { updateData(); });
}

}  // namespace pinewood
