/*
 * Stages the arrival by bus, from its drive in to the change to the campsite. The "busCame"
 * callback leads to two requests, first to open the door and then to lift the passengers out. Once
 * they are set down the bus drives off, "busGone" silences it and sends everybody walking, and
 * "goneToCastle" draws the veil and hands over to arrived_. Meanwhile onFrame() fits the engine's
 * volume to the bus's place in its animation, as long as isBus is set.
 */
#include "levels/levels2to4/level2/bus_arrival.h"

namespace pinewood {
namespace {

constexpr SoundId kEngine = SoundController_Bramblet::SOUND_BUS;

constexpr int kFramesBeforeDoor = 3;
constexpr int kFramesBeforePick = 15;
constexpr int kFramesBeforeWalk = 5;
constexpr int kFramesBeforeSceneSound = 4;
constexpr int kFramesBeforeCampsite = 6;

// Volumes by label of the bus clip. While none of the labels matches, the last volume stands:
// after "bus2" it stays at 40 until "bus3" raises it to 75.
constexpr std::array<std::pair<std::string_view, int>, 10> kEngineVolumes{{{"bus1", 15},
                                                                           {"bus2", 40},
                                                                           {"bus3", 75},
                                                                           {"bus4", 95},
                                                                           {"bus5", 60},
                                                                           {"bus6", 40},
                                                                           {"out_of_screen", 95},
                                                                           {"bus7", 80},
                                                                           {"bus8", 40},
                                                                           {"bus9", 10}}};

}  // namespace

BusArrival::BusArrival(Step3_Bramblet& step, std::function<void()> arrived)
    : step_(step), arrived_(std::move(arrived)) {
    step.on("busCame", [this] { busCame(); });
    step.on("busGone", [this] { busGone(); });
    step.on("goneToCastle", [this] { goneToCastle(); });
}

void BusArrival::start() {
    step_.canPick = true;
    step_.nextAction = "h_all";
    // The bus is tapped only to lift the passengers out, once its door is open.
    step_["bus"].setInput(Input::None);
    step_["bus"].gotoAndPlay(2);
    // onFrame() does nothing until this is set, and busGone() clears it again.
    step_.state().isBus = true;
    step_.playEffects("bus");
    step_.playEffects("busHorn");
}

void BusArrival::onFrame() {
    BrambletState& state = step_.state();
    if (!state.isBus) return;
    for (const auto& [label, volume] : kEngineVolumes) {
        if (step_["bus"].isAt(label)) state.busSound = volume;
    }
    // busSound is kept up to date even with the sound off, so that the engine has the right volume
    // as soon as sound is back.
    if (!state.soundOff) step_.sounds().setVolume(kEngine, state.busSound);
}

void BusArrival::busCame() {
    step_.delays.after(kFramesBeforeDoor, "bus", [this] {
        // The door takes input only from now on, when the bus has stood for three frames.
        step_["door"].setInput(Input::All);
        step_.requests.offer(
            {.action = "h_all", .take = {"door"}, .gesture = "open_door", .done = [this](Clip&) {
                 // The passengers are offered 15 frames later, and until then another tap must not
                 // reach the open door.
                 step_["door"].setInput(Input::None);
                 step_["bus.door"].gotoAndStop("open");
                 step_.playEffects("Bdoor_open");
                 step_.delays.after(kFramesBeforePick, "bus", [this] { offerPassengers(); });
             }});
    });
}

/// Everybody is lifted out of the bus together, and kept in the hand until they stand on the ground.
void BusArrival::offerPassengers() {
    step_["bus"].setInput(Input::Whole);
    // This request has the same action as the door's, "h_all", which is why nextAction can stay as
    // start() set it.
    step_.requests.offer({.action = "h_all",
                          .take = {"bus"},
                          .carried = "group",
                          .carrier = "Dbaby",
                          .to = {"hitAll"},
                          .taking = Taking::FromHand,
                          .clicks = false,
                          .gesture = "pick_all",
                          .dropGesture = "drop_all",
                          .picked =
                              [this] {
                                  // From here the hand carries the group, so the bus stops taking
                                  // input, and the passengers inside are hidden lest they be seen
                                  // twice.
                                  step_["bus"].setInput(Input::None);
                                  step_["bus"].gotoAndStop("bus_open");
                                  step_["bus.door"].gotoAndStop("shut");
                                  step_["bus.passengers"].hide();
                                  step_.playEffects("Bdoor_close");
                              },
                          .done =
                              [this](Clip&) {
                                  // The drive away begins at a label that is also in
                                  // kEngineVolumes, so the engine swells to 95 again. The five
                                  // people appear on the ground in the same step.
                                  step_["bus"].gotoAndPlay("out_of_screen");
                                  step_.cast.setLive({"baby", "jas", "liam", "jack", "teacher"});
                                  for (const Who who : kEveryone) step_.cast[who].show();
                              }});
}

void BusArrival::tap() {
    step_.requests.onTap();
}

void BusArrival::busGone() {
    // Cleared before the sound is stopped, so that onFrame() no longer sets the volume of an
    // engine that has gone.
    step_.state().isBus = false;
    step_.sounds().stopSound(kEngine);
    step_.delays.after(kFramesBeforeWalk, "bus", [this] { busGone1(); });
}

void BusArrival::busGone1() {
    step_["bus"].hide();
    step_.cast.poseAll("go_to_castle");
    step_.playEffects("appear");
}

void BusArrival::goneToCastle() {
    step_.busy = true;
    step_["veil"].gotoAndPlay(2);
    // Both waits count from the moment the veil starts: the sound comes after 4 frames, and
    // arrived_ is called after 6, two frames later.
    step_.delays.after(kFramesBeforeSceneSound, "screenChange",
                       [this] { step_.playEffects("screenChange"); });
    step_.delays.after(kFramesBeforeCampsite, "bus", arrived_);
}

}  // namespace pinewood
