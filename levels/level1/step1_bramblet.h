#pragma once

#include "activity/play/cast.h"
#include "activity/play/line_pool.h"
#include "activity/play/pointing_hand.h"
#include "activity/play/requests.h"
#include "activity/play/steps.h"
#include "levels/level1/camping_bag.h"
#include "levels/level1/outfit.h"

namespace pinewood {

/// Level 1: Mirel gets ready in her room. The player packs her bag and dresses her, in either order, and then
/// hands her the bag.
class Step1_Bramblet : public Step_Bramblet {
public:
    explicit Step1_Bramblet(LevelHost& module);

    void init() override;

    // The scene's parts.
    Cast cast{*this, roles()};
    PointingHand hand{*this};
    Requests requests{*this, cast, hand};

private:
    static constexpr int kPacking = 1;
    static constexpr int kDressing = 2;

    // story.cpp: from the greeting to the farewell.
    void setScreen();
    void offerCallbacks();
    void decideFirstAction();
    void startNextAct() override;
    void offerActsAfterAMoment();
    void offerActs();
    void finishAct(int act);
    void listGone();
    void coinsStarsDone();
    void actHintH();
    void handOverBag();
    void babyReady();
    void beforeNextTaskCard() override;

    // input.cpp: picks and drops.
    void onTap(const PointerEvent& event) override;
    bool mayPick(const std::string& item) const;
    void attachDragObject(Clip& item);
    /// A thing that nothing wants flies back. While an act is open its list's requests see to every drop.
    void setTweenValue();

    // acts.cpp: packing, the wardrobe and dressing.
    void startPacking();
    /// The list's things, each a request: taken from where it lies, it goes to its place.
    void offerList(const Checklist& list);
    Request wanted(const std::string& item);
    void missed();
    void pack(const std::string& item);
    void tapCupboard();
    void shutCupboard();
    void pointAtSleepingBag();
    void startDressing();
    void putOn(const std::string& item);
    void changeDress();
    void beginAct(Checklist& list);
    void glowWhatIsWanted();

    // mirel.cpp: what she says and feels.
    void onFrame() override;
    void onPadOpened() override;
    void rightExp();
    void waitingExp();
    void expDone();
    void stopSounds();
    static std::span<const EffectRow> effects();
    /// Mirel, the only one in her room, with her bubble and temper.
    static Roles roles();

    Clip& mirel() { return (*this)["baby1"]; }
    Clip& cupboard() { return (*this)["cupboard"]; }
    bool actIsOpen() const { return canCollectStuff || canCollectStuff1; }
    /// Mirel's pose at rest: she looks at the wardrobe while she is dressed, and at her bag otherwise.
    std::string_view restingPose() const { return canCollectStuff1 ? "normal_dressing" : "normal"; }

    Checklist packing_{*this, "list1", "l1", {"torch", "compass", "bottle", "tiffin", "sBag", "firstAid"}};
    Checklist dressing_{*this, "list2", "l2", {"icard", "cap", "shoe", "camping"}};
    CampingBag bag_{*this, packing_};
    Outfit outfit_;

    bool canCollectStuff = false;   ///< Packing is open.
    bool canCollectStuff1 = false;  ///< Dressing is open.
    bool showWaiting = false;       ///< Mirel may urge the player on although no act is open.
    int currentTick = 0;            ///< The act whose items went in last.
    int wrongCnt = 0;               ///< Wrong drops in the open act.
    int idleFrames_ = 0;

    LinePool rightExpArray1{"thank_you1", "you_are_so_nice"};
    LinePool rightExpArray2{"thank_you1", "you_are_so_nice"};
    LinePool waitingExpArray1{"come_on", "grrr", "no", "focus"};
    LinePool waitingExpArray2{"come_on", "grrr"};
};

}  // namespace pinewood
