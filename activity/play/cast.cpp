/*
 * Keeps track of which clip currently plays each character, and of each one's pose, patience and
 * hint bubble. setLive, enter and moveTo choose the clip, and the posing methods act on it.
 * beginWaiting starts a character's impatience, tick advances it every time it is called, and
 * endWaiting, calm or settle stop it. A wrong answer goes through sendBack, which returns the held
 * thing and disappoints the characters.
 */
#include "activity/play/cast.h"

#include <algorithm>

namespace pinewood {

Cast::Cast(PlayStep& step, const Roles& roles) : step_(step) {
    std::vector<std::string_view> paths;
    members_.reserve(roles.size());
    for (const Role& role : roles) {
        const Temper& temper = role.temper;
        Member& added = members_.emplace_back(Member{role, Impatience(step, temper.ladder, temper.frames)});
        if (role.bubble.empty()) continue;
        const auto known = std::find(paths.begin(), paths.end(), role.bubble);
        // Characters that name the same clip share one bubble. For a new path the search ends at
        // paths.size(), which is the index the bubble is about to get: paths a, b, a give 0, 1, 0
        // and two bubbles. A shared one keeps the frame count of the first role.
        added.bubble = static_cast<std::size_t>(known - paths.begin());
        if (known != paths.end()) continue;
        paths.push_back(role.bubble);
        bubbles_.emplace_back(step, std::string(role.bubble), role.bubbleFrames);
    }
}

void Cast::setLive(Who who, std::string_view copy) {
    // An empty name leaves the character without a clip; the former one is not hidden here.
    member(who).live = copy.empty() ? nullptr : step_[copy].handle();
    member(who).copy = copy;
}

void Cast::setLive(const std::array<std::string_view, kEveryone.size()>& copies) {
    for (const Who who : kEveryone) setLive(who, copies.at(static_cast<std::size_t>(who)));
}

void Cast::enter(Who who, std::string_view copy) {
    setLive(who, copy);
    step_[copy].show();
}

void Cast::moveTo(Who who, std::string_view copy) {
    // The old copy is hidden before enter replaces the handle to it.
    if (const ClipHandle& live = member(who).live) live->hide();
    enter(who, copy);
    pose(who, "normal");
}

bool Cast::onStage(Who who) const {
    const ClipHandle& live = member(who).live;
    return live && live->isShowing();
}

std::optional<Who> Cast::whoIs(const Clip& clip) const {
    for (const Who who : kEveryone) {
        // Compares identity, so a part inside a character's clip does not count as the character.
        if (member(who).live.get() == &clip) return who;
    }
    return std::nullopt;
}

void Cast::pose(std::initializer_list<Who> some, std::string_view label) const {
    for (const Who who : some) pose(who, label);
}

void Cast::poseAll(std::string_view label) const {
    for (const Member& person : members_) {
        if (person.live) person.live->gotoAndStop(label);
    }
}

void Cast::poseAllBut(Who actor, std::string_view acting, std::string_view others) const {
    for (const Who who : kEveryone) {
        if (member(who).live) pose(who, who == actor ? acting : others);
    }
}

void Cast::gaze(std::span<const Gaze> table, std::string_view request) const {
    for (const Gaze& row : table) {
        // Every matching row is applied, so one request can turn several heads; for the same
        // character the last row wins.
        if (row.request == request) pose(row.who, row.pose);
    }
}

void Cast::beginWaiting(Who who, std::string_view restingAs) {
    member(who).impatience.begin(restingAs);
}

void Cast::endWaiting() {
    for (Member& person : members_) {
        // Those who are not waiting keep their pose, whereas calm resets its character in any
        // case.
        if (!person.impatience.active()) continue;
        person.impatience.end();
        person.live->gotoAndStop("normal");
        stopMoodSounds(person);
    }
}

void Cast::calm(Who who) {
    Member& person = member(who);
    // Impatience ends even without a clip; only the pose and the sounds need one.
    person.impatience.end();
    if (!person.live) return;
    person.live->gotoAndStop("normal");
    stopMoodSounds(person);
}

void Cast::settle(Who who) {
    // Withdraws a pending request too, or the bubble could still open after the character has
    // calmed down.
    bubble(who).cancel();
    calm(who);
}

void Cast::sendBack(std::function<void()> landed, std::optional<Point> home) {
    // Without a given home, the thing flies to where its target stands.
    home ? step_.carry.flyBack(*home, std::move(landed)) : step_.carry.flyBack(std::move(landed));
    step_.playEffects("drop");
    for (Member& person : members_) {
        if (person.live) person.impatience.disappoint(*person.live, person.role.temper.upset);
    }
}

void Cast::tick() {
    for (Member& person : members_) {
        // Of somebody who is not waiting, a sigh belongs to the story and is left to sound.
        if (!person.impatience.active() || !person.live || !person.live->isShowing()) continue;
        person.impatience.tick(*person.live);
        // Follows the tick, which may have changed the mood that the sounds have to fit.
        stopMoodSounds(person);
    }
}

void Cast::stopMoodSounds(const Member& person) const {
    stopUnfittingSounds(*person.live, person.role.temper.sounds, step_.sounds());
}

}  // namespace pinewood
