#pragma once

#include "levels/levels2to4/level4/duel.h"

namespace pinewood {

/// Level 4's second act: into the tent, a song, the quarrel over the sunflower bag, and lights out.
class Bedtime {
public:
    explicit Bedtime(Step3_Bramblet& step);

    void open();
    bool isOpen() const { return canGotoBed; }
    Duel& duel() { return duel_; }

    void tap(Clip& tapped);
    void drop();
    /// Points at what the open bubble asks for.
    void onArmed();

private:
    std::vector<Request> rows();
    /// Those who go along with the one carried, out of sight.
    void hide(std::span<const Who> people);

    void walkIntoTent();
    void showInTent();
    void startMusic();
    void songDone();
    void bedBoys();
    void listenToQuarrel();
    void placeCard();
    void pickGirl(Who girl);
    void afterDuel(Who winner);
    void bedGirl();
    void lampOff();

    /// Poses the three who stay up after the boys.
    void pose(std::string_view mirel, std::string_view jas, std::string_view teacher);
    void setNightSound(int volume);

    Step3_Bramblet& step_;
    const std::vector<Request> rows_;
    Duel duel_{step_, [this](Who winner) { afterDuel(winner); }};
    bool canGotoBed = false;
    Who toBed_ = Who::Mirel;  ///< The girl whose turn it is to lie down.
};

}  // namespace pinewood
