/*
 * Moves a bedtime scene forward through two kinds of callback: the cues registered on the step in
 * the constructor, and the `done` handlers of the request rows. A `done` handler typically sets
 * the poses and writes the next request into `step_.nextAction`; a later cue then asks for it, and
 * `onArmed` looks up the row of that name and offers it. In the middle the duel takes over the
 * taps until it hands back a winner. From there `toBed_` says which girl the next request is
 * about, and `bedGirl` runs once for each of the two before the lamp ends the act.
 */
#include "levels/levels2to4/level4/bedtime.h"

namespace pinewood {
namespace {

using S = SoundController_Bramblet;

constexpr int kBedtimeAct = 2;
// The volume the night sound gets after the song, and again after the duel has silenced it.
constexpr int kQuietNight = 40;
constexpr int kFramesBeforeWalk = 3;
constexpr int kFramesBeforeYawn = 5;
constexpr int kFramesBeforeCheer = 3;
constexpr int kFramesInTheDark = 16;
constexpr Who kBoys[]{Who::Liam, Who::Jack};

}  // namespace

// The cue handlers and the rows all capture `this`, and nothing here takes them back, so the
// object must stay at its address for as long as the step can call them. `rows()` may run before
// `duel_` is built because it only creates the callbacks and calls none of them.
Bedtime::Bedtime(Step3_Bramblet& step) : step_(step), rows_(rows()) {
    // The tent in Mirel's bubble wears the design of the one pitched in level 3.
    step.cast.bubble(Who::Mirel).dressPicture([this](Clip& picture, std::string_view request) {
        // The pattern is read each time the picture is dressed, not when the handler is set, so a
        // choice made after construction still shows.
        if (request == "h_baby4") picture["tent0"].gotoAndStop(step_.progress().tentPattern);
    });
    step.on("goneInTent", [this] {
        step_["baby10"].hide();
        step_.gotoAndPlay("play1");
        step_.playEffects("screenChange");
    });
    step.on("showInTent", [this] { showInTent(); });
    step.on("actionDoneT1", [this] {
        step_.cast.poseAll("normal");
        step_.ask(Who::Teacher, "t_Dmusic");
    });
    step.on("musicStarted", [this] {
        step_["musicSystem"].step(1);
        step_.playEffects("poem");
    });
    step.on("musicSystemOn", [this] { step_.cast.poseAllBut(Who::Teacher, "singing", "move_hand"); });
    step.on("songDone", [this] { songDone(); });
    step.on("boysYawnDone", [this] {
        step_.cast.poseAll("normal");
        step_.ask(Who::Teacher, "t_DLiam");
    });
    listenToQuarrel();
    step.on("hurrayIWonDone", [this] {
        pose("normal", "normal", "normal");
        step_.ask(toBed_, toBed_ == Who::Mirel ? "h_baby" : "j_jas");
    });
    step.on("teacherSaidGN", [this] { pose("good_night", "good_night", "look_baby7"); });
    step.on("kidsSaidGN", [this] {
        pose("normal", "normal", "normal");
        step_.ask(Who::Teacher, "t_Dlamp");
    });
}

void Bedtime::open() {
    canGotoBed = step_.busy = true;
    step_.gotoAndStop("puzzle_screen");
    step_.nextAction = "h_baby4";
    step_.cast.poseAllBut(Who::Teacher, "lets_go_to_beds", "look_teacher3");
}

void Bedtime::pose(std::string_view mirel, std::string_view jas, std::string_view teacher) {
    step_.cast.pose(Who::Mirel, mirel);
    step_.cast.pose(Who::Jas, jas);
    step_.cast.pose(Who::Teacher, teacher);
}

// The volume doubles as the night flag: 0 makes `isNight` false, 40 makes it true. Both values are
// stored even while the sound is off; only the call to the sound controller is skipped.
void Bedtime::setNightSound(int volume) {
    step_.state().isNight = volume != 0;
    step_.state().nightSound = volume;
    if (!step_.state().soundOff) step_.sounds().setVolume(S::SOUND_NIGHT, volume);
}

// Requests.

/// The requests of the night. Only the cards click as they are taken from the puzzle box, and they alone fly
/// back.
std::vector<Request> Bedtime::rows() {
    using enum Who;
    using enum Taking;
    // Either boy may be taken up, and the carrier shows the one taken under the finger: the one now hidden.
    const auto boysTaken = [this] {
        // This must be read before `hide(kBoys)`, which hides both boys and so loses which one was
        // taken. With Jack taken, `jack7` is hidden, `other` is true and `Dliam.other` shows; with
        // Liam taken, `Dliam.first` does.
        const bool other = !step_["jack7"].visible;
        step_["Dliam.first"].visible = !other;
        step_["Dliam.other"].visible = other;
        hide(kBoys);
    };
    // clang-format off
    return {
        {.action = "h_baby4", .take = {"baby6"}, .carried = "everyone", .carrier = "Dbaby", .to = {"hitTent"},
         .clicks = false, .picked = [this] { hide(kEveryone); }, .done = [this](Clip&) { walkIntoTent(); }},
        {.action = "t_Dmusic", .asker = Teacher, .take = {"musicSystem"}, .clicks = false,
         .done = [this](Clip&) { startMusic(); }},
        {.action = "t_DLiam", .asker = Teacher, .take = {"liam7", "jack7"}, .carried = "boys",
         .carrier = "Dliam", .to = {"hitBoys"}, .clicks = false, .picked = boysTaken,
         .done = [this](Clip&) { bedBoys(); }},
        {.action = "t_DpuzzleH", .asker = Teacher, .take = {"puzzle"}, .carried = "puzzle",
         .to = {"hitpuzzleH"}, .taking = FromPile, .fliesBack = true, .touching = true,
         .done = [this](Clip&) { placeCard(); }},
        {.action = "t_DpuzzleJ", .asker = Teacher, .take = {"puzzle"}, .carried = "puzzle",
         .to = {"hitpuzzleJ"}, .taking = FromPile, .fliesBack = true, .touching = true,
         .done = [this](Clip&) { placeCard(); }},
        {.action = "h_baby", .take = {"baby7"}, .carried = "mirel", .carrier = "Dbaby", .to = {"hitsBag"},
         .clicks = false, .done = [this](Clip&) { bedGirl(); }},
        {.action = "h_baby5", .take = {"baby7"}, .carried = "mirel", .carrier = "Dbaby", .to = {"hitBag1"},
         .clicks = false, .done = [this](Clip&) { bedGirl(); }},
        {.action = "j_jas", .asker = Jas, .take = {"jas7"}, .carried = "jas", .carrier = "Djas",
         .to = {"hitsBag"}, .clicks = false, .done = [this](Clip&) { bedGirl(); }},
        {.action = "j_jas1", .asker = Jas, .take = {"jas7"}, .carried = "jas", .carrier = "Djas",
         .to = {"hitBag1"}, .clicks = false, .done = [this](Clip&) { bedGirl(); }},
        {.action = "t_Dlamp", .asker = Teacher, .take = {"lamp.lamp1"}, .clicks = false,
         .done = [this](Clip&) { lampOff(); }},
    };
    // clang-format on
}

void Bedtime::hide(std::span<const Who> people) {
    for (const Who who : people) step_.cast[who].hide();
}

void Bedtime::onArmed() {
    // Some values of `nextAction` have no row, such as `pick_any_girl`, which is answered in `tap`
    // instead; nothing is offered for them.
    if (const Request* row = rowNamed(rows_, step_.nextAction)) step_.requests.offer(*row);
}

void Bedtime::tap(Clip& tapped) {
    // The order matters: an open duel gets every tap, and the girls count as a choice only while
    // the hand shows `pick_girl`. Anything else goes to the request on offer.
    if (duel_.isOpen()) return duel_.tap(tapped);
    if (step_.hand.shows("pick_girl") && (tapped.name == "baby7" || tapped.name == "jas7"))
        return pickGirl(tapped.name == "baby7" ? Who::Mirel : Who::Jas);
    step_.requests.onTap();
}

void Bedtime::drop() {
    step_.requests.onTap();
}

// The story, in its order.

void Bedtime::walkIntoTent() {
    step_.busy = true;
    step_.cast.setLive({});
    // Set before the walk begins, because `showInTent` brings the people to life only if it finds
    // this request next.
    step_.nextAction = "t_Dmusic";
    step_["baby10"].show();
    step_.delays.after(kFramesBeforeWalk, "walk", [this] {
        step_["baby10"].gotoAndPlay(2);
        step_.playEffects("appear");
    });
}

void Bedtime::showInTent() {
    step_.sounds().stopSound(S::SOUND_EVENING);
    step_.sounds().playMusic(S::MUSIC_INGAME4);
    step_.playEffects("night");
    step_.state().isNight = true;
    step_.busy = false;
    // Sounds, the night flag and `busy` are set whatever comes next, but the cast and its bubbles
    // are placed only when the music is the request to come.
    if (step_.nextAction != "t_Dmusic") return;
    step_.cast.setLive({"baby7", "jas7", "liam7", "jack7", "teacher4"});
    step_.cast.bubble(Who::Mirel).setHintPosition({188, 221});
    step_.cast.bubble(Who::Jas).setHintPosition({529, 212}, -1);
    step_.cast.bubble(Who::Teacher).setHintPosition({650, 196}, -1);
    step_.cast.poseAllBut(Who::Teacher, "lets_have_fun", "look_teacher4");
}

void Bedtime::startMusic() {
    step_.cast.poseAllBut(Who::Teacher, "start_music", "look_teacher4");
    step_.nextAction = "t_DLiam";
}

void Bedtime::songDone() {
    // Takes back the single step forward made on `musicStarted`.
    step_["musicSystem"].step(-1);
    step_.sounds().stopSound(S::SOUND_POEM);
    setNightSound(kQuietNight);
    step_.cast.poseAll("normal");
    step_.delays.after(kFramesBeforeYawn, "yawn", [this] {
        for (const Who boy : {Who::Liam, Who::Jack}) step_.cast.pose(boy, "yawn2");
    });
}

void Bedtime::bedBoys() {
    for (const char* bag : {"bag3", "bag4"}) step_[bag].gotoAndStop("boy");
    step_.playEffects("sleep");
    // Nothing is asked yet. The name waits here through the whole quarrel, until
    // `uDecideWhoWillGetSBag` has the teacher's bubble make its request, which is given no name of
    // its own.
    step_.nextAction = "t_DpuzzleH";
    pose("i_want_sunflower_bag", "look_baby7", "look_baby7");
}

void Bedtime::listenToQuarrel() {
    step_.on("mirelWantSleepingBag", [this] { pose("look_jas7", "no_i_want_sBag", "look_jas7"); });
    step_.on("jasWantSleepingBag", [this] {
        pose("angry", "angry", "look_jas7");
        step_.playEffects("angry");
    });
    step_.on("girlsAngryDone", [this] { pose("look_teacher4", "look_teacher4", "why_dnt_u_decide"); });
    step_.on("uDecideWhoWillGetSBag", [this] {
        pose("normal", "normal", "normal");
        step_.cast.bubble(Who::Teacher).request();
    });
    step_.on("pickAnyPuzzle", [this] {
        step_.cast.pose(Who::Teacher, "normal");
        step_.hand.show("pick_girl");
    });
}

void Bedtime::placeCard() {
    // Both card rows end here, so `nextAction` tells which card has landed. Mirel's card leads to
    // the request for the other one; the second card leads to the choice of a girl.
    const bool isMirels = step_.nextAction == "t_DpuzzleH";
    step_[isMirels ? "puzzleH" : "puzzleJ"].show();
    if (isMirels) return step_.ask(Who::Teacher, "t_DpuzzleJ");
    step_.nextAction = "pick_any_girl";
    step_.cast.pose(Who::Teacher, "pick_any_girl_for_puzzle");
}

void Bedtime::pickGirl(Who girl) {
    step_.accept();
    step_["puzzle"].hide();
    // Clears the night flag along with the volume for the length of the duel; `afterDuel` sets
    // both again.
    setNightSound(0);
    for (const SoundId loop : {S::SOUND_NIGHT, S::SOUND_SLEEP}) step_.sounds().stopSound(loop);
    duel_.open(girl);
}

void Bedtime::afterDuel(Who winner) {
    toBed_ = winner;
    step_.playEffects("sleep");
    setNightSound(kQuietNight);
    step_.cast.pose(winner == Who::Mirel ? Who::Jas : Who::Mirel, "sad");
    step_.delays.after(kFramesBeforeCheer, "cheer", [this] {
        // Runs some frames later and reads `toBed_` then, so `toBed_` must still hold the winner;
        // it changes only once she has been put to bed.
        toBed_ == Who::Mirel ? pose("hurray_i_won", "look_baby7", "look_baby7")
                             : pose("look_jas7", "hurray_i_won", "look_jas7");
    });
}

void Bedtime::bedGirl() {
    // The winner's requests are `h_baby` and `j_jas`, the other girl's `h_baby5` and `j_jas1`. If
    // Mirel wins, the first call puts `baby` in `bag2` and asks Jas with `j_jas1`; the second puts
    // `jas` in `bag1` and goes on to the lamp.
    const bool isWinner = step_.nextAction == "h_baby" || step_.nextAction == "j_jas";
    const bool isMirel = toBed_ == Who::Mirel;
    const std::string bag = isWinner ? "bag2" : "bag1";
    const std::string girl = isMirel ? "baby" : "jas";
    (isWinner ? step_.progress().bag2Label : step_.progress().bag1Label) = girl;
    step_[bag].gotoAndStop(girl);
    step_.cast.setLive(toBed_, bag + "." + girl);
    if (isWinner) {
        // From here `toBed_` is the other girl while `isMirel` still describes the one just laid
        // down, which is why a true `isMirel` picks Jas's request. The bag and the live clip have
        // to be set before this swap.
        toBed_ = isMirel ? Who::Jas : Who::Mirel;
        return step_.ask(toBed_, isMirel ? "j_jas1" : "h_baby5");
    }
    // The lamp is only named here; the teacher asks for it after `teacherSaidGN` and `kidsSaidGN`
    // have passed.
    step_.nextAction = "t_Dlamp";
    pose("look_teacher4", "look_teacher4", "good_night");
}

void Bedtime::lampOff() {
    step_.busy = true;
    for (const char* lit : {"lamp", "night_patch"}) step_[lit].gotoAndStop("off");
    step_.playEffects("lamp");
    pose("sleep", "sleep", "normal");
    // The act is marked at once, while `updateData` waits until the dark has been shown for 16
    // frames.
    step_.markAct(kBedtimeAct);
    step_.delays.after(kFramesInTheDark, "dark", [this] { step_.updateData(); });
}

}  // namespace pinewood
