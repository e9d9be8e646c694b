/*
 * Bakes small descriptions and drawings into a package and checks the messages for faults, the
 * clips that result and the refusal of damaged packages. The fixture writes the sources into a
 * scratch folder, and baking returns a list of faults that is empty on success. Showing a scene
 * bakes it and hands back the clip, so the tests can measure what the baker made of it.
 */
#include "stage/package_format.h"
#include "tests/stage/small_content.h"

namespace pinewood {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using Baker = SmallContent;

TEST_F(Baker, RejectsABadDescriptionWithItsFileAndLine) {
    // Each pair holds the body of a scene and a part of the message it must lead to.
    const std::pair<const char*, const char*> cases[]{
        {"children: [cube]", "no drawing or clip 'cube'"},
        {"children: [{use: square, att: [1, 2]}]", "'att' means nothing"},
        {"children: [{use: square, at: [1]}]", "at least 2"},
        {"children: [{use: square, keys: {4: {}, 2: {}}}]", "order"},
        {"cues: {3: stopp}", "'stopp' is none of"},
        {"cues: {3: goto nowhere}", "no frame 'nowhere'"},
        {"cues: {3: call}", "unfinished"},
        {"{frames: 2, cues: {3: stop}}", "frame 3"},
        {"mask: lens", "no child drawing"},
        {"like: scene", "like itself"},
        {"like: pattern", "'thing' must be given"},
        {"{like: pattern, with: {thing: square, other: 1}}", "no parameter 'other'"},
        {"{frames: 2, frames: 3}", "twice"},
        {"children: [square", ""},
    };
    for (const auto& [clip, fault] : cases) {
        const std::string yaml =
            std::string("pattern: {params: {thing: null}, children: [$thing]}\nscene:\n  ") + clip;
        EXPECT_THAT(bake(yaml), ElementsAre(AllOf(HasSubstr("t/clips.yaml:3:"), HasSubstr(fault)))) << clip;
        // A fault must leave no package behind, not even a partial one.
        EXPECT_FALSE(exists(directory / "Test.pack"));
    }
}

TEST_F(Baker, BakesADrawingAroundItsOwnOriginAndAgainWhenItChanges) {
    ASSERT_THAT(bake(""), testing::IsEmpty());
    write("t/shapes.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg">
        <g id="square" transform="translate(500 50)"><rect x="10" y="-30" width="60" height="20"/></g></svg>)svg");
    // The drawing's translation does not count. The rectangle at 10, -30 of 60 by 20 grows by 1 on
    // each side to 9, -31 and 62 by 22.
    EXPECT_EQ(show("scene: {children: [square]}").bounds(), (Rect{9, -31, 62, 22}));
}

TEST_F(Baker, KnowsTheFaceInADrawingWhereverItStands) {
    write("t/shapes.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg">
        <g id="fish" data-face="-30 -10 20 20" transform="translate(50 50)"><ellipse rx="30" ry="10"/></g>
        <g id="reed" transform="translate(150 50)"><rect x="-2" y="-40" width="4" height="40"/></g></svg>)svg");
    Clip& scene = show(R"(
        scene:
          children:
            - {name: left, use: fish, at: [100, 100]}
            - {name: right, use: fish, at: [300, 100], flip: true, scale: 2}
            - {name: gone, use: fish, hidden: true}
            - reed)");
    // The face lies at -30..-10 across and -10..10 down from the fish's origin. At 100, 100 that
    // gives 70, 90. Mirrored it lies at 10..30, doubled at 20..60, so from 300 it starts at 320
    // and is 40 wide. The hidden fish and the reed, which has no face, add nothing.
    EXPECT_THAT(scene.heads(), ElementsAre(Rect{70, 90, 20, 20}, Rect{320, 80, 40, 40}));
    write("t/shapes.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg">
        <g id="fish" data-face="-30 -10 twenty 20"><ellipse rx="30" ry="10"/></g></svg>)svg");
    EXPECT_THAT(bake("scene: {}"), ElementsAre(AllOf(HasSubstr("shapes.svg:2"), HasSubstr("bad data-face"))));
}

TEST_F(Baker, FillsInAPatternAndMergesWhatIsAddedToIt) {
    // Parameters are filled in inside keys as well as values, so the cue lands on frame 2. $attic
    // starts with $at but must be read as a whole, giving "x" and not "2tic". The added state
    // joins the pattern's own, and jumping to it calls the cue.
    Clip& scene = show(R"(
        door: {params: {leaf: null, at: 2, attic: x}, states: {shut: {name: leaf, use: $leaf}}, cues: {$at: call note $attic}}
        scene: {like: door, with: {leaf: disc}, states: {open: []}})");
    EXPECT_EQ(scene["leaf"].bounds().w, 102);
    scene.gotoAndStop("open");
    EXPECT_THAT(notes, ElementsAre("x@0"));
}

TEST_F(Baker, ADamagedPackageIsRefused) {
    ASSERT_THAT(bake("scene: {children: [square]}"), testing::IsEmpty());
    const baker::Blob whole = baker::readFile(directory / "Test.pack");
    for (const std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{40}, whole.size() - 1}) {
        EXPECT_THROW(library.addPackage(Bytes(whole).first(size)), std::runtime_error) << size;
    }
    // Entries are unpacked only when used, so a change anywhere must be found at once.
    for (std::size_t at = kPackageHeaderSize; at < whole.size(); at += whole.size() / 7) {
        baker::Blob changed = whole;
        changed[at] ^= 1;
        EXPECT_THROW(library.addPackage(changed), std::runtime_error) << at;
    }
    // A refused package must add nothing, not even the entries that are intact; the whole one is
    // still accepted afterwards.
    EXPECT_THAT(library.names("drawing"), testing::IsEmpty());
    library.addPackage(whole);
    EXPECT_THAT(library.names("drawing"), testing::Not(testing::IsEmpty()));
}

}  // namespace
}  // namespace pinewood
