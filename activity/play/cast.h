#pragma once

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "activity/play/bubble.h"
#include "activity/play/effect_table.h"
#include "activity/play/impatience.h"

namespace pinewood {

/// The five people of the trip, in the order of every table that is kept per person.
enum class Who { Mirel, Jas, Liam, Jack, Teacher };
constexpr std::array kEveryone{Who::Mirel, Who::Jas, Who::Liam, Who::Jack, Who::Teacher};

/// How a person takes being kept waiting.
struct Temper {
    Ladder ladder{};                        ///< None: never impatient.
    int frames = Impatience::kUsualFrames;  ///< From one mood to the next.
    Ladder upset{};                         ///< After a wrong drop.
    std::span<const MoodSound> sounds{};
};

/// What a person is in one scene: where their bubble is, what it calls when it opens, and their temper.
struct Role {
    std::string_view bubble{};  ///< The bubble clip's path; several people may share one. None: no bubble.
    std::string_view opened{};  ///< The callback of the bubble's clip when it stands open.
    int bubbleFrames = Bubble::kUsualFrames;
    Temper temper{};
};

using Roles = std::array<Role, kEveryone.size()>;

/// A row of a scene's table of looks: while that request waits, those bystanders look at what matters.
struct Gaze {
    std::string_view request;
    std::initializer_list<Who> who;
    std::string_view pose;
};

/// The people of a scene. The scene has a clip of each for every spot they stand on; one is the live one.
/// Each has a bubble in which they ask the player for things, and grows impatient while a request waits.
class Cast {
public:
    Cast(PlayStep& step, const Roles& roles);

    /// That clip is the person's live clip from now on, whether or not it shows. With none, the person is not
    /// in the scene.
    void setLive(Who who, std::string_view copy);
    /// The same for everyone, in the order of `Who`.
    void setLive(const std::array<std::string_view, kEveryone.size()>& copies);
    /// That clip shows, and is the person's live clip from now on.
    void enter(Who who, std::string_view copy);
    /// The same, and the clip that was live goes, and the new one stands at rest.
    void moveTo(Who who, std::string_view copy);
    Clip& operator[](Who who) const { return *member(who).live; }
    /// The path of the person's live clip.
    const std::string& copyOf(Who who) const { return member(who).copy; }
    bool onStage(Who who) const;
    /// Who that clip is, if it is live.
    std::optional<Who> whoIs(const Clip& clip) const;

    void pose(Who who, std::string_view label) const { (*this)[who].gotoAndStop(label); }
    void pose(std::initializer_list<Who> some, std::string_view label) const;
    /// Everyone on stage.
    void poseAll(std::string_view label) const;
    /// One acts, and everyone else on stage takes the same pose.
    void poseAllBut(Who actor, std::string_view acting, std::string_view others) const;
    /// The bystanders of the table's rows for that request take their looks.
    void gaze(std::span<const Gaze> table, std::string_view request) const;

    Bubble& bubble(Who who) { return bubbles_.at(member(who).bubble); }
    const Role& role(Who who) const { return member(who).role; }

    /// That person waits for the player, and grows impatient; in the pose `restingAs`, as from rest.
    void beginWaiting(Who who, std::string_view restingAs = {});
    bool waiting(Who who) const { return member(who).impatience.active(); }
    /// Whoever waited is at rest again, and silent.
    void endWaiting();
    /// That person waits no more, and stays as they are.
    void stopWaiting(Who who) { member(who).impatience.end(); }
    /// Something has happened, so that person's wait counts from now.
    void restartWaiting(Who who) { member(who).impatience.restart(); }
    /// That person's request stands, but the player is at work on it.
    void calm(Who who);
    /// That person's request is over: the bubble goes, with any request on its way.
    void settle(Who who);
    /// A wrong drop: the held thing flies back with the drop sound, to `home` in its carrier's parent's units
    /// or else to where it was taken, and whoever waits grows more impatient at once. Then `landed` is
    /// called.
    void sendBack(std::function<void()> landed = {}, std::optional<Point> home = {});
    /// Counts a frame of the wait of those who wait in sight.
    void tick();

private:
    struct Member {
        Role role;
        Impatience impatience;
        ClipHandle live{};
        std::string copy{};
        std::size_t bubble = 0;
    };

    const Member& member(Who who) const { return members_.at(static_cast<std::size_t>(who)); }
    Member& member(Who who) { return members_.at(static_cast<std::size_t>(who)); }
    void stopMoodSounds(const Member& member) const;

    PlayStep& step_;
    std::vector<Member> members_;
    std::deque<Bubble> bubbles_;  ///< Each stays where it was made.
};

}  // namespace pinewood
