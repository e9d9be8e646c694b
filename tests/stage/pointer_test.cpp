/*
 * Checks which clip a point on the stage belongs to, how presses, clicks and drags reach the
 * clips, and which drawing commands are left out because something covers them. Scenes are written
 * as short descriptions and baked by the fixture, and the pointer is then moved by calls on the
 * stage. Handlers write what they hear into a shared list of notes, whose order is part of what is
 * checked. Some tests change the scene step by step, so their cases depend on the ones before.
 */
#include <functional>

#include "tests/stage/small_content.h"

namespace pinewood {
namespace {

using testing::ElementsAre;
using Pointing = SmallContent;

TEST_F(Pointing, TheTargetIsTheDeepestNamedClipThatTakesInput) {
    Clip& scene = show(R"(
        scene:
          children:
            - {name: under, use: disc, at: [100, 100], scale: 2}
            - {name: box, at: [100, 100], children: [disc, {children: [{name: knob, use: square}]}]})");
    // Each row gives the box's input setting, then the target on the knob and the target beside it
    // on the box's own disc. With Whole the box answers for its children; with Children its own
    // disc lets the point through to the clip below; with None both do.
    const std::tuple<Input, const char*, const char*> cases[]{{Input::All, "knob", "box"},
                                                              {Input::Whole, "box", "box"},
                                                              {Input::Children, "knob", "under"},
                                                              {Input::None, "under", "under"}};
    for (const auto& [input, onKnob, besideKnob] : cases) {
        scene["box"].setInput(input);
        EXPECT_EQ(targetAt({100, 100}), onKnob);
        EXPECT_EQ(targetAt({140, 100}), besideKnob);
        // The point is 46 across and 46 down from the centre, about 65 away. That is outside the
        // box's disc of radius 50, though inside its bounding square, and within the disc below,
        // which is twice as large.
        EXPECT_EQ(targetAt({146, 146}), "under") << "the corner of a disc's box is not the disc";
    }
}

TEST_F(Pointing, HitAreasMasksMirrorsAndHiddenClips) {
    Clip& scene = show(R"(
        scene:
          children:
            - {name: small, use: square, at: [100, 100], scale: 0.5, hit: box}
            - {name: undrawn, at: [300, 100], flip: true, hit: [0, 0, 50, 50]}
            - {at: [500, 100], mask: lens, children: [{name: seen, use: disc}, {name: lens, use: square}]}
            - {name: away, use: square, at: [700, 100], hidden: true})");
    // The hit area of the undrawn clip runs from 0 to 50 and is mirrored at 300, so it covers 250
    // to 300: 260 is inside and 310 outside. The mask cuts the disc at 500 down to the square, so
    // 510 is seen and 540 is not, though the disc itself reaches that far.
    const std::pair<Point, const char*> cases[]{
        {{130, 130}, "small"}, {{134, 100}, "nothing"}, {{260, 110}, "undrawn"}, {{310, 110}, "nothing"},
        {{510, 100}, "seen"},  {{540, 100}, "nothing"}, {{700, 100}, "nothing"}};
    for (const auto& [at, name] : cases) EXPECT_EQ(targetAt(at), name) << at.x;
    // A hidden clip is never the target, but its box can still be asked for.
    EXPECT_TRUE(scene["away"].boxContains({700, 100}));
}

TEST_F(Pointing, AClickIsAPressAndAReleaseOnTheSameTarget) {
    Clip& scene = show(
        "scene: {children: [{name: a, use: square, at: [100, 100]}, {name: b, use: square, at: [200, "
        "100]}]}");
    // Listening on the scene is enough, since events on its children reach it with the child as
    // their target.
    scene.listen(Pointer::Click,
                 [&](const PointerEvent& event) { notes.push_back("click " + event.target.name); });
    scene.listen(Pointer::Out,
                 [&](const PointerEvent& event) { notes.push_back("out " + event.target.name); });
    stage.pointerDown({100, 100});
    // Released over another clip, the press on the first ends in an Out and no click. The second
    // release has no press before it and does nothing.
    stage.pointerUp({200, 100});
    stage.pointerUp({200, 100});
    stage.pointerDown({200, 100});
    // The release may be a little off the press, as long as it is on the same clip.
    stage.pointerUp({205, 105});
    EXPECT_THAT(notes, ElementsAre("out a", "click b"));
}

TEST_F(Pointing, ADraggedClipFollowsAtOnceAndASnapshotDoesNot) {
    Clip& scene = show("scene: {children: [{at: [100, 0], scale: 2, children: [{name: a, use: square}]}]}");
    stage.pointerMove({200, 200});
    // The clip's origin jumps to the pointer at once, so the snapshot taken next shows it at 200,
    // 200.
    stage.startDrag(scene["a"]);
    const ClipHandle still = scene.snapshot();
    still->alpha = 0.5F;  // The scene shows through.
    stage.root().addChild(still);
    stage.pointerMove({300, 300});
    const DrawList list = stage.draw(0);
    // No frame has passed since the move. In its parent, shifted by 100 and doubled, the clip must
    // stand at (300 - 100) / 2 = 100 and 300 / 2 = 150 to appear at 300, 300.
    EXPECT_EQ(list.front().transform(Point{}), (Point{300, 300}));
    EXPECT_EQ(list.back().transform(Point{}), (Point{200, 200}));
    EXPECT_EQ(targetAt({300, 300}), "") << "the snapshot lets a tap through";
}

using Covering = SmallContent;

TEST_F(Covering, WhatAStillPictureOfTheWholeStageHidesIsNotListed) {
    Clip& scene = show("scene: {children: [{name: a, use: square, at: [100, 100]}]}");
    const ClipHandle older = scene.snapshot();
    const ClipHandle screen = std::make_shared<Clip>(stage);
    const ClipHandle still = scene.snapshot();
    screen->addChild(still);
    screen->addChild(stage.make("t/square"));
    stage.root().addChild(older);
    stage.root().addChild(screen);
    // How many commands each list holds, of the square under everything, the white and square of each still
    // picture, and the square over them; and whether the square under them is seen.
    const auto fade = [&] { screen->alpha = 0.5F; };
    // The cases run in order and removals last. All would be 1 + 2 + 2 + 1 = 6 commands. At first
    // the upper picture hides what is below it: 2 + 1 = 3. Faded or narrowed, the screen no longer
    // covers, but the older picture still hides the square: 2 + 2 + 1 = 5. With the older one
    // gone, fading shows the square: 1 + 2 + 1 = 4. Without either picture the two squares remain.
    const std::tuple<std::function<void()>, std::size_t, bool> cases[]{
        {[] {}, 3, false},
        {fade, 5, false},
        {[&] { screen->scaleX = 0.5F; }, 5, false},
        {[&] { still->hide(); }, 3, false},
        {[&] { older->removeFromParent(); }, 3, false},
        {fade, 4, true},
        {[&] { still->removeFromParent(); }, 2, true},
    };
    for (const auto& [change, listed, seen] : cases) {
        change();
        const DrawList list = stage.draw(0);
        EXPECT_EQ(list.size(), listed);
        // Moving the square at the bottom changes the next list only if the square is listed,
        // which shows whether it was left out.
        scene["a"].x += 50;
        EXPECT_EQ(stage.draw(0) != list, seen) << listed;
        // Undoes fading, narrowing and hiding, which would otherwise spoil the next case.
        screen->alpha = screen->scaleX = 1;
        still->visible = true;
    }
}

TEST_F(Pointing, AClipRemovedInsideAPointerHandlerNeverCallsBack) {
    // Bakes the description; the clip it shows is taken away again, because each case makes a
    // scene of its own.
    show(
        "scene: {children: [{name: box, at: [100, 100], children: [{name: knob, children: [square], cues: "
        "{3: call note knob}}]}]}")
        .removeFromParent();
    // Whom the knob's own handler removes, and what is heard afterwards: only clips still on the stage hear
    // the rest of the press, and the removed knob's cue never calls.
    const std::pair<const char*, std::vector<std::string>> cases[]{
        {"nobody", {"knob down", "box down", "scene down", "knob click", "box click", "scene click", "knob"}},
        {"knob", {"knob down", "box down", "scene down"}},
        {"box", {"knob down", "scene down"}},
        {"scene", {"knob down"}}};
    for (const auto& [removed, heard] : cases) {
        SCOPED_TRACE(removed);
        notes.clear();
        const ClipHandle scene = stage.make("t/scene");
        scene->on("note", [this](const std::string& word) { notes.push_back(word); });
        stage.root().addChild(scene);
        const std::map<std::string, Clip*> clips{
            {"knob", &(*scene)["box.knob"]}, {"box", &(*scene)["box"]}, {"scene", scene.get()}};
        for (const auto& [name, clip] : clips) {
            // The name is captured by copy, since the loop's variable is gone when the handler
            // runs; the list and the map outlive the presses.
            clip->listen(Pointer::Down, [&, name](const PointerEvent&) {
                notes.push_back(name + " down");
                // Runs after the note is written, so "knob down" is heard in each case. "nobody"
                // is not in the map, so nothing is removed then.
                if (name == "knob" && clips.contains(removed)) clips.at(removed)->removeFromParent();
            });
            clip->listen(Pointer::Click,
                         [&, name](const PointerEvent&) { notes.push_back(name + " click"); });
        }
        stage.pointerDown({100, 100});
        stage.pointerUp({100, 100});
        // Enough frames to pass the knob's cue on frame 3, which speaks only if the knob is still
        // on the stage.
        tick(4);
        EXPECT_THAT(notes, testing::ElementsAreArray(heard));
        EXPECT_THAT(stage.takeMissing(), testing::IsEmpty());
        scene->removeFromParent();
    }
}

}  // namespace
}  // namespace pinewood
