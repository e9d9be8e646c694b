#include "activity/play/requests.h"

#include <algorithm>
#include <cassert>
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

const Request* rowNamed(std::span<const Request> rows, std::string_view action) {
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const Request& at) { return at.action == action; });
    return row == rows.end() ? nullptr : &*row;
}

void Requests::opened() {
    if (offeredAll_) return;
    if (!named_.empty() && (list_.empty() || current()->action != step_.nextAction)) {
        const Request* named = rowNamed(named_, step_.nextAction);
        if (named) cast_.gaze(bystanders_, named->action);
        put(named ? std::vector{*named} : std::vector<Request>{});
        open_ = false;
    }
    if (list_.empty()) {
        if (otherwise_) otherwise_();
        return;
    }
    if (const std::optional<Who> asker = current()->asker) {
        if (!current()->gaze.empty()) cast_.pose(*asker, current()->gaze);
        cast_.beginWaiting(*asker, current()->gaze);
    }
    showTheWay();
}

void Requests::put(std::vector<Request> list) {
    list_ = std::move(list);
    held_.reset();
    offeredAll_ = false;
    // People are found in the clips that play them now. Every row's things and places are checked as it
    // comes, whether or not the child takes it.
    for (Request& request : list_) {
        for (std::vector<Thing>* things : {&request.take, &request.to}) {
            for (Thing& thing : *things) {
                if (thing.who) thing.path = cast_.copyOf(*std::exchange(thing.who, std::nullopt));
                step_.expectChild(thing.path);
            }
        }
    }
}

void Requests::ask(Request request) {
    const bool beforeBubble = request.beforeBubble;
    const std::optional<Who> asker = request.asker;
    step_.nextAction = request.action;
    put({std::move(request)});
    open_ = beforeBubble;
    if (asker) cast_.bubble(*asker).request();
    cast_.gaze(bystanders_, step_.nextAction);
}

void Requests::offer(Request request) {
    step_.nextAction = request.action;
    put({std::move(request)});
    if (list_.front().take.empty()) {
        held_ = 0;
        hold(list_.front().carried, nullptr, list_.front().carrier);
    }
    showTheWay();
}

void Requests::offerAll(std::vector<Request> list) {
    put(std::move(list));
    offeredAll_ = open_ = true;
}

const Request* Requests::current() const {
    if (list_.empty()) return nullptr;
    const std::optional<std::size_t> held = carried();
    return &list_[held.value_or(0)];
}

std::optional<std::size_t> Requests::carried() const {
    if (!step_.carry.holding()) return std::nullopt;
    const std::string item = step_.carry.item();
    // Either picture of the carrier for it.
    const auto shows = [&](const Request& request) {
        return item == request.carried || item == request.carried + std::string(kByPartner);
    };
    if (held_ && *held_ < list_.size() && shows(list_[*held_])) return held_;
    const auto found = std::find_if(list_.begin(), list_.end(), shows);
    if (found == list_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - list_.begin());
}

void Requests::showTheWay() {
    open_ = true;
    if (list_.empty()) return;
    // Only the thing that a request carries has a place to go. Anything else in the hand, such as a thing on
    // its way back from where nobody wanted it, leaves the hand showing what to take.
    if (const std::optional<std::size_t> held = carried()) {
        const Request& request = list_[*held];
        if (!request.dropGesture.empty()) return hand_.show(request.dropGesture);
        const std::vector<Clip*> places = showing(request.to);
        if (places.empty()) return;
        Clip& first = *places.front();
        return first.name.starts_with("hit") ? hand_.markPlace(first) : hand_.tap(first);
    }
    // Of a list, the first request that can be answered in sight.
    for (const Request& request : list_) {
        if (!request.gesture.empty()) return hand_.show(request.gesture);
        if (const std::vector<Clip*> things = showing(request.take); !things.empty())
            return hand_.tap(*things.front());
    }
}

bool Requests::onTap() {
    if (step_.carry.holding()) {
        const std::optional<std::size_t> held = open_ ? carried() : std::nullopt;
        if (Clip* place = held ? landing(list_[*held]) : nullptr) {
            finish(*held, *place);
        } else if (holdingLoose() || (open_ && current() && current()->fliesBack)) {
            miss();
        } else {
            return false;
        }
        return true;
    }
    if (Clip* thing = under(loose_, /*takingTaps=*/true)) {
        step_.pickUp(thing->name, thing);
        if (open_) showTheWay();
        return true;
    }
    if (!open_) return false;
    const auto [index, source] = tapped();
    if (!source) return false;
    list_[index].carried.empty() ? finish(index, *source) : pick(index, *source);
    return true;
}

/// The thing of an open request that the tap is on, and its request. Where things lie close, the one on top
/// is meant.
std::pair<std::size_t, Clip*> Requests::tapped() const {
    for (const Clip* clip = step_.stage().targetAt(step_.stage().pointer()); clip; clip = clip->parent()) {
        for (std::size_t index = 0; index < list_.size(); ++index) {
            const std::vector<Clip*> things = showing(list_[index].take);
            const auto found = std::find(things.begin(), things.end(), clip);
            if (found != things.end()) return {index, *found};
        }
    }
    for (std::size_t index = 0; index < list_.size(); ++index) {
        if (Clip* source = under(list_[index].take)) return {index, source};
    }
    return {0, nullptr};
}

