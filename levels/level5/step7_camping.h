#pragma once

#include "activity/play/bubble.h"
#include "activity/play/pointing_hand.h"
#include "activity/play/requests.h"
#include "activity/play/steps.h"
#include "levels/level5/stick_close_up.h"
#include "levels/zazezuz4/tempers.h"

namespace pinewood {

/// Level 5: Jack stumbles in the woods and Mirel gives him first aid, in a close-up that is a step of its
/// own. Then the children gather firewood, the girls at one wood area and the boys at the other.
class Step7_Camping : public Step_Camping {
public:
    static constexpr int kStoryDelayFrames = 3;
    static constexpr int kLaughFrames = 15;

    explicit Step7_Camping(LevelHost& module);

    void init() override;

    // What the stick close-up shares.

    Cast cast{*this,
              {camper(Who::Mirel, "hintH", "actHintH"), camper(Who::Jas, "hintJ", "actHintJ"),
               camper(Who::Liam, "hintH", "actHintH"), camper(Who::Jack, "hintH", "actHintH"),
               camper(Who::Teacher, "hintT", "actHintT")}};
    PointingHand hand{*this};
    Requests requests{*this, cast, hand};

    /// Mirel, Jas or the teacher makes a request through her bubble.
    void ask(Who who, std::string request);
    /// Every bubble closes, and nobody waits any more.
    void quieten();
    /// The request has been met: the bubbles and the impatience end, and the coins come.
    void requestAnswered();
    /// Both pairs stand at their wood areas with what they have gathered.
    void stickZoomOut();

private:
    // scene.cpp: entering, and the requests.
    void setScreen();
    void decideFirstAction();
    void onFrame() override;
    bool coversFriend(Who who, Point tail) const;

    // first_aid_story.cpp: act 1.
    void offerFirstAidCallbacks();
    void hurrayDone();
    void mirelJackCameInJungle();
    void listenToTeacher(std::string_view line);
    void waitWithJack();
    void kitGivenToTeacher();
    void kitGivenToMirel();
    void openFirstAid();
    void goodJobMirel();
    void changePlaces();
    void placeChanged();

    // firewood_story.cpp: act 2.
    void offerFirewoodCallbacks();
    void startNextAct() override;
    bool isFree(int area) const { return area != girlsArea_ && area != boysArea_; }
    void pairArrives(int area);
    void girlsBackAtCamp();
    void boysBackAtCamp();
    void weAreBest();

    // input.cpp: the requests as rows, the taps, and the hand of the games that are not rows.
    std::vector<Request> rows();
    void onTap(const PointerEvent& event) override;
    bool choosesArea(Who who);
    int offeredArea() const;
    void pickObject(Clip& tapped);
    void holdAtSize(float scaleX, float scaleY);
    bool pickPair(const Clip& tapped);
    void dropObject();
    void dropPair();
    Clip* wanted();
    void showHint();

    StickCloseUp closeUp_{*this};
    int girlsArea_ = 0;  ///< 2 or 3, once they have been sent there.
    int boysArea_ = 0;
};

}  // namespace pinewood
