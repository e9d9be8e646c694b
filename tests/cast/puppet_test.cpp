/*
 * Checks the puppets that draw the characters, using the real cast beside a small scene that a
 * test writes as YAML. Most tests show that scene, send a character to a pose by its label and
 * tick the stage, then look at the draw list, at what a tap would hit or at what was reported
 * missing. One test only bakes and reads the error messages.
 */
#include "stage/puppet.h"

#include "platform/sequences.h"
#include "tests/stage/small_content.h"
#include "tools/baker/value.h"

namespace pinewood {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// Small content beside the real cast.
class Cast : public SmallContent {
protected:
    // The copy lets a test's own files lie beside the cast without touching CAST_FOLDER.
    Cast() {
        std::filesystem::copy(CAST_FOLDER, directory / "cast");
        write("packages.yaml", "Test: [cast, t]");
    }

    /// A character at (400, 400) with these poses.
    Clip& character(const std::string& person, const std::string& poses) {
        return show("scene: {children: [{name: who, at: [400, 400], puppet: " + person + ", poses: {" +
                    poses + "}}]}")["who"];
    }

    bool draws(const std::string& part) {
        // Draw commands point at the library's own pictures, so comparing addresses tells whether
        // this part was drawn.
        const Picture* picture = &library.drawing("cast/" + part)->picture;
        return seq::count(stage.draw(0), picture, &DrawCommand::picture) != 0;
    }

