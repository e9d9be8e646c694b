#include "levels/levels2to4/level4/bedtime.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

using S = SoundController_Bramblet;

constexpr int kBedtimeAct = 2;
constexpr int kQuietNight = 40;
constexpr int kFramesBeforeWalk = 3;
constexpr int kFramesBeforeYawn = 5;
constexpr int kFramesBeforeCheer = 3;
constexpr int kFramesInTheDark = 16;

}  // namespace

/// A request of the night. With a carrier, `tapped` is to be carried to `place`; otherwise only tapped.
struct Bedtime::Errand {
    std::string_view request;
    Who asker;
    std::string_view tapped;
    void (Bedtime::*done)();
    std::string_view carrier{};
    std::string_view carried{};
    std::string_view place{};
};

Bedtime::Bedtime(Step3_Bramblet& step) : step_(step) {
    step.on("goneInTent", [this] {
        step_["baby10"].hide();
        step_.gotoAndPlay("play1");
        step_.playEffects("screenChange");
    });
    step.on("showInTent", [this] { showInTent(); });
    step.on("actionDoneT1", [this] {
        step_.poseAll("normal");
        step_.ask(Who::Teacher, "t_Dmusic");
    });
    step.on("musicStarted", [this] {
        step_["musicSystem"].step(1);
        step_.playEffects("poem");
    });
    step.on("musicSystemOn", [this] { step_.poseAllBut(Who::Teacher, "singing", "move_hand"); });
    step.on("songDone", [this] { songDone(); });
    step.on("boysYawnDone", [this] {
        step_.poseAll("normal");
        step_.ask(Who::Teacher, "t_DLiam");
    });
    listenToQuarrel();
    step.on("hurrayIWonDone", [this] {
        pose("normal", "normal", "normal");
        step_.ask(toBed_, toBed_ == Who::Baby ? "h_baby" : "j_jas");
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
    step_.poseAllBut(Who::Teacher, "lets_go_to_beds", "look_teacher3");
}

void Bedtime::pose(std::string_view mirel, std::string_view jas, std::string_view teacher) {
    step_.pose(Who::Baby, mirel);
    step_.pose(Who::Jas, jas);
    step_.pose(Who::Teacher, teacher);
}

void Bedtime::setNightSound(int volume) {
    step_.state().isNight = volume != 0;
    step_.state().nightSound = volume;
    if (!step_.state().soundOff) step_.sounds().setVolume(S::SOUND_NIGHT, volume);
}

// Requests.

const Bedtime::Errand* Bedtime::errand() {
    static constexpr Errand kErrands[]{
        {"h_baby4", Who::Baby, "baby6", &Bedtime::walkIntoTent, "Dbaby", "everyone", "hitTent"},
        {"t_Dmusic", Who::Teacher, "musicSystem", &Bedtime::startMusic},
        {"t_DLiam", Who::Teacher, "liam7", &Bedtime::bedBoys, "Dliam", "boys", "hitBoys"},
        {"t_DpuzzleH", Who::Teacher, "puzzle", &Bedtime::placeCard, "dragObj", "puzzle", "hitpuzzleH"},
        {"t_DpuzzleJ", Who::Teacher, "puzzle", &Bedtime::placeCard, "dragObj", "puzzle", "hitpuzzleJ"},
        {"h_baby", Who::Baby, "baby7", &Bedtime::bedGirl, "Dbaby", "mirel", "hitsBag"},
        {"h_baby5", Who::Baby, "baby7", &Bedtime::bedGirl, "Dbaby", "mirel", "hitBag1"},
        {"j_jas", Who::Jas, "jas7", &Bedtime::bedGirl, "Djas", "jas", "hitsBag"},
        {"j_jas1", Who::Jas, "jas7", &Bedtime::bedGirl, "Djas", "jas", "hitBag1"},
        {"t_Dlamp", Who::Teacher, "lamp.lamp1", &Bedtime::lampOff},
    };
    const auto* found =
        seq::findIf(kErrands, [this](const Errand& e) { return step_.bubble(e.asker).asks(e.request); });
    return found == std::end(kErrands) ? nullptr : found;
}

void Bedtime::onArmed() {
    if (const Errand* asked = errand()) step_.pointAt(step_[asked->tapped]);
}

void Bedtime::tap(Clip& tapped) {
    if (duel_.isOpen()) return duel_.tap(tapped);
    if (step_.points("pick_girl") && (tapped.name == "baby7" || tapped.name == "jas7"))
        return pickGirl(tapped.name == "baby7" ? Who::Baby : Who::Jas);

    const Errand* asked = errand();
    // Either boy stands for both.
    if (!asked || (tapped.name == "jack7" ? &step_["liam7"] : &tapped) != &step_[asked->tapped]) return;
    if (!asked->carrier.empty()) return pickUp(*asked, tapped);
    step_.accept(asked->asker);
    (this->*asked->done)();
}

void Bedtime::pickUp(const Errand& asked, Clip& tapped) {
    if (asked.carried == "puzzle") {
        step_.attachDragObject(asked.carried, nullptr);
        tapped.step(1);
    } else {
        step_.carryPeople(asked.carrier, asked.carried, &tapped);
        for (const Who who : kEveryone) {
            const bool isBoy = who == Who::Liam || who == Who::Jack;
            if (asked.carried == "everyone" || (asked.carried == "boys" && isBoy)) step_.person(who).hide();
        }
    }
    step_.pointAt(step_[asked.place]);
}

void Bedtime::drop() {
    const Errand* asked = errand();
    if (!asked) return;
    const Clip& place = step_[asked->place];
    const bool isCard = asked->carried == "puzzle";
    if (isCard ? step_.carry.dragObject()->overlaps(place) : step_.pointerOn(place)) {
        step_.accept(asked->asker);
        (this->*asked->done)();
    } else if (isCard) {
        const auto landed = [this] {
            step_["puzzle"].step(-1);
            onArmed();
        };
        step_.setTweenValue(landed, step_["puzzle"].position());
    }
}

// The story, in its order.

void Bedtime::walkIntoTent() {
    step_.busy = true;
    step_.current = {};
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
    if (step_.nextAction != "t_Dmusic") return;
    step_.current = {"baby7", "jas7", "liam7", "jack7", "teacher4"};
    step_.bubble(Who::Baby).setHintPosition({188, 221});
    step_.bubble(Who::Jas).setHintPosition({529, 212}, -1);
    step_.bubble(Who::Teacher).setHintPosition({650, 196}, -1);
    step_.poseAllBut(Who::Teacher, "lets_have_fun", "look_teacher4");
}

void Bedtime::startMusic() {
    step_.poseAllBut(Who::Teacher, "start_music", "look_teacher4");
    step_.nextAction = "t_DLiam";
}

void Bedtime::songDone() {
    step_["musicSystem"].step(-1);
    step_.sounds().stopSound(S::SOUND_POEM);
    setNightSound(kQuietNight);
    step_.poseAll("normal");
    step_.delays.after(kFramesBeforeYawn, "yawn", [this] {
        for (const Who boy : {Who::Liam, Who::Jack}) step_.pose(boy, "yawn2");
    });
}

void Bedtime::bedBoys() {
    for (const char* bag : {"bag3", "bag4"}) step_[bag].gotoAndStop("boy");
    step_.playEffects("sleep");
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
        step_.bubble(Who::Teacher).request();
    });
    step_.on("pickAnyPuzzle", [this] {
        step_.pose(Who::Teacher, "normal");
        step_.point("pick_girl");
    });
}

