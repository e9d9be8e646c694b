#include "activity/play/requests.h"

#include <algorithm>
#include <utility>

namespace pinewood {

Requests::Requests(PlayStep& step, Cast& cast, PointingHand& hand) : step_(step), cast_(cast), hand_(hand) {
    std::vector<std::string_view> heard;
    for (const Who who : kEveryone) {
        const std::string_view opened = cast.role(who).opened;
        if (opened.empty() || std::find(heard.begin(), heard.end(), opened) != heard.end()) continue;
        heard.push_back(opened);
        step.on(std::string(opened), [this] { this->opened(); });
    }
}

void Requests::opened() {
    if (rows_ && (!request_ || request_->action != step_.nextAction)) {
        request_ = rows_(step_.nextAction);
        open_ = false;
    }
    if (!request_) {
        if (otherwise_) otherwise_();
        return;
    }
    cast_.beginWaiting(request_->asker);
    showTheWay();
}

void Requests::ask(Request request) {
    request_ = std::move(request);
    open_ = request_->beforeBubble;
    step_.nextAction = request_->action;
    cast_.bubble(request_->asker).request();
}

void Requests::offer(Request request) {
    request_ = std::move(request);
    step_.nextAction = request_->action;
    if (request_->take.empty()) hold(request_->carried, nullptr, request_->carrier);
    showTheWay();
}

void Requests::showTheWay() {
    open_ = true;
    const bool onItsWay =
        step_.carry.holding() && (!holdingLoose() || step_.carry.item() == request_->carried);
    if (const std::string& drawn = onItsWay ? request_->dropGesture : request_->gesture; !drawn.empty())
        return hand_.show(drawn);
    const std::vector<Clip*> choices = showing(onItsWay ? request_->to : request_->take);
    if (choices.empty()) return;
    Clip& first = *choices.front();
    onItsWay&& first.name.starts_with("hit") ? hand_.markPlace(first) : hand_.tap(first);
}

bool Requests::onTap() {
    const bool open = request_ && open_;
    if (step_.carry.holding()) {
        if (Clip* place = open ? landing() : nullptr) {
            finish(*place);
        } else if (holdingLoose() || (open && request_->fliesBack)) {
            miss();
        } else {
            return false;
        }
        return true;
    }
    if (Clip* thing = under(loose_)) {
        step_.pickUp(thing->name, thing);
        if (open) showTheWay();
        return true;
    }
    Clip* source = open ? under(request_->take) : nullptr;
    if (!source) return false;
    request_->carried.empty() ? finish(*source) : pick(*source);
    return true;
}

bool Requests::holdingLoose() const {
    const Clip* held = step_.carry.targetObject();
    return held && std::any_of(loose_.begin(), loose_.end(),
                               [&](const std::string& path) { return step_.find(path) == held; });
}

/// Where the thing in the hand lands for the open request, if it is what the request carries.
Clip* Requests::landing() const {
    if (step_.carry.item() != request_->carried) return nullptr;
    for (Clip* place : showing(request_->to)) {
        const bool lands =
            request_->touching ? step_.carry.dragObject()->overlaps(*place) : step_.pointerOn(*place);
        if (lands) return place;
    }
    return nullptr;
}

void Requests::pick(Clip& source) {
    hand_.clear();
    source_ = source.handle();
    hold(request_->carried, request_->taking == Taking::One ? &source : nullptr, request_->carrier);
    if (request_->taking == Taking::FromPile) source.step(1);
    if (request_->taking == Taking::People) {
        // One who is carried stops asking; one who asks for others to be carried waits until they arrive.
        const std::vector<std::string>& people = request_->take;
        if (std::find(people.begin(), people.end(), cast_.copyOf(request_->asker)) != people.end())
            cast_.settle(request_->asker);
        for (Clip* person : showing(people)) person->hide();
    } else if (request_->clicks) {
        step_.playEffects("click");
    }
    const auto picked = request_->picked;
    request_->to.empty() ? request_.reset() : showTheWay();
    if (picked) picked();
}

/// A wrong drop: the thing flies back to where it was taken, and whoever waits minds.
void Requests::miss() {
    hand_.clear();
    const bool fromPile = !holdingLoose() && request_ && request_->taking == Taking::FromPile;
    ClipHandle pile = fromPile ? source_ : nullptr;
    // It may take the request back, so it is called from a copy.
    if (const auto missed = request_ ? request_->missed : nullptr) missed();
    const auto landed = [this, pile] {
        if (pile) pile->step(-1);
        if (request_ && open_) showTheWay();
    };
    step_.carry.targetObject() ? step_.carry.flyBack(landed) : step_.carry.flyBack(spotOf(*source_), landed);
    step_.playEffects("drop");
    cast_.disappoint();
}

void Requests::finish(Clip& where) {
    const Request request = *std::exchange(request_, std::nullopt);
    hand_.clear();
    step_.carry.removeDragObject();
    if (request.moreToCome) {
        cast_.calm(request.asker);
        cast_.beginWaiting(request.asker);
    } else {
        cast_.settle(request.asker);
    }
    if (request.rewarded) step_.updateScoreBar();
    if (request.done) request.done(where);
}

void Requests::hold(std::string_view carried, Clip* from, std::string_view carrier) {
    Clip& clip = step_[carrier];
    clip.gotoAndStop(carried);
    step_.carry.pick(clip, from);
}

std::vector<Clip*> Requests::showing(const std::vector<std::string>& paths) const {
    std::vector<Clip*> clips;
    for (const std::string& path : paths) {
        if (Clip& clip = step_[path]; clip.isShowing()) clips.push_back(&clip);
    }
    return clips;
}

Clip* Requests::under(const std::vector<std::string>& paths) const {
    const std::vector<Clip*> clips = showing(paths);
    const auto found =
        std::find_if(clips.begin(), clips.end(), [this](const Clip* clip) { return step_.pointerOn(*clip); });
    return found == clips.end() ? nullptr : *found;
}

}  // namespace pinewood
