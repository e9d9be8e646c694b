#pragma once

#include "activity/play/line_pool.h"
#include "levels/levels2to4/idle_glow.h"
#include "levels/levels2to4/level2/sweeping.h"

namespace pinewood {

/// Level 2's four acts: sticks, stones, tufts of grass, and leaves.
class CleanUp {
public:
    explicit CleanUp(Step3_Bramblet& step);

    /// Clears away what the acts that are done have taken, and gives the bins to those who still need them.
    void layOut();
    /// Only what the open act can take, or fly back from, takes taps: nothing on the ground before the
    /// clean-up opens, and a tuft before its act is only looked at.
    void letTake();
    /// Opens the act that comes next.
    void open();

    void tap(Clip& tapped);
    /// A drop that no request took: Liam is put down, or the thing flies back.
    void drop();
    /// Every move over Liam's leaves counts, pressed or not, however short.
    void onMove();
    void onPadOpened() { glow_.stop(); }
    void onPadClosed() { remindLater(); }

private:
    struct Chore;

    int currentAct() const { return step_.flags().actsDone() + 1; }
    std::vector<Clip*> left(int act);
    void offerLitter();
    void pickLitter(Clip& litter, int act);
    void intoBin();
    void droppedInDustbin();
    void pullTuft(Clip& tuft);
    void grassRemoved();
    void dropLiam();
    void finishAct();
    /// A praise during an act has ended.
    void expDone1(const std::string& speaker);
    void expDone2(const std::string& speaker);
    void praiseAll();

    void remindLater();
    void pointAtNext();
    std::vector<Clip*> giveHint();
    std::vector<Clip*> hintAtLeaves(const std::string& line);
    void calmDown();

    Step3_Bramblet& step_;
    Sweeping sweeping_{step_};
    IdleGlow glow_{step_, [this] { return giveHint(); }, [this] { calmDown(); }, true};
    LinePool waitingExp{"come_on_be_quick", "collect_the_trash"};
    ClipHandle pulled_;
    bool canCollect = false;
    int cleanCnt = 0;  ///< How often Liam has asked to be moved.
};

}  // namespace pinewood
