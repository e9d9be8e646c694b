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
        step.on(std::string(opened), [this] {
            if (!request_) return;
            cast_.beginWaiting(request_->asker);
            showTheWay();
        });
    }
}

void Requests::ask(Request request) {
    request_ = std::move(request);
    open_ = false;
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
    const bool holding = step_.carry.holding();
    const std::vector<Clip*> choices = showing(holding ? request_->to : request_->take);
    if (choices.empty()) return;
    Clip& first = *choices.front();
    holding&& first.name.starts_with("hit") ? hand_.markPlace(first) : hand_.tap(first);
}

void Requests::onTap() {
    if (!request_ || !open_) return;
    if (step_.carry.holding()) {
        const std::vector<Clip*> places = showing(request_->to);
        const auto place =
            std::find_if(places.begin(), places.end(), [this](Clip* p) { return landsOn(*p); });
        return place == places.end() ? miss() : finish(**place);
    }
    if (Clip* source = under(request_->take)) request_->carried.empty() ? finish(*source) : pick(*source);
}

void Requests::pick(Clip& source) {
    hand_.clear();
    source_ = source.handle();
    hold(request_->carried, request_->taking == Taking::One ? &source : nullptr, request_->carrier);
    if (request_->taking == Taking::FromPile) source.step(1);
    if (request_->taking == Taking::People) {
        cast_.settle(request_->asker);
        for (Clip* person : showing(request_->take)) person->hide();
    } else {
        step_.playEffects("click");
    }
    const auto picked = request_->picked;
    request_->to.empty() ? request_.reset() : showTheWay();
    if (picked) picked();
}

void Requests::miss() {
    if (!request_->fliesBack) return;
    hand_.clear();
    step_.playEffects("drop");
    cast_.disappoint();
    const Clip* source = source_.get();
    const auto landed = [this] {
        if (request_->taking == Taking::FromPile) source_->step(-1);
        showTheWay();
    };
    source ? step_.carry.flyBack(spotOf(*source), landed) : step_.carry.flyBack(landed);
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
    step_.updateScoreBar();
    if (request.done) request.done(where);
}

void Requests::hold(std::string_view carried, Clip* from, std::string_view carrier) {
    Clip& clip = step_[carrier];
    clip.gotoAndStop(carried);
    step_.carry.pick(clip, from);
}

bool Requests::landsOn(const Clip& place) const {
    return request_->touching ? step_.carry.dragObject()->overlaps(place) : step_.pointerOn(place);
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
        std::find_if(clips.begin(), clips.end(), [this](const Clip* c) { return step_.pointerOn(*c); });
    return found == clips.end() ? nullptr : *found;
}

}  // namespace pinewood
