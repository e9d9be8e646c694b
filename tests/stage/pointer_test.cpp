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
    const std::tuple<Input, const char*, const char*> cases[]{{Input::All, "knob", "box"},
                                                              {Input::Whole, "box", "box"},
                                                              {Input::Children, "knob", "under"},
                                                              {Input::None, "under", "under"}};
    for (const auto& [input, onKnob, besideKnob] : cases) {
        scene["box"].setInput(input);
        EXPECT_EQ(targetAt({100, 100}), onKnob);
        EXPECT_EQ(targetAt({140, 100}), besideKnob);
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
    const std::pair<Point, const char*> cases[]{
        {{130, 130}, "small"}, {{134, 100}, "nothing"}, {{260, 110}, "undrawn"}, {{310, 110}, "nothing"},
        {{510, 100}, "seen"},  {{540, 100}, "nothing"}, {{700, 100}, "nothing"}};
    for (const auto& [at, name] : cases) EXPECT_EQ(targetAt(at), name) << at.x;
    EXPECT_TRUE(scene["away"].boxContains({700, 100}));
}

TEST_F(Pointing, AClickIsAPressAndAReleaseOnTheSameTarget) {
    Clip& scene = show(
        "scene: {children: [{name: a, use: square, at: [100, 100]}, {name: b, use: square, at: [200, "
        "100]}]}");
    scene.listen(Pointer::Click,
                 [&](const PointerEvent& event) { notes.push_back("click " + event.target.name); });
    scene.listen(Pointer::Out,
                 [&](const PointerEvent& event) { notes.push_back("out " + event.target.name); });
    stage.pointerDown({100, 100});
    stage.pointerUp({200, 100});
    stage.pointerUp({200, 100});
    stage.pointerDown({200, 100});
    stage.pointerUp({205, 105});
    EXPECT_THAT(notes, ElementsAre("out a", "click b"));
}

TEST_F(Pointing, ADraggedClipFollowsAtOnceAndASnapshotDoesNot) {
    Clip& scene = show("scene: {children: [{at: [100, 0], scale: 2, children: [{name: a, use: square}]}]}");
    stage.pointerMove({200, 200});
    stage.startDrag(scene["a"]);
    stage.root().addChild(scene.snapshot());
    stage.pointerMove({300, 300});
    const DrawList list = stage.draw(0);
    EXPECT_EQ(list.front().transform(Point{}), (Point{300, 300}));
    EXPECT_EQ(list.back().transform(Point{}), (Point{200, 200}));
    EXPECT_EQ(targetAt({300, 300}), "") << "the snapshot lets a tap through";
}

}  // namespace
}  // namespace pinewood
