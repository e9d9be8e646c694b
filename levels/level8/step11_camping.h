#pragma once

#include "activity/play/requests.h"
#include "activity/play/steps.h"
#include "levels/level8/sky_view.h"
#include "levels/zazezuz4/tempers.h"

namespace pinewood {

/// Level 8: the children make music by the campfire until night falls, and then take turns at the telescope.
class Step11_Camping : public Step_Camping {
public:
    explicit Step11_Camping(LevelHost& module);

    void init() override;
    void onDown(const PointerEvent& event) override;

    // The scene's parts.
    Cast cast{*this,
              {camper(Who::Mirel, "hintH", "actHintH"), camper(Who::Jas, "hintJ", "actHintJ"),
               camper(Who::Liam, "hintL", "actHintJ"), camper(Who::Jack, "hintJC", "actHintJ"),
               camper(Who::Teacher, "hintT", "actHintT")}};
    PointingHand hand{*this};
    Requests requests{*this, cast, hand};

private:
    /// Where a child can be. The scene has a copy of the child for each.
    enum class Spot { Chair, Fire, Telescope, Beside };
    using Action = std::function<void()>;

    static constexpr std::initializer_list<Who> kChildren{Who::Mirel, Who::Jas, Who::Liam, Who::Jack};

    // scene.cpp: entering the acts, and the means that they share.
    void setScreen();
    void decideFirstAction();
    void startNextAct() override;
    void onFrame() override;
    void showNight();
    /// The child leaves its spot, and stands at rest on that one.
    void place(Who who, Spot spot);
    /// The teacher speaks in that pose, and the children turn to her.
    void teacherSays(std::string_view line);
    /// The story goes on in that many frames.
    void after(int frames, Action beat);
    /// Laughter sounds for a moment, and `then` follows.
    void laugh(std::initializer_list<std::string_view> voices, Action then);

    // requests.cpp: what is asked of the player, and the taps that answer it.
    void offerRequests();
    std::vector<Request> rows();
    /// Asks for the request of that row.
    void ask(std::string_view request);
    void onTap(const PointerEvent&) override { requests.onTap(); }

    // music.cpp: act 1.
    void offerMusicCallbacks();
    void groupAtFire();
    void liamHasGuitar();
    void jackHasDrum();
    void startMusic();
    void danceDone();
    void groupOnChairs();
    void putInstrumentsAway();

    // stargazing.cpp: act 2.
    void offerOpeningCallbacks();
    void offerTurnCallbacks();
    void meteoriteFalls();
    void telescopeSetUp();
    void childrenAnswer(std::string_view answer);
    void randomHint();
    void childAtTelescope();
    void lookInTelescope();
    void telescopeZoomOut();
    void laughAndBePraised(Who who, std::string_view voice, std::string_view praise);
    void placeChangedWithMirel();
    void endTurns();
    void allSaidAwesome();

    // sounds.cpp
    static std::span<const EffectRow> effects();

    const std::vector<Request> rows_ = rows();
    SkyView sky_{*this};
    std::vector<std::string> randomArray{"j_jas1", "l_liam1", "jc_jack1"};  ///< The turns still to be dealt.
    bool transTime = false;  ///< The level is closing, and can no longer be paused.
};

/// Whose request it is, by its prefix.
Who askerOf(std::string_view request);

}  // namespace pinewood
