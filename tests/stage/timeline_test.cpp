/*
 * Plays short scenes frame by frame and checks when cues, callbacks, keys and tweens take effect.
 * A test hands its YAML to `show`, moves the stage on with `tick`, and compares `notes`, the
 * clips' own fields, the reports of missing content or what is drawn between two frames. The first
 * tick brings a playing clip from its frame 1 to 2, so a cue in frame 2 is noted "@1". A tween of
 * 0.4 seconds lasts five ticks.
 */
#include "tests/stage/small_content.h"

namespace pinewood {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Timeline = SmallContent;

constexpr const char* kTalker = R"(
    scene:
      children:
        - name: person
          states:
            normal: []
            talk: {cues: {2: pass 1 effect $label, 4: repeat 3 3, 5: [stop, call note done]}}
            bow: {cues: {2: [passes 2, goto normal on parent, call note $name]}})";

TEST_F(Timeline, ALineIsVoicedOnceAndCallsBackAfterItsPasses) {
    show(kTalker)["person"].gotoAndStop("talk");
    tick(20);
    // Straight through, frame 5 of the talk would come with the fourth tick; the repeat in frame 4
    // adds two ticks, so "done" is noted in 6. The repeated passes do not voice the label again.
    EXPECT_THAT(notes, ElementsAre("talk@1", "done@6"));
}

TEST_F(Timeline, ALineThatIsCutShortNeverCallsBackAndLeavesNoCount) {
    Clip& person = show(kTalker)["person"];
    person.gotoAndStop("talk");
    tick(4);
    person.gotoAndStop("normal");
    person.gotoAndStop("talk");
    tick(2);
    // The clip is already in this state, so the talk goes on. A restart here would note a third
    // "talk", and "done" two frames later.
    person.gotoAndStop("talk");
    tick(20);
    // The second talk is voiced in frame 5 and ends five frames later, just as the first would
    // have. A count left over from the talk cut short would bring "done" forward.
    EXPECT_THAT(notes, ElementsAre("talk@1", "talk@5", "done@10"));
}

TEST_F(Timeline, ACueStillReachesTheOwnerAfterOneThatRemovedItsClip) {
    Clip& person = show(kTalker)["person"];
    person.gotoAndStop("bow");
    tick(10);
    // `passes 2` holds the cue back until frame 2 comes round again: ticks 1, 2 and 3 show frames
    // 2, 1 and 2. The `goto` then takes the bowing clip away, yet the note after it still goes out
    // with the owner's name.
    EXPECT_THAT(notes, ElementsAre("person@3"));
    EXPECT_TRUE(person.isAt("normal"));
}

TEST_F(Timeline, FrameListenersRunBeforeCuesAndWhatTheyStartWaitsAFrame) {
    Clip& scene = show(
        "scene: {children: [{name: a, cues: {2: call note a}}, {name: b, cues: {1: stop, 3: [stop, call note "
        "b]}}]}");
    scene.listenToFrames([&] {
        notes.emplace_back("listener");
        // Sent to frame 2 during tick 1, `b` reaches the cue in its frame 3 with tick 2. Were it
        // moved on in the same tick, the note would read "b@1".
        scene["b"].gotoAndPlay(2);
        scene.unlistenAll();
    });
    tick(2);
    EXPECT_THAT(notes, ElementsAre("listener", "a@1", "b@2"));
}

TEST_F(Timeline, ASameNamedChildKeepsItsStateAndLabelsReachForward) {
    Clip& scene = show(R"(
        scene:
          labels: {shut: 1, open: 3}
          children: [{name: a, use: square, in: 1}, {name: a, use: square, in: open, at: [9, 0]}]
          frames: 4
          cues: {1: stop})");
    scene["a"].hide();
    // 99 is past the end and is held to the last frame, 4. The jump does not pass through frame 2,
    // which has no `a`, so the hidden child is carried over and takes the new placement's
    // position.
    scene.gotoAndStop(99);
    EXPECT_EQ(scene.currentFrame(), 4);
    EXPECT_EQ(scene.currentLabel(), "open");
    EXPECT_FALSE(scene["a"].visible);
    EXPECT_EQ(scene["a"].x, 9);

    // Back from frame 4 to 2, where neither placement holds, the child is dropped. Frame 3 then
    // makes a new one, which knows nothing of the earlier `hide`.
    scene.step(-2);
    EXPECT_EQ(scene.find("a"), nullptr);
    scene.step(1);
    EXPECT_TRUE(scene["a"].visible);
}