    // The names come from the tables themselves, so a motion or face added there is tested without
    // a change here.
    static std::vector<std::string> namesIn(const std::string& table) {
        const baker::Value all = baker::Value::load(std::filesystem::path(CAST_FOLDER) / table, "cast");
        std::vector<std::string> names;
        for (const auto& entry : all.map()) names.push_back(entry.key);
        return names;
    }
};

TEST_F(Cast, TheBakerNamesTheLineOfWhatNoPuppetCanDo) {
    const std::pair<std::string, std::string> cases[]{
        {"motion: moonwalk", "moonwalk"},
        {"face: smug", "smug"},
        {"stance: hover", "hover"},
        {"wear: armour", "armour"},
        {"hold: {use: square, hand: third}", "third"},
        {"motion: {rihgt: [1, 2]}", "rihgt"},
        {"motion: {frames: 4, lean: {1: 0, 9: 5}}", "frame 1 to 4"},
    };
    for (const auto& [keys, blame] : cases) {
        EXPECT_THAT(bake("who:\n  puppet: jas\n  poses:\n    odd: {" + keys + "}"),
                    ElementsAre(AllOf(HasSubstr("clips.yaml:4"), HasSubstr(blame))));
    }
}

TEST_F(Cast, EveryMotionStanceAndFaceDrawsAWholeFigureThatCanBeTapped) {
    std::string poses;
    for (const std::string& name : namesIn("all.motions.yaml")) poses += name + ": " + name + ", ";
    // The prefix keeps a face from sharing a label with a motion of the same name.
    for (const std::string& name : namesIn("all.faces.yaml"))
        poses += "face_" + name + ": {face: " + name + "}, ";
    for (const std::string name : {"sit", "chair", "kneel", "lie"})
        poses += name + ": {stance: " + name + "}, ";
    Clip& who = character("mirel", poses);

    for (const Label& pose : who.description().labels) {
        SCOPED_TRACE(pose.name);
        who.gotoAndStop(pose.name);
        for (int frame = 0; frame < 30; ++frame, stage.tick()) {
            ASSERT_THAT(stage.draw(0.5F).size(), AllOf(testing::Ge(23U), testing::Le(30U)));
            ASSERT_EQ(targetAt(who.bounds().centre()), "who");
        }
    }
    EXPECT_THAT(stage.takeMissing(), testing::IsEmpty());
}

TEST_F(Cast, WhereverTheyLookThePupilsStayInTheirWhitesAndTheEyesOnTheFace) {
    const std::string people[]{"mirel", "jas", "liam", "jack", "teacher"};
    std::string poses;
    std::vector<std::string> looks;
    for (const char* x : {"-1.4", "-1", "-0.6", "0", "0.6", "1", "1.4"}) {
        for (const char* y : {"-1.4", "-1", "-0.6", "0", "0.6", "1", "1.4"}) {
            looks.push_back(std::string("[") + x + ", " + y + "]");
            // Seven values each way make 49 looks, labelled l1 to l49. The label is numbered after
            // the push, so looks[0] belongs to l1.
            poses += "l" + std::to_string(looks.size()) + ": {motion: still, look: " + looks.back() + "}, ";
        }
    }
    std::string children;
    for (const std::string& person : people)
        children +=
            "{name: " + person + ", at: [400, 400], puppet: " + person + ", poses: {" + poses + "}}, ";
    Clip& scene = show("scene: {children: [" + children + "]}");

    const auto within = [](const Rect& inner, const Rect& outer) {
        constexpr float kSlack = 0.25F;
        return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
               inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
    };
    const Picture* whites = &library.drawing("cast/eye_whites")->picture;
    for (const std::string& person : people) {
        // All five stand at the same spot and share one drawing of the eye whites, so the counts
        // below hold only while one of them is visible.
        for (const std::string& other : people) scene[other].visible = other == person;
        const Picture* pupil = &library.drawing("cast/" + person + "_pupil")->picture;
        const Picture* head = &library.drawing("cast/" + person + "_head")->picture;
        for (std::size_t i = 0; i < looks.size(); ++i) {
            SCOPED_TRACE(person + " looks " + looks[i]);
            scene[person].gotoAndStop("l" + std::to_string(i + 1));
            tick(4);
            DrawList list = stage.draw(0);
            // The whites are not drawn during a blink. Up to 9 more ticks let it pass; if they are
            // still gone then, the count of eyes below fails.
            for (int frame = 0; seq::count(list, whites, &DrawCommand::picture) == 0 && frame < 9; ++frame) {
                tick(1);  // past a blink
                list = stage.draw(0);
            }
            const auto find = [&](const Picture* picture) {
                std::vector<const DrawCommand*> found;
                // The pointers lead into list, which must not be drawn anew while they are in use.
                for (const DrawCommand& command : list)
                    if (command.picture == picture) found.push_back(&command);
                return found;
            };
            const std::vector<const DrawCommand*> eyes = find(whites);
            const std::vector<const DrawCommand*> pupils = find(pupil);
            const std::vector<const DrawCommand*> faces = find(head);
            ASSERT_EQ(eyes.size(), 1U);
            ASSERT_EQ(pupils.size(), 2U);
            ASSERT_EQ(faces.size(), 1U);
            // Each as the drawing that it lies on sees it.
            const auto seenBy = [](const DrawCommand* outer, const DrawCommand* inner) {
                // Takes the inner picture's box to the stage and from there into the outer
                // picture's own coordinates, so that the result compares directly with outer's box
                // however the figure is placed or turned.
                return (outer->transform.inverse() * inner->transform)(inner->picture->box);
            };
            EXPECT_TRUE(within(seenBy(faces[0], eyes[0]), head->box));
            const Rect left = seenBy(eyes[0], pupils[0]);
            const Rect right = seenBy(eyes[0], pupils[1]);
            EXPECT_TRUE(within(left, whites->box) && within(right, whites->box));
            // The whites' own x = 0 lies between the eyes. The left pupil has to come first, so
            // this also relies on the order of drawing.
            EXPECT_TRUE(left.right() < 0 && right.x > 0) << "one pupil in each eye";
        }
    }
}

TEST_F(Cast, AHeldThingGlidesWithTheHandIntoTheNextPoseAndKeepsTimeWithOver) {
    // Here over: 12 spreads the 4 frames of swing across 12 ticks. Its second point, (50, -110),
    // is reached halfway, at tick 6, and at tick 12 the motion is back at its first, (70, -140).
    // At tick 0 the thing is still at low's (40, -90), as the hand glides from there and does not
    // jump.
    Clip& who = character("teacher", R"(
        low: {motion: {exact: true, right: [40, -90]}, hold: {name: thing, use: square}},
        swing: {motion: {exact: true, frames: 4, right: [[70, -140], [50, -110]]}, over: 12, hold: {name: thing, use: square}})");
    const auto expectThingAt = [&](Point at) {
        const Point found = who["thing"].bounds().centre() - who.position();
        EXPECT_NEAR(found.x, at.x, 2);
        EXPECT_NEAR(found.y, at.y, 2);
    };
    tick(5);
    expectThingAt({40, -90});
    who.gotoAndStop("swing");
    expectThingAt({40, -90});
    tick(6);
    expectThingAt({50, -110});
    tick(6);
    expectThingAt({70, -140});
}

TEST_F(Cast, ClothesLastThroughPosesUnlessAPoseWearsItsOwn) {
    Clip& who = character("mirel", "normal: idle, hi: wave, night: {wear: pyjamas}");
    dress(who, "body", "robe");
    dress(who, "head", "cap");
    who.gotoAndStop("hi");
    EXPECT_TRUE(draws("mirel_body_robe") && draws("mirel_hat_cap"));
    dress(who, "body", "icard");
    EXPECT_TRUE(draws("mirel_body_icard")) << "dressed in the middle of a pose";
    who.gotoAndStop("night");
    EXPECT_TRUE(draws("mirel_body_pyjamas"));
    who.gotoAndStop("normal");
    dress(who, "body", "camping");
    // Here camping shows as the plain body and is not reported: the list of missing things below
    // holds the tail alone.
    EXPECT_TRUE(draws("mirel_body"));

    dress(who, "tail", "robe");
    EXPECT_THAT(stage.takeMissing(), ElementsAre(HasSubstr("tail")));
}

TEST_F(Cast, TheMouthMovesOnlyWhileItsOwnersLineSounds) {
    character("jas", "normal: idle");
    const Recording liams{.seconds = 1, .speaker = "liam"};
    const Recording hers{.seconds = 1, .speaker = "jas"};
    stage.speech.begin(&liams, liams, false, stage.seconds());
    EXPECT_FALSE(draws("mouth_talk"));
    stage.speech.begin(&hers, hers, false, stage.seconds());
    // At tick 12 the line of one second still sounds; tick 13 is past its end.
    tick(12);
    EXPECT_TRUE(draws("mouth_talk"));
    tick(1);
    EXPECT_FALSE(draws("mouth_talk"));
}

}  // namespace
}  // namespace pinewood
