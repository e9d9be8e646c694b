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

constexpr Look kLooks[]{
    {"j_Dtelescope", "jas", "j_jas2"},     {"jc_Dtelescope", "jack", "jc_jack2"},
    {"l_Dtelescope", "liam", "h_baby1"},   {"h_Dtelescope", "baby", "l_Dtelescope1"},
    {"l_Dtelescope1", "liam1", "h_baby2"},
};

/// The look that is under way.
const Look& lookFor(std::string_view request) {
    return *seq::find(kLooks, request, &Look::request);
}

}  // namespace

void Step11_Camping::offerOpeningCallbacks() {
    on("meteoriteSeen", [this] { cast_.pose(Who::Mirel, "look_meteorite"); });
    on("lookMeteoriteFalling", [this] {
        cast_.pose({Who::Jas, Who::Liam, Who::Jack, Who::Teacher}, "look_sky");
    });
    on("meteoriteGone", [this] {
        cast_.poseAll("normal");
        after(kBreath, [this] { teacherSays("wanna_c_planets"); });
    });
    on("DoUWannaCPlanets", [this] { childrenAnswer("yes"); });
    on("actionDoneT", [this] {
        cast_.poseAll("normal");
        ask(nextAction);
    });
    on("startPlanetWatching", [this] { childrenAnswer("ok"); });
    on("allSaidOk", [this] {
        cast_.poseAll("normal");
        randomHint();
    });
}

void Step11_Camping::offerTurnCallbacks() {
    on("eyeAtTelescope", [this] { after(kBreath, [this] { sky_.open(lookFor(nextAction).currentChar); }); });
    on("telescopeZoomOut", [this] { telescopeZoomOut(); });

    on("ISawMoon", [this] { laughAndBePraised(Who::Jas, "laughJas", "nice_jas"); });
    on("jackSawPleiades", [this] { laughAndBePraised(Who::Jack, "laughJack", "great_jack"); });
    on("niceKid", [this] {
        cast_.poseAll("normal");
        ask(nextAction);
    });

    // Liam sees nothing, and makes way for Mirel.
    on("liamLooksUp", [this] {
        if (nextAction == "h_baby2") {
            cast_.pose(Who::Mirel, "look_liam3");
            return cast_.pose(Who::Liam, "hurray");
        }
        cast_.pose(Who::Liam, "sad");
        playEffects("tenseLiam");
        after(kSighFrames, [this] { cast_.pose(Who::Liam, "didnt_found_anything"); });
    });
    on("didntFoundAnything", [this] { cast_.pose(Who::Liam, "change_place"); });
    on("placeChanged", [this] {
        place(Who::Liam, Spot::Beside);
        cast_.pose(Who::Liam, "sad");
        cast_.pose(Who::Mirel, "normal");
        ask(nextAction);
    });

    // She finds Venus, and lets him see it too.
    on("liamCheckVenus", [this] {
        cast_.pose(Who::Mirel, "look_liam_tele1");
        cast_.pose(Who::Liam, "yes");
    });
    on("liamSaidYes", [this] {
        cast_.pose(Who::Mirel, "change_place");
        cast_.pose(Who::Liam, "change_place1");
    });
    on("placeChangedWithMirel", [this] { placeChangedWithMirel(); });
    on("liamHurray", [this] {
        cast_.pose(Who::Mirel, "laugh2");
        cast_.pose(Who::Liam, "laugh");
        laugh({"laugh", "laughLiam"}, [this] {
            cast_.pose({Who::Mirel, Who::Liam}, "normal");
            ask(nextAction);
        });
    });

    on("howWasYourExperiance", [this] { childrenAnswer("awesome"); });
    on("allSaidAwesome", [this] { allSaidAwesome(); });
}

void Step11_Camping::meteoriteFalls() {
    nextAction = "t_Dtelescope1";
    (*this)["meteorite"].gotoAndPlay(2);
}

void Step11_Camping::telescopeSetUp() {
    (*this)["telescope"].show();
    after(kShortBreath, [this] { teacherSays("start_planet_watching"); });
}

void Step11_Camping::childrenAnswer(std::string_view answer) {
    cast_.pose(kChildren, answer);
    cast_.pose(Who::Teacher, "look_chair");
}

void Step11_Camping::randomHint() {
    if (randomArray.empty()) return endTurns();
    const auto turn =
        randomArray.begin() + static_cast<std::ptrdiff_t>(stage().random.index(randomArray.size()));
    ask(*turn);
    randomArray.erase(turn);
}

void Step11_Camping::childAtTelescope() {
    const Who looker = askerOf(nextAction);
    cast_.poseAll("look_telescope");
    cast_.pose(looker, "normal");
    if (looker == Who::Mirel) cast_.pose(Who::Liam, "look_baby3");
    cast_.bubble(looker).setHintPosition(kBubbleAtTelescope);
    ask(nextAction.substr(0, nextAction.find('_')) + "_Dtelescope");
}

void Step11_Camping::lookInTelescope() {
    cast_.pose(askerOf(nextAction), "look_in_telescope");
}

void Step11_Camping::telescopeZoomOut() {
    const Who looker = askerOf(nextAction);
    nextAction = lookFor(nextAction).nextRequest;
    gotoAndStop("screen1");
    showNight();
    putInstrumentsAway();
    if (nextAction == "h_baby2") cast_.pose(Who::Mirel, "look_liam_tele");
    busy = false;
    after(kShortBreath, [this, looker] {
        if (looker == Who::Mirel) return cast_.pose(looker, "liam_c_venus");
        cast_[looker]["c1"].gotoAndPlay("playNext");
    });
}

void Step11_Camping::laughAndBePraised(Who who, std::string_view voice, std::string_view praise) {
    cast_.pose(who, "laugh1");
    laugh({voice}, [this, who, praise] {
        cast_.pose(who, "normal");
        after(kBreath, [this, who, praise] {
            teacherSays(praise);
            cast_.pose(who, "look_teacher1_telescope");
        });
    });
}

void Step11_Camping::placeChangedWithMirel() {
    place(Who::Liam, Spot::Telescope);
    place(Who::Mirel, Spot::Beside);
    cast_.pose(Who::Mirel, "look_liam3");
    cast_.bubble(Who::Mirel).setHintPosition(kBubbleBesideTelescope, -1);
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
    transTime = true;
    hud.clip()["gameBar"].gotoAndStop(kFullMoodBar);
    cast_.poseAll("laugh");
    cast_.pose(Who::Mirel, "end_laugh");
    laugh({"laughAll"}, [this] { updateData(); });
}

}  // namespace pinewood
