/*
 * Feeds a Player random input and pauses. play() repeats act(), which draws one of eight weighted
 * whims; those that give input go through send(), directly or by way of tap() and drag(). send()
 * counts the events and, unless wanders is set, keeps presses off the buttons in kWaysOut. The
 * choices come from random_, so changing the order or number of draws changes what a seed plays.
 */
#include "tools/player/monkey.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

using Kind = InputEvent::Kind;

constexpr std::array kWaysOut{"BtnSelection", "BtnHome", "btnPlayLevels"};

// Lists a parent before its children. A hidden clip or Input::None shuts out the whole branch,
// while Input::Whole keeps the clip but not what is inside it.
void collectNamed(Clip& clip, std::vector<Clip*>& named) {
    if (!clip.visible || clip.input() == Input::None) return;
    if (!clip.name.empty()) named.push_back(&clip);
    if (clip.input() == Input::Whole) return;
    for (const ClipHandle& child : clip.children()) collectNamed(*child, named);
}

}  // namespace

void Monkey::play(int events) {
    // A whim is never cut short, so the goal can be passed: a drag sends up to 14 events.
    for (const int goal = sent_ + events; sent_ < goal;) act();
}

void Monkey::act() {
    struct Whim {
        int weight;
        void (*indulge)(Monkey&);
    };
    static constexpr std::array<Whim, 8> kWhims{{
        {110, [](Monkey& m) { m.tap(m.onSomething()); }},
        {24, [](Monkey& m) { m.tap(m.anywhere()); }},
        {14, [](Monkey& m) { m.drag(); }},
        {8, [](Monkey& m) { m.send(Kind::Move, m.anywhere()); }},
        {34, [](Monkey& m) { m.player_.tick(m.random_.between(1, 14)); }},
        {3, [](Monkey& m) { m.player_.tick(m.random_.between(40, 260)); }},
        {1,
         [](Monkey& m) {
             if (m.wanders) m.send(Kind::Back);
         }},
        {1,
         [](Monkey& m) {
             m.send(Kind::Deactivate);
             m.player_.tick(m.random_.between(0, 40));
             m.send(Kind::Activate);
         }},
    }};
    int total = 0;
    for (const Whim& whim : kWhims) total += whim.weight;
    int lot = random_.between(1, total);
    // The weights add up to 195. A lot of 140 falls to 30, then 6, then -8, which picks the drag.
    // The lambda changes lot, so the search must go from front to back.
    seq::findIf(kWhims, [&](const Whim& whim) { return (lot -= whim.weight) <= 0; })->indulge(*this);
    player_.tick(random_.between(0, 1));
}

void Monkey::send(Kind kind, Point at) {
    // Counted even if the event is dropped below.
    ++sent_;
    const Clip* const target =
        kind == Kind::Down || kind == Kind::Up ? player_.stage().targetAt(at) : nullptr;
    // A Down on a way out is dropped. An Up is still sent, but elsewhere, so that a press begun on
    // another clip gets its release without ending on this button.
    if (target && !wanders && seq::find(kWaysOut, target->name) != kWaysOut.end()) {
        if (kind == Kind::Down) return;
        at = {};
    }
    player_.send(kind, at);
}

Point Monkey::anywhere() {
    const auto within = [this](float size) { return std::floor(static_cast<float>(random_.unit()) * size); };
    return {within(kStageWidth), within(kStageHeight)};
}

Point Monkey::onSomething() {
    std::vector<Clip*> named;
    collectNamed(player_.stage().root(), named);
    if (named.empty()) return anywhere();
    const Point middle = named[random_.index(named.size())]->bounds().centre();
    // A clip partly off the stage can have its middle outside it, where no finger could go.
    return kStageRect.contains(middle) ? Point{std::floor(middle.x), std::floor(middle.y)} : anywhere();
}

void Monkey::tap(Point at) {
    send(Kind::Down, at);
    send(Kind::Up, at);
}

void Monkey::drag() {
    const Point from = onSomething();
    const Point to = random_.between(0, 1) == 0 ? onSomething() : anywhere();
    const int moves = random_.between(2, 12);
    send(Kind::Down, from);
    // Starts at 1 so that the last move lands on the end point: with 4 moves the stops are at 1/4,
    // 1/2, 3/4 and 1.
    for (int move = 1; move <= moves; ++move) {
        send(Kind::Move, from + (to - from) * (static_cast<float>(move) / static_cast<float>(moves)));
        if (random_.between(0, 3) == 0) player_.tick();
    }
    send(Kind::Up, to);
}

}  // namespace pinewood
