/*
 * Cuts the packages of two modules into smaller ones for the web and checks what lands in which,
 * and when the table says to load it. The fixture writes the packages and a `parts.yaml` into a
 * temporary folder; a test may overwrite either before it calls `cut`, and then reads the results
 * back through a `Library`, as the game would.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include "stage/library.h"
#include "tools/baker/entries.h"
#include "tools/baker/web_parts.h"

namespace pinewood::baker {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

Blob bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

Blob clipOf(const std::vector<std::string>& children) {
    ClipDescription clip;
    // The symbol is what ties a clip to the things it is made of. It may name another clip or a
    // picture.
    for (const std::string& child : children) clip.children.push_back(Placement{.name = "", .symbol = child});
    return pack(clip);
}

// A recording is two entries under one name, a header with its length and the sound itself, and
// both must end up in the same package. The length decides where: 40 seconds counts as long, 2 as
// short.
Entries sound(const std::string& name, double seconds) {
    return {{entryKey("sound", name), pack(SoundHeader{seconds, ""})}, {entryKey("opus", name), bytes(name)}};
}

/// Two modules' packages in a folder, as the baker leaves them, and how they are to be cut.
class WebParts : public testing::Test {
protected:
    WebParts() {
        std::string name = fs::temp_directory_path() / "pinewood-XXXXXX";
        directory = mkdtemp(name.data());
        // The clip `both/card` is the same in both packages, while its picture is in A's alone. An
        // entry that one module lacks does not keep the two from sharing a part.
        Entries first{{"clip:own/menu", clipOf({})},      {"png:own/meadow", bytes("meadow")},
                      {"half:own/meadow", bytes("half")}, {"clip:one/bag", clipOf({})},
                      {"clip:both/card", clipOf({})},     {"png:both/card", bytes("card picture")}};
        first.merge(sound("A/Song", 40));
        first.merge(sound("A/Hello", 2));
        writePackage(directory / "A.pack", first);
        writePackage(directory / "B.pack", {{"clip:both/card", clipOf({})}, {"clip:two/tent", clipOf({})}});
        parts(R"(
            A:
              both: {folders: [both]}
              one: {folders: [one], levels: [1, 9]}
            B:
              both: {folders: [both]}
              two: {folders: [two], levels: [2]})");
    }
    ~WebParts() override { remove_all(directory); }

    void parts(const std::string& yaml) const { std::ofstream(directory / "parts.yaml") << yaml; }

    std::vector<std::string> cut() const {
        return cutForWeb(directory / "parts.yaml", directory, directory, directory / "web");
    }

    /// The keys of a part, as the game's library reads it.
    std::vector<std::string> keysOf(const std::string& part) {
        // The bytes are kept until the fixture ends, so they outlast the library that reads them
        // here.
        kept.push_back(readFile(directory / "web" / (part + ".pack")));
        Library library;
        library.addPackage(kept.back());
        std::vector<std::string> keys;
        // Keys of a kind that is not listed here go unseen. They come out by kind and then by
        // name, not in the order of the package.
        for (const char* kind : {"clip", "png", "half", "sound", "opus"}) {
            for (const std::string& name : library.names(kind))
                keys.push_back(std::string(kind) + ":" + name);
        }
        return keys;
    }

    fs::path directory;
    std::vector<Blob> kept;
};

// A part without levels belongs to what is loaded first, ahead of the module's own package; one
// with levels is listed under each of them, so `one` stands under both 1 and 9. Long recordings
// come under "later".
TEST_F(WebParts, CutsEachModuleByWhenItsContentIsFirstNeeded) {
    EXPECT_THAT(
        cut(), UnorderedElementsAre("A.pack", "A.music.pack", "B.pack", "both.pack", "one.pack", "two.pack"));
    // What no part names stays with the module, but for the long recordings and the half-size pictures.
    EXPECT_THAT(keysOf("A"),
                UnorderedElementsAre("clip:own/menu", "png:own/meadow", "sound:A/Hello", "opus:A/Hello"));
    EXPECT_THAT(keysOf("A.music"), UnorderedElementsAre("sound:A/Song", "opus:A/Song"));
    EXPECT_THAT(keysOf("one"), ElementsAre("clip:one/bag"));
    // A part that two modules share is one file.
    EXPECT_THAT(keysOf("both"), UnorderedElementsAre("clip:both/card", "png:both/card"));
    EXPECT_THAT(keysOf("two"), ElementsAre("clip:two/tent"));
    // Both of B's clips went into parts. Its package is written all the same, and the table still
    // lists it.
    EXPECT_THAT(keysOf("B"), testing::IsEmpty());

    std::ifstream in(directory / "web/parts.json");
    const json table = json::parse(in);
    EXPECT_EQ(table["A"], json::parse(R"({"first": ["both", "A"], "levels": {"1": ["one"], "9": ["one"]},
                                          "later": ["A.music"]})"));
    EXPECT_EQ(table["B"]["first"], json::parse(R"(["both", "B"])"));
    EXPECT_EQ(table["B"]["levels"], json::parse(R"({"2": ["two"]})"));
}

TEST_F(WebParts, MovesTheClipsThatAPartNamesWithWhatOnlyTheyAreMadeOf) {
    // Both modules have the cards, each shown with a level's picture.
    const Entries cards{{"clip:both/cards", clipOf({"both/day", "both/night", "both/tree"})},
                        {"clip:both/day", clipOf({"both/sun", "both/tree"})},
                        {"clip:both/night", clipOf({"both/moon"})},
                        {"png:both/sun", bytes("sun")},
                        {"png:both/moon", bytes("moon")},
                        {"png:both/tree", bytes("tree")}};
    writePackage(directory / "A.pack", cards);
    writePackage(directory / "B.pack", cards);
    // `both/day` lies in a folder that `both` takes, but a part that names a clip outright wins
    // over one that takes its folder.
    parts(R"(
        A:
          both: {folders: [both]}
          one: {clips: [both/day], folders: [one], levels: [1]}
        B:
          both: {folders: [both]}
          two: {clips: [both/night], folders: [two], levels: [2]})");
    cut();
    // The sun is shown by `both/day` alone and so moves with it. The cards show the day too, but
    // that does not hold back a clip that is named.
    EXPECT_THAT(keysOf("one"), UnorderedElementsAre("clip:both/day", "png:both/sun"));
    // A's parts do not name `both/night`, yet the shared part below has neither it nor the moon:
    // what one module moves out is gone from the part for both.
    EXPECT_THAT(keysOf("two"), UnorderedElementsAre("clip:both/night", "png:both/moon"));
    // The tree, which the cards show too, stays with them.
    EXPECT_THAT(keysOf("both"), UnorderedElementsAre("clip:both/cards", "png:both/tree"));
}

TEST_F(WebParts, APartTakesTheShortRecordingsThatItNames) {
    // Recordings are named without their module, so `Hello` stands for `A/Hello`. B has no parts
    // here and keeps all that it has.
    parts(R"(
        A:
          one: {folders: [one], levels: [1], recordings: [Hello, Song]}
        B: {})");
    cut();
    EXPECT_THAT(keysOf("one"), UnorderedElementsAre("clip:one/bag", "sound:A/Hello", "opus:A/Hello"));
    // A long one still comes later, whoever names it.
    EXPECT_THAT(keysOf("A.music"), UnorderedElementsAre("sound:A/Song", "opus:A/Song"));
    EXPECT_THAT(keysOf("A"), testing::Not(testing::Contains(HasSubstr("Hello"))));

    parts(R"(
        A:
          one: {folders: [one], levels: [1], recordings: [Goodbye]}
        B: {})");
    // A name with no recording behind it stops the cut, and the message gives it in full, with the
    // module.
    EXPECT_THAT([this] { cut(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("A/Goodbye")));
}

TEST_F(WebParts, RefusesAPartThatTwoModulesFillDifferently) {
    // The same key now has other contents in B than in A, and a shared part is one file that can
    // hold just one of them.
    writePackage(directory / "B.pack", {{"clip:both/card", clipOf({"both/other"})}});
    EXPECT_THAT([this] { cut(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("both")));
}

}  // namespace
}  // namespace pinewood::baker