bool Requests::holdingLoose() const {
    const Clip* held = step_.carry.targetObject();
    return held && std::any_of(loose_.begin(), loose_.end(),
                               [&](const Thing& thing) { return step_.find(thing.path) == held; });
}

/// Where the thing in the hand lands for that request.
Clip* Requests::landing(const Request& request) const {
    for (Clip* place : showing(request.to)) {
        const bool lands =
            request.touching ? step_.carry.dragObject()->overlaps(*place) : step_.pointerOn(*place);
        if (lands) return place;
    }
    return nullptr;
}

void Requests::pick(std::size_t index, Clip& source) {
    assert(index < list_.size());
    hand_.clear();
    held_ = index;
    source_ = source.handle();
    Request& request = list_[index];
    if (request.taking == Taking::People) {
        holdPeople(request.carried, request.carrier,
                   request.take.empty() ? nullptr : step_.find(request.take.front().path), source);
    } else {
        hold(request.carried, request.taking == Taking::One ? &source : nullptr, request.carrier);
    }
    if (request.taking == Taking::FromPile) source.step(1);
    const bool together = request.taking == Taking::All || request.taking == Taking::People;
    if (request.taking == Taking::People) {
        // One who is carried stops asking; one who asks for others to be carried waits until they arrive.
        const std::vector<Thing>& people = request.take;
        if (request.asker && std::any_of(people.begin(), people.end(), [&](const Thing& person) {
                return person.path == cast_.copyOf(*request.asker);
            }))
            cast_.settle(*request.asker);
    } else if (request.clicks) {
        step_.playEffects("click");
    }
    if (together) {
        for (Clip* thing : showing(request.take)) thing->hide();
    }
    const auto picked = request.picked;
    if (request.to.empty()) {
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
        held_.reset();
    } else {
        showTheWay();
    }
    if (picked) picked();
}

/// A wrong drop: the thing flies back to where it was taken, and whoever waits minds.
void Requests::miss() {
    hand_.clear();
    const Request* request = holdingLoose() ? nullptr : current();
    ClipHandle pile = request && request->taking == Taking::FromPile ? source_ : nullptr;
    std::vector<ClipHandle> together;
    if (request && request->taking == Taking::All) {
        for (const Thing& thing : request->take) together.push_back(step_[thing.path].handle());
    }
    held_.reset();
    // It may take the request back, so it is called from a copy.
    if (const auto missed = current() ? current()->missed : nullptr) missed();
    const auto landed = [this, pile, together] {
        if (pile) pile->step(-1);
        for (const ClipHandle& thing : together) thing->reappear();
        if (!list_.empty() && open_) showTheWay();
    };
    // A picture in the hand, not the thing itself, flies back to the thing that a request took it from.
    assert(step_.carry.targetObject() || source_);
    cast_.sendBack(landed, step_.carry.targetObject() ? std::nullopt : std::optional(spotOf(*source_)));
}

void Requests::finish(std::size_t index, Clip& where) {
    assert(index < list_.size());
    Request request = std::move(list_[index]);
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
    held_.reset();
    hand_.clear();
    step_.carry.removeDragObject();
    if (request.asker && request.moreToCome) {
        cast_.calm(*request.asker);
        cast_.beginWaiting(*request.asker);
    } else if (request.asker) {
        cast_.settle(*request.asker);
    }
    if (request.rewarded) step_.updateScoreBar();
    if (request.done) request.done(where);
}

void Requests::hold(std::string_view carried, Clip* from, std::string_view carrier) {
    Clip& clip = step_[carrier];
    clip.gotoAndStop(carried);
    step_.carry.pick(clip, from);
}

void Requests::holdPeople(std::string_view carried, std::string_view carrier, const Clip* first,
                          const Clip& tapped, Clip* from) {
    std::string label(carried);
    const std::string byPartner = label + std::string(kByPartner);
    if (&tapped != first && step_[carrier].hasLabel(byPartner)) label = byPartner;
    hold(label, from, carrier);
}

/// A thing that has been laid aside, it or what holds it, no longer takes the pointer.
bool Requests::takesTaps(const Clip& clip) {
    for (const Clip* at = &clip; at; at = at->parent()) {
        if (at->input() == Input::None) return false;
    }
    return true;
}

std::vector<Clip*> Requests::showing(const std::vector<Thing>& things) const {
    std::vector<Clip*> clips;
    for (const Thing& thing : things) {
        // A thing inside another may be missing from some of its frames.
        if (Clip* clip = step_.find(thing.path); clip && clip->isShowing()) clips.push_back(clip);
    }
    return clips;
}

Clip* Requests::under(const std::vector<Thing>& things, bool takingTaps) const {
    const std::vector<Clip*> clips = showing(things);
    const auto found = std::find_if(clips.begin(), clips.end(), [&](const Clip* clip) {
        return step_.pointerOn(*clip) && (!takingTaps || takesTaps(*clip));
    });
    return found == clips.end() ? nullptr : *found;
}

}  // namespace pinewood
