#pragma once

#include "activity/play/cast.h"
#include "activity/play/pointing_hand.h"
#include "activity/play/requests.h"
#include "activity/play/steps.h"
#include "levels/levels2to4/story.h"

namespace pinewood {

/// The scene of levels 2, 3 and 4: five people with their bubbles, the pointing hand and the carriers.
/// What happens in it is told by the level's Story.
class Step3_Bramblet : public Step_Bramblet {
public:
    explicit Step3_Bramblet(LevelHost& module);

    void init() override;
    void onMove(const PointerEvent& event) override;
    void onUp(const PointerEvent& event) override;

    /// The people, with their bubbles. Only Mirel grows impatient here.
    Cast cast;
    /// Everyone laughs for a while, Mirel in the pose given.
    void laughTogether(std::string_view mirelsPose, std::function<void()> afterwards);
    /// The laugh that ends a level, and its panel.
    void closeWithLaughter(std::string_view mirelsPose);

    // Requests.

    /// Makes it the current request, and shows it in that person's bubble.
    void ask(Who who, std::string action);
    /// The request in that bubble has been answered: coins, and the hints go.
    void accept(Who asker);
    /// The same for something that no bubble asked for.
    void accept();
    PointingHand hand{*this};
    /// The requests that a level plays as rows.
    Requests requests{*this, cast, hand};

    // Carrying.

    /// Takes a thing into the hand, as the object carrier's frame of that label.
    void attachDragObject(std::string_view item, Clip* source);
    /// A wrong drop: the thing flies back to its source, and a waiting Mirel minds.
    void setTweenValue(std::function<void()> landed = {});

    /// Cuts the short remarks with which people urge and praise.
    void stopSounds();

private:
    void onTap(const PointerEvent& event) override;
    void onFrame() override;
    void startNextAct() override { story_->startNextAct(); }
    void onPadOpened() override;
    void onPadClosed() override { story_->onPadClosed(); }
    void beforeLeaving() override;
    void clearLevelState() override;
    void actHintH();

    static std::span<const EffectRow> effects();

    std::unique_ptr<Story> story_;
};

}  // namespace pinewood