TEST_F(Timeline, MissingContentIsReportedAndHarmless) {
    Clip& scene = show("scene: {labels: {open: 1}, cues: {2: call nobody, 3: goto 3}}");
    // One report covers the whole chain: "ghost" is named, while what is asked of the missing clip
    // adds nothing.
    scene["ghost"]["deeper"].gotoAndStop("anywhere");
    // Labels are matched by case, so "Open" is not `open`. A `find` that comes back empty is not
    // reported, unlike the brackets.
    scene.gotoAndPlay("Open");
    EXPECT_EQ(scene.find("optional"), nullptr);
    tick(2);
    EXPECT_THAT(stage.takeMissing(),
                ElementsAre(HasSubstr("ghost"), HasSubstr("Open"), HasSubstr("nobody"), HasSubstr("no end")));
}

TEST_F(Timeline, AChildExpectedByPathIsFaultedOnlyIfNoFrameHasIt) {
    Clip& scene = show(R"(
        scene:
          children:
            - name: box
              states:
                shut: []
                open: [{name: lid, use: square}, {name: toy, children: [{name: wheel, use: disc}]}])");
    scene.gotoAndStop(1);
    // The box is shut here and has neither lid nor toy, but its other state does, which is enough
    // for a path to be expected.
    for (const char* path : {"box", "box.lid", "box.toy"}) scene.expectChild(path);
    EXPECT_THAT(stage.takeMissing(), IsEmpty());
    for (const char* path : {"boxes", "box.lids"}) scene.expectChild(path);
    scene["box"].gotoAndStop("open");
    scene.expectChild("box.toy.wheel");
    scene.expectChild("box.toy.wheels");
    EXPECT_THAT(stage.takeMissing(), ElementsAre(HasSubstr("boxes"), HasSubstr("lids"), HasSubstr("wheels")));
}

TEST_F(Timeline, ASceneMayRemoveItselfFromInsideItsOwnCallback) {
    Clip& scene = show(
        "scene: {children: [{name: a, cues: {2: [call leave, call note a]}}, {cues: {2: call note b}}]}");
    const ClipHandle kept = scene["a"].handle();
    scene.on("leave", [&] {
        scene.removeChildren();
        scene.removeFromParent();
        // The scene has no children left by now, and asking a removed scene for one is not
        // reported as missing.
        scene["a"].gotoAndPlay(2);
    });
    tick(3);
    // The handle is still good for a call after the scene has gone, and playing the clip's cue
    // frame off the stage calls nothing.
    kept->gotoAndPlay(2);
    EXPECT_THAT(notes, IsEmpty());
    EXPECT_THAT(stage.takeMissing(), IsEmpty());
}

TEST_F(Timeline, KeysAndTweensAreDrawnBetweenFramesWithoutChangingTheStory) {
    Clip& scene = show(R"(
        scene: {children: [{name: a, use: square, keys: {1: {}, 5: {at: [40, 0], ease: linear}}}, {name: b, use: square}]})");
    stage.tweens.start(scene["b"], {.x = 100, .seconds = 0.4, .ease = Ease::Linear});
    tick(1);
    const DrawList list = stage.draw(0.5F);
    // The key covers 40 units in four frames, so `a` is at 10 after one tick and at 15 half a
    // frame on. The tween makes 20 units a frame: 20, then 30.
    EXPECT_FLOAT_EQ(list.at(0).transform.tx, 15);
    EXPECT_FLOAT_EQ(list.at(1).transform.tx, 30);
    // Drawing between frames leaves the clips' own positions as the tick set them.
    EXPECT_FLOAT_EQ(scene["a"].x, 10);
    EXPECT_FLOAT_EQ(scene["b"].x, 20);
}

