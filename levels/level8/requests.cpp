// Level 8's requests, as rows: one tap picks a child or thing up, and the next puts it down.

#include "levels/level8/step11_camping.h"
#include "platform/sequences.h"

namespace pinewood {
namespace {

constexpr std::pair<std::string_view, Who> kAskers[]{
    {"j_", Who::Jas}, {"l_", Who::Liam}, {"jc_", Who::Jack}, {"t_", Who::Teacher}};

/// While Mirel asks for the group, the others look at her, and while the teacher asks for the telescope, the
/// children look at her; while a child on a chair asks to go to the telescope, the others on the chairs look
/// at that one, and when Liam has seen nothing and Mirel asks for her turn, the teacher turns to him. Liam at
/// the telescope looks at Mirel beside him when she asks to go back, and those on the chairs look at Jas or
/// Jack at the telescope while they ask to come back. An asker's own look is the gaze of its row.
constexpr Gaze kBystanders[]{
    {"h_baby3", {Who::Liam}, "look_right"},
    {"h_baby3", {Who::Jas, Who::Jack}, "look_left"},
    {"t_Dtelescope1", {Who::Mirel, Who::Jas, Who::Liam, Who::Jack}, "look_left"},
    {"h_baby1", {Who::Jas, Who::Jack}, "look_left"},
    {"h_baby1", {Who::Teacher}, "look_liam4"},
    {"j_jas1", {Who::Mirel, Who::Liam}, "look_right"},
    {"j_jas1", {Who::Jack}, "look_left"},
    {"l_liam1", {Who::Mirel, Who::Jas, Who::Jack}, "look_left"},
    {"jc_jack1", {Who::Mirel, Who::Jas, Who::Liam}, "look_right"},
    {"h_baby2", {Who::Liam}, "look_left"},
    {"j_jas2", {Who::Mirel, Who::Liam, Who::Jack, Who::Teacher}, "look_telescope"},
    {"jc_jack2", {Who::Mirel, Who::Jas, Who::Liam, Who::Teacher}, "look_telescope"},
};

}  // namespace

Who askerOf(std::string_view request) {
    for (const auto& [prefix, who] : kAskers) {
        if (request.starts_with(prefix)) return who;
    }
    return Who::Mirel;
}

/// A request of the level. The hand shows each in a drawing of its own, named after it.
struct Step11_Camping::Row {
    std::string_view request;
    std::vector<Who> carried{};      ///< Children, who go together and stay in the hand until put down.
    std::string_view carrier{};      ///< Also the thing that is brought: it lies about, and flies back.
    std::string_view dropGesture{};  ///< While carried.
    std::string_view place{};        ///< None: a tap on `tapped` is all.
    std::optional<Spot> to{};        ///< Where carried children then stand.
    bool touchIsEnough = false;      ///< The thing need only touch the place; otherwise the pointer must.
    std::string_view tapped{};       ///< For a request that is a tap.
    std::optional<Who> tappedWho{};  ///< For a request that is a tap on somebody.
    void (Step11_Camping::*then)() = nullptr;
    std::string_view gaze{};  ///< The asker's pose while it waits, looking at what it asks for.
};

const Step11_Camping::Row* Step11_Camping::rowOf(std::string_view request) {
    using enum Who;
    using enum Spot;
    using Self = Step11_Camping;
    // Short names, so that every row fits on a line.
    constexpr std::string_view toScope = "drop_telescope";
    constexpr std::string_view scope = "hitTelescope";
    constexpr auto atScope = &Self::childAtTelescope;
    constexpr auto look = &Self::lookInTelescope;
    constexpr auto hint = &Self::randomHint;
    constexpr auto toLiam = &Self::liamHasGuitar;
    constexpr auto setUp = &Self::telescopeSetUp;
    constexpr std::string_view askChair = "ask_chair";
    constexpr std::string_view eyeOnScope = "look_telescope";
    static const Row kRows[]{
        {"h_baby3", kChildren, "Dbaby", "drop_kids", "hitKids", Fire, false, {}, {}, &Self::groupAtFire},
        {"h_baby4", kChildren, "Dbaby", "drop_kids1", "hitKids1", Chair, false, {}, {}, &Self::groupOnChairs},
        {"h_baby1", {Mirel}, "Dbaby", toScope, scope, Telescope, false, {}, {}, atScope, eyeOnScope},
        {"j_jas1", {Jas}, "Djas", toScope, scope, Telescope, false, {}, {}, atScope, eyeOnScope},
        {"l_liam1", {Liam}, "Dliam", toScope, scope, Telescope, false, {}, {}, atScope, eyeOnScope},
        {"jc_jack1", {Jack}, "Djack", toScope, scope, Telescope, false, {}, {}, atScope, eyeOnScope},
        {"h_baby2", {Mirel, Liam}, "Dbaby", "drop_baby2", "hitBaby2", Chair, false, {}, {}, hint, askChair},
        {"j_jas2", {Jas}, "Djas", "drop_jas2", "hitJas2", Chair, false, {}, {}, hint, askChair},
        {"jc_jack2", {Jack}, "Djack", "drop_jack2", "hitJack2", Chair, false, {}, {}, hint, askChair},
        {"l_Dguitar", {}, "guitar", "drop_guitar", "liam5", {}, true, {}, {}, toLiam, "ask_guitar"},
        {"jc_Ddrum", {}, "drum", "drop_drum", "jack4", {}, false, {}, {}, &Self::jackHasDrum, "ask_drum"},
        {"t_Dtelescope1", {}, "telescope1", "drop_telescope1", "hitTelescope1", {}, false, {}, {}, setUp},
        {"h_liam1", {}, {}, {}, {}, {}, false, {}, Liam, &Self::startMusic},
        {"h_Dtelescope", {}, {}, {}, {}, {}, false, "telescope", {}, look, "ask_telescope"},
        {"j_Dtelescope", {}, {}, {}, {}, {}, false, "telescope", {}, look, "ask_telescope"},
        {"l_Dtelescope", {}, {}, {}, {}, {}, false, "telescope", {}, look, "ask_telescope"},
        {"jc_Dtelescope", {}, {}, {}, {}, {}, false, "telescope", {}, look, "ask_telescope"},
        {"l_Dtelescope1", {}, {}, {}, {}, {}, false, "telescope", {}, look, "ask_telescope"},
    };
    const auto row = seq::find(kRows, request, &Row::request);
    return row == std::end(kRows) ? nullptr : &*row;
}

void Step11_Camping::offerRequests() {
    requests_.setLoose({"guitar", "drum", "telescope1"});
}

/// The row of the request, as the one engine plays it.
Request Step11_Camping::requestOf(std::string_view action) {
    Request request{.action = std::string(action), .asker = askerOf(action), .gesture = std::string(action)};
    const Row* row = rowOf(action);
    if (!row) return request;
    request.dropGesture = row->dropGesture;
    request.gaze = row->gaze;
    if (!row->place.empty()) request.to = {std::string(row->place)};
    request.touching = row->touchIsEnough;
    if (!row->tapped.empty()) request.take = {std::string(row->tapped)};
    if (row->tappedWho) request.take = {cast_.copyOf(*row->tappedWho)};
    if (!row->carried.empty()) {
        request.carrier = row->carrier;
        request.carried = action;
        request.taking = Taking::People;
        for (const Who who : row->carried) request.take.push_back(cast_.copyOf(who));
    } else if (!row->carrier.empty()) {
        request.carried = row->carrier;
    }
    request.done = [this, row](Clip&) {
        if (row->to) {
            for (const Who who : row->carried) place(who, *row->to);
            if (row->to != Spot::Telescope) cast_.poseAll("normal");
        }
        if (row->tapped.empty() && !row->tappedWho) return (this->*row->then)();
        busy = true;
        (this->*row->then)();
    };
    return request;
}

void Step11_Camping::ask(std::string_view request) {
    requests_.ask(requestOf(request));
    cast_.gaze(kBystanders, request);
}

}  // namespace pinewood
