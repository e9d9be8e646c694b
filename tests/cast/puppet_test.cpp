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
        const Picture* picture = &library.drawing("cast/" + part)->picture;
        return seq::count(stage.draw(0), picture, &DrawCommand::picture) != 0;
    }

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
    for (const std::string& name : namesIn("all.faces.yaml"))
        poses += "face_" + name + ": {face: " + name + "}, ";
    for (const std::string name : {"sit", "chair", "kneel", "lie"})
        poses += name + ": {stance: " + name + "}, ";
    Clip& who = character("mirel", poses);

    for (const Label& pose : who.description().labels) {
        SCOPED_TRACE(pose.name);
        who.gotoAndStop(pose.name);
        for (int frame = 0; frame < 30; ++frame, stage.tick()) {
            ASSERT_THAT(stage.draw(0.5F).size(), AllOf(testing::Ge(21U), testing::Le(27U)));
            ASSERT_EQ(targetAt(who.bounds().centre()), "who");
        }
    }
    EXPECT_THAT(stage.takeMissing(), testing::IsEmpty());
}

TEST_F(Cast, AHeldThingGlidesWithTheHandIntoTheNextPoseAndKeepsTimeWithOver) {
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
    tick(12);
    EXPECT_TRUE(draws("mouth_talk"));
    tick(1);
    EXPECT_FALSE(draws("mouth_talk"));
}

}  // namespace
}  // namespace pinewood