TEST_F(Timeline, WhatKeepsToTheFramesIsDrawnAsAtTheFrameButItsTweensGlide) {
    Clip& scene = show(R"(
        scene:
          children:
            - name: calm
              pace: frames
              children:
                - {name: a, use: square, keys: {1: {}, 5: {at: [40, 0], ease: linear}}, life: {bob: 8, period: 4}}
                - {name: t, use: square}
            - {name: b, use: square, keys: {1: {}, 5: {at: [40, 0], ease: linear}}})");
    stage.tweens.start(scene["calm.t"], {.x = 100, .seconds = 0.4, .ease = Ease::Linear});
    tick(1);
    const DrawList atFrame = stage.draw(0);
    const DrawList between = stage.draw(0.5F);
    ASSERT_EQ(between.size(), 3U);
    // The pace set on `calm` holds for its child `a`, whose keys and bobbing stay as they were at
    // the frame. The tween of `t` beside it is still drawn at 30, halfway from 20 to 40.
    EXPECT_EQ(between[0].transform, atFrame[0].transform);
    EXPECT_FLOAT_EQ(between[1].transform.tx, 30);
    EXPECT_FLOAT_EQ(between[2].transform.tx, 15);
}

TEST_F(Timeline, ABentTweenCurvesTowardsItsBendAndEndsAtItsGoal) {
    Clip& thing = show("scene: {children: [{name: a, use: square}]}")["a"];
    stage.tweens.start(thing,
                       {.x = 100, .y = 0, .via = Point{50, 100}, .seconds = 0.4, .ease = Ease::Linear});
    tick(2);
    // `via` pulls the path without lying on it. Two ticks of five give t = 0.4: x = 2·0.4·0.6·50 +
    // 0.16·100 = 40, and y = 2·0.4·0.6·100 = 48.
    EXPECT_FLOAT_EQ(thing.x, 40);
    EXPECT_FLOAT_EQ(thing.y, 48);
    tick(3);
    EXPECT_FLOAT_EQ(thing.x, 100);
    EXPECT_FLOAT_EQ(thing.y, 0);
}

TEST_F(Timeline, AFrameInWhichNothingGlidesIsStillUntilTheNextOrUntilTheStageIsTouched) {
    Clip& scene = show(R"(
        scene:
          children:
            - {name: still, use: square}
            - {name: slow, use: square, keys: {1: {}, 41: {at: [20, 0], ease: linear}}}
            - {name: sliding, use: square, keys: {1: {}, 5: {at: [40, 0], ease: linear}}}
            - {name: bobbing, use: square, life: {bob: 8, period: 4}}
            - {name: calm, use: square, life: {bob: 8, period: 4}, pace: frames})");
    const std::pair<const char*, bool> parts[]{
        {"still", true}, {"slow", true}, {"sliding", false}, {"bobbing", false}, {"calm", true}};
    for (const auto& [shown, still] : parts) {
        // One part is shown at a time, since a single gliding part would keep the whole frame from
        // being still.
        for (const auto& [part, ignored] : parts) scene[part].visible = part == shown;
        tick(1);
        EXPECT_FALSE(stage.isStillUntilNextFrame()) << shown << ", before it is drawn";
        const DrawList first = stage.draw(0.25F);
        EXPECT_EQ(stage.isStillUntilNextFrame(), still) << shown;
        if (!still) continue;
        EXPECT_EQ(stage.draw(0.75F), first) << shown;
        stage.pointerMove({5, 5});
        EXPECT_FALSE(stage.isStillUntilNextFrame()) << shown << ", after the pointer moved";
    }
}

TEST_F(Timeline, APauseHoldsOnlyTheTweensThatHeedIt) {
    Clip& scene =
        show("scene: {children: [{name: a, use: square}, {name: b, use: square}, {name: c, use: square}]}");
    for (const std::string name : {"a", "b", "c"}) {
        const auto done = [this, name] { notes.push_back(name + "@" + std::to_string(stage.frame())); };
        // Only `a` heeds the pause. `b` runs its five ticks through it and ends in frame 5; `a`
        // begins to move after frame 10 and ends in 15. `c` leaves the stage first, so its `done`
        // is not called.
        stage.tweens.start(scene[name], {.y = 50, .seconds = 0.4, .ignoresPause = name != "a", .done = done});
    }
    stage.tweens.pauseAll();
    scene["c"].removeFromParent();
    tick(10);
    stage.tweens.resumeAll();
    tick(10);
    EXPECT_THAT(notes, ElementsAre("b@5", "a@15"));
}

}  // namespace
}  // namespace pinewood
