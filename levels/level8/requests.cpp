// Level 8's requests, as rows: one tap picks a child or thing up, and the next puts it down.

#include <cassert>

#include "levels/level8/step11_camping.h"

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

/// The requests of the level. The hand shows each in a drawing of its own, named after it. Children carried
/// somewhere go together and stay in the hand until put down, and then stand there; a thing brought lies
/// about, and flies back from anywhere else.
std::vector<Request> Step11_Camping::rows() {
    using enum Who;
    using enum Taking;
    using enum Spot;
    using Self = Step11_Camping;
    // Those carried, the people the row takes, stand at that spot, and at rest unless they are at the
    // telescope. The request answered is the last one asked.
    const auto arrive = [this](Spot spot, void (Self::*then)()) {
        return [this, spot, then](Clip&) {
            const Request* row = rowNamed(rows_, nextAction);
            assert(row);
            if (row) {
                for (const Thing& person : row->take) place(*person.who, spot);
            }
            if (spot != Telescope) cast.poseAll("normal");
            (this->*then)();
        };
    };
    // After a tap the story goes on by itself.
    const auto tapped = [this](void (Self::*then)()) {
        return [this, then](Clip&) {
            busy = true;
            (this->*then)();
        };
    };
    // clang-format off
    return {
        {.action = "h_baby3", .take = {Mirel, Jas, Liam, Jack}, .carried = "h_baby3", .carrier = "Dbaby",
         .to = {"hitKids"}, .taking = People, .gesture = "h_baby3", .dropGesture = "drop_kids",
         .done = arrive(Fire, &Self::groupAtFire)},
        {.action = "h_baby4", .take = {Mirel, Jas, Liam, Jack}, .carried = "h_baby4", .carrier = "Dbaby",
         .to = {"hitKids1"}, .taking = People, .gesture = "h_baby4", .dropGesture = "drop_kids1",
         .done = arrive(Chair, &Self::groupOnChairs)},
        {.action = "h_baby1", .take = {Mirel}, .carried = "h_baby1", .carrier = "Dbaby",
         .to = {"hitTelescope"}, .taking = People, .gesture = "h_baby1", .dropGesture = "drop_telescope",
         .gaze = "look_telescope", .done = arrive(Telescope, &Self::childAtTelescope)},
        {.action = "j_jas1", .asker = Jas, .take = {Jas}, .carried = "j_jas1", .carrier = "Djas",
         .to = {"hitTelescope"}, .taking = People, .gesture = "j_jas1", .dropGesture = "drop_telescope",
         .gaze = "look_telescope", .done = arrive(Telescope, &Self::childAtTelescope)},
        {.action = "l_liam1", .asker = Liam, .take = {Liam}, .carried = "l_liam1", .carrier = "Dliam",
         .to = {"hitTelescope"}, .taking = People, .gesture = "l_liam1", .dropGesture = "drop_telescope",
         .gaze = "look_telescope", .done = arrive(Telescope, &Self::childAtTelescope)},
        {.action = "jc_jack1", .asker = Jack, .take = {Jack}, .carried = "jc_jack1", .carrier = "Djack",
         .to = {"hitTelescope"}, .taking = People, .gesture = "jc_jack1", .dropGesture = "drop_telescope",
         .gaze = "look_telescope", .done = arrive(Telescope, &Self::childAtTelescope)},
        {.action = "h_baby2", .take = {Mirel, Liam}, .carried = "h_baby2", .carrier = "Dbaby",
         .to = {"hitBaby2"}, .taking = People, .gesture = "h_baby2", .dropGesture = "drop_baby2",
         .gaze = "ask_chair", .done = arrive(Chair, &Self::randomHint)},
        {.action = "j_jas2", .asker = Jas, .take = {Jas}, .carried = "j_jas2", .carrier = "Djas",
         .to = {"hitJas2"}, .taking = People, .gesture = "j_jas2", .dropGesture = "drop_jas2",
         .gaze = "ask_chair", .done = arrive(Chair, &Self::randomHint)},
        {.action = "jc_jack2", .asker = Jack, .take = {Jack}, .carried = "jc_jack2", .carrier = "Djack",
         .to = {"hitJack2"}, .taking = People, .gesture = "jc_jack2", .dropGesture = "drop_jack2",
         .gaze = "ask_chair", .done = arrive(Chair, &Self::randomHint)},
        {.action = "l_Dguitar", .asker = Liam, .carried = "guitar", .to = {"liam5"}, .touching = true,
         .gesture = "l_Dguitar", .dropGesture = "drop_guitar", .gaze = "ask_guitar",
         .done = [this](Clip&) { liamHasGuitar(); }},
        {.action = "jc_Ddrum", .asker = Jack, .carried = "drum", .to = {"jack4"}, .gesture = "jc_Ddrum",
         .dropGesture = "drop_drum", .gaze = "ask_drum", .done = [this](Clip&) { jackHasDrum(); }},
        {.action = "t_Dtelescope1", .asker = Teacher, .carried = "telescope1", .to = {"hitTelescope1"},
         .gesture = "t_Dtelescope1", .dropGesture = "drop_telescope1",
         .done = [this](Clip&) { telescopeSetUp(); }},
        {.action = "h_liam1", .take = {Liam}, .gesture = "h_liam1", .done = tapped(&Self::startMusic)},
        {.action = "h_Dtelescope", .take = {"telescope"}, .gesture = "h_Dtelescope", .gaze = "ask_telescope",
         .done = tapped(&Self::lookInTelescope)},
        {.action = "j_Dtelescope", .asker = Jas, .take = {"telescope"}, .gesture = "j_Dtelescope",
         .gaze = "ask_telescope", .done = tapped(&Self::lookInTelescope)},
        {.action = "l_Dtelescope", .asker = Liam, .take = {"telescope"}, .gesture = "l_Dtelescope",
         .gaze = "ask_telescope", .done = tapped(&Self::lookInTelescope)},
        {.action = "jc_Dtelescope", .asker = Jack, .take = {"telescope"}, .gesture = "jc_Dtelescope",
         .gaze = "ask_telescope", .done = tapped(&Self::lookInTelescope)},
        {.action = "l_Dtelescope1", .asker = Liam, .take = {"telescope"}, .gesture = "l_Dtelescope1",
         .gaze = "ask_telescope", .done = tapped(&Self::lookInTelescope)},
    };
    // clang-format on
}

void Step11_Camping::offerRequests() {
    requests.setLoose({"guitar", "drum", "telescope1"});
    requests.watchedBy(kBystanders);
}

void Step11_Camping::ask(std::string_view request) {
    const Request* row = rowNamed(rows_, request);
    assert(row);
    if (row) requests.ask(*row);
}

}  // namespace pinewood
