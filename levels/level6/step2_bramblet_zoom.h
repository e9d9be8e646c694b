#pragma once

#include "activity/play/requests.h"
#include "activity/play/steps.h"
#include "levels/level6/castle_key.h"
#include "levels/level6/search.h"
#include "levels/level6/squirrel.h"
#include "levels/zazezuz4/tempers.h"

namespace pinewood {

/// Level 6: the castle's gate is locked and its key lacks three parts. Mirel finds a number, a star and an
/// apple, one in each act, mends the key with them and opens the gate.
class Step2_Bramblet_Zoom : public Step_Camping {
public:
    explicit Step2_Bramblet_Zoom(LevelHost& module);

    void init() override;
    void onMove(const PointerEvent& event) override;

    // What the level's smaller stories share.

    /// Mirel has a bubble of her own, and everybody else shares one.
    Cast cast{*this,
              {bubbled(Who::Mirel, "hintH"), bubbled(Who::Jas, "hintJ"), bubbled(Who::Liam, "hintJ"),
               bubbled(Who::Jack, "hintJ"), bubbled(Who::Teacher, "hintJ")}};
    Search search{*this};
    Squirrel squirrel{*this};
    CastleKey key{*this};

    PointingHand hand{*this};
    Requests requests{*this, cast, hand};
    /// Dims the scene behind a close-up, where it takes no taps, or clears it again.
    void dim(bool dimmed);
    /// Picks the thing up in the object carrier.
    void attachDragObject(Clip& thing);
    /// Mirel laughs or claps in that pose for a moment, with the looping `effect`; `then` follows.
    void celebrate(std::string_view pose, const std::string& effect, std::function<void()> then);
    /// Mirel makes a request through her bubble.
    void mirelAsks(std::string request);
    /// The request has been met: bubbles, hand and impatience end.
    void requestAnswered();
    /// Cuts short whatever Mirel is remarking, and puts her at rest.
    void resetAll();

private:
    static constexpr int kBubbleFrames = 3;
    static Role bubbled(Who who, std::string_view bubble) {
        Role role = camper(who, bubble, bubble == "hintH" ? "actHintH" : "actHintJ");
        role.bubbleFrames = kBubbleFrames;
        return role;
    }

    // scene.cpp: entering and leaving the acts.
    void setScreen();
    void decideFirstAction();
    void startNextAct() override;
    void clearLevelState() override;
    void onFrame() override;
    void onPadOpened() override;

    // story.cpp: the locked gate and its opening.
    void offerStoryCallbacks();
    void showHandles(bool shown);
    void girlsAtGate();
    void jasWithGroup();
    void liamWithGroup();
    void mirelAtSearchSpot();
    void mirelAtGateWithKey();
    void gateOpened();
    void allCameIn();
    void endLastAct();

    // input.cpp: taps, and carrying the children about.
    void offerRows();
    std::vector<Request> rows();
    void onTap(const PointerEvent& event) override;
    void drop();
    void actHint();

    // sounds.cpp
    static std::span<const EffectRow> effects();
};

}  // namespace pinewood
