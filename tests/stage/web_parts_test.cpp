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

Entries sound(const std::string& name, double seconds) {
    return {{entryKey("sound", name), pack(SoundHeader{seconds, ""})}, {entryKey("opus", name), bytes(name)}};
}

/// Two modules' packages in a folder, as the baker leaves them, and how they are to be cut.
class WebParts : public testing::Test {
protected:
    WebParts() {
        std::string name = fs::temp_directory_path() / "pinewood-XXXXXX";
        directory = mkdtemp(name.data());
        Entries first{{"clip:own/menu", bytes("menu")},   {"png:own/meadow", bytes("meadow")},
                      {"half:own/meadow", bytes("half")}, {"clip:one/bag", bytes("bag")},
                      {"clip:both/card", bytes("card")},  {"png:both/card", bytes("card picture")}};
        first.merge(sound("A/Song", 40));
        first.merge(sound("A/Hello", 2));
        writePackage(directory / "A.pack", first);
        writePackage(directory / "B.pack",
                     {{"clip:both/card", bytes("card")}, {"clip:two/tent", bytes("tent")}});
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
        return cutForWeb(directory / "parts.yaml", directory, directory / "web");
    }

    /// The keys of a part, as the game's library reads it.
    std::vector<std::string> keysOf(const std::string& part) {
        kept.push_back(readFile(directory / "web" / (part + ".pack")));
        Library library;
        library.addPackage(kept.back());
        std::vector<std::string> keys;
        for (const char* kind : {"clip", "png", "half", "sound", "opus"}) {
            for (const std::string& name : library.names(kind))
                keys.push_back(std::string(kind) + ":" + name);
        }
        return keys;
    }

    fs::path directory;
    std::vector<Blob> kept;
};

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
    EXPECT_THAT(keysOf("B"), testing::IsEmpty());

    std::ifstream in(directory / "web/parts.json");
    const json table = json::parse(in);
    EXPECT_EQ(table["A"], json::parse(R"({"first": ["both", "A"], "levels": {"1": ["one"], "9": ["one"]},
                                          "later": ["A.music"]})"));
    EXPECT_EQ(table["B"]["first"], json::parse(R"(["both", "B"])"));
    EXPECT_EQ(table["B"]["levels"], json::parse(R"({"2": ["two"]})"));
}

TEST_F(WebParts, RefusesAPartThatTwoModulesFillDifferently) {
    writePackage(directory / "B.pack", {{"clip:both/card", bytes("another card")}});
    EXPECT_THAT([this] { cut(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("both")));
}

}  // namespace
}  // namespace pinewood::baker
