#pragma once

#include "activity/play/bubble.h"
#include "activity/play/impatience.h"
#include "activity/play/steps.h"
#include "levels/levels2to4/story.h"

namespace pinewood {

enum class Who { Baby, Jas, Liam, Jack, Teacher };
constexpr std::array kEveryone{Who::Baby, Who::Jas, Who::Liam, Who::Jack, Who::Teacher};

/// The scene of levels 2, 3 and 4: five people with their bubbles, the pointing hand and the carriers.
/// What happens in it is told by the level's Story.
class Step3_Bramblet : public Step_Bramblet {
public:
    explicit Step3_Bramblet(LevelHost& module);

    void init() override;
    void onMove(const PointerEvent& event) override;
    void onUp(const PointerEvent& event) override;

    // The people. Each has several clips in the scene, of which one is current.

    /// The paths of the current clips, in the order of Who; an empty one is not on stage.
    std::array<std::string, kEveryone.size()> current;
    void setCurrent(Who who, std::string path) {
        current.at(static_cast<std::size_t>(who)) = std::move(path);
    }
    Clip& person(Who who) { return (*this)[current.at(static_cast<std::size_t>(who))]; }
    void pose(Who who, std::string_view label) { person(who).gotoAndStop(label); }
    /// Sends all who are on stage to the pose.
    void poseAll(std::string_view label);
    /// One acts, and the others take the same pose.
    void poseAllBut(Who actor, std::string_view acting, std::string_view others);
    /// Everyone laughs for a while, Mirel in the pose given.
    void laughTogether(std::string_view mirelsPose, std::function<void()> afterwards);
    /// The laugh that ends a level, and its panel.
    void closeWithLaughter(std::string_view mirelsPose);

    // Requests.

    Bubble& bubble(Who who) { return bubbles_.at(static_cast<std::size_t>(who)); }
    /// Makes it the current request, and shows it in that person's bubble.
    void ask(Who who, std::string action);
    /// The request in that bubble has been answered: coins, and the hints go.
    void accept(Who asker);
    /// The same for something that no bubble asked for.
    void accept();
    /// Shows a gesture of the pointing hand.
    void point(std::string_view gesture) { (*this)["hand"].gotoAndStop(gesture); }
    void clearHand() { point("rest"); }
    bool points(std::string_view gesture) { return (*this)["hand"].isAt(gesture); }
    /// Puts the free hand on the clip, to be tapped.
    void pointAt(const Clip& clip);

    /// Mirel's wait for the player; nobody else grows impatient here.
    Impatience impatience;

    // Carrying.

    /// Takes a thing into the hand, as the object carrier's frame of that label.
    void attachDragObject(std::string_view item, Clip* source);
    /// Takes people into the hand. They never fly back.
    void carryPeople(std::string_view carrier, std::string_view label, Clip* source);
    /// A wrong drop: the thing flies to `home`, or to its source, and a waiting Mirel minds.
    void setTweenValue(std::function<void()> landed = {}, std::optional<Point> home = {});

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

    std::array<Bubble, kEveryone.size()> bubbles_;
    std::unique_ptr<Story> story_;
};

}  // namespace pinewood