void Bedtime::placeCard() {
    const bool isMirels = step_.nextAction == "t_DpuzzleH";
    step_[isMirels ? "puzzleH" : "puzzleJ"].show();
    if (isMirels) return step_.ask(Who::Teacher, "t_DpuzzleJ");
    step_.nextAction = "pick_any_girl";
    step_.pose(Who::Teacher, "pick_any_girl_for_puzzle");
}

void Bedtime::pickGirl(Who girl) {
    step_.accept();
    step_["puzzle"].hide();
    setNightSound(0);
    for (const SoundId loop : {S::SOUND_NIGHT, S::SOUND_SLEEP}) step_.sounds().stopSound(loop);
    duel_.open(girl);
}

void Bedtime::afterDuel(Who winner) {
    toBed_ = winner;
    step_.playEffects("sleep");
    setNightSound(kQuietNight);
    step_.pose(winner == Who::Baby ? Who::Jas : Who::Baby, "sad");
    step_.delays.after(kFramesBeforeCheer, "cheer", [this] {
        toBed_ == Who::Baby ? pose("hurray_i_won", "look_baby7", "look_baby7")
                            : pose("look_jas7", "hurray_i_won", "look_jas7");
    });
}

void Bedtime::bedGirl() {
    const bool isWinner = step_.nextAction == "h_baby" || step_.nextAction == "j_jas";
    const bool isMirel = toBed_ == Who::Baby;
    const std::string bag = isWinner ? "bag2" : "bag1";
    const std::string girl = isMirel ? "baby" : "jas";
    (isWinner ? step_.state().bag2Label : step_.state().bag1Label) = girl;
    step_[bag].gotoAndStop(girl);
    step_.setCurrent(toBed_, bag + "." + girl);
    if (isWinner) {
        toBed_ = isMirel ? Who::Jas : Who::Baby;
        return step_.ask(toBed_, isMirel ? "j_jas1" : "h_baby5");
    }
    step_.nextAction = "t_Dlamp";
    pose("look_teacher4", "look_teacher4", "good_night");
}

void Bedtime::lampOff() {
    step_.busy = true;
    for (const char* lit : {"lamp", "night_patch"}) step_[lit].gotoAndStop("off");
    step_.playEffects("lamp");
    pose("sleep", "sleep", "normal");
    step_.markAct(kBedtimeAct);
    step_.delays.after(kFramesInTheDark, "dark", [this] { step_.updateData(); });
}

}  // namespace pinewood
