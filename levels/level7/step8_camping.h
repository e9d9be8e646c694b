#pragma once

#include "activity/play/steps.h"
#include "levels/level7/fishing_game.h"
#include "levels/level7/numbers.h"
#include "levels/zazezuz4/tempers.h"

namespace pinewood::level7 {

/// Level 7, the camp by the river: a fishing contest, a campfire and a supper. The fire is lit and the fish
/// are grilled in close-ups, after each of which the step is built anew.
class Step8_Camping : public Step_Camping {
public:
    explicit Step8_Camping(LevelHost& module);

    void init() override;

    // The scene's parts.
    Cast cast;
    PointingHand hand{*this};
    Requests requests{*this, cast, hand};

private:
    /// A child's clips, and the requests that concern it in the contest.
    struct Child {
        Who who;
        std::string standing;
        std::string seated;
        std::string basket;
        std::string poleRequest;
        std::string spotRequest;
        std::string countRequest;
        Point home{};
    };

    // scene.cpp
    void onTap(const PointerEvent& event) override;
    void onFrame() override;
    void startNextAct() override;
    void setScreen();
    void decideFirstAction();
    void place(Who who, std::string_view path);
    void place(const Child& child, Point at);
    void showAll(std::initializer_list<std::string_view> paths, bool shown = true);
    void poseChildren(std::string_view label);
    void poseAll(std::string_view label);
    void celebrate(std::function<void()> then);

    // contest.cpp: act 1.
    void listenToContest();
    void deal(void (Step8_Camping::*request)(Child&), std::function<void()> allDealt);
    void showRandomHint();
    void cheer(std::string_view pose);
    void askForPole(Child& child);
    void askForSpot(Child& child);
    void askToFish();
    void gatherChildren();
    void showCatch();
    void askForCount(Child& child);
    void lookAt(const Child& speaker);

    // supper.cpp: acts 2 and 3.
    void listenToSupper();
    void setEvening();
    void seatFriends();
    void gatherAtFire();
    void askToSeatFriends();
    void askToComeToFire();
    void askToSeatMirel();
    void askToFetchFish();
    void askToBringFish();
    void askForCloseUp(std::string action, const CloseUp& closeUp);
    void askForPlate();

    std::array<Child, 4> children_;  ///< Mirel first.
    FishingGame fishing_;

    /// The round of requests that is being dealt: who is still to come, what each is asked, and what follows.
    std::vector<Child*> randomArray;
    void (Step8_Camping::*request_)(Child&) = nullptr;
    std::function<void()> allDealt_;
};

}  // namespace pinewood::level7
