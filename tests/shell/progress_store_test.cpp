/*
 * Checks how the player's progress is turned into a JSON record and back, and what is done when
 * the record or the disk is bad. An in-memory store plays the disk: it can be told to fail, and it
 * remembers what was written and what was set aside. Most tests put a text there, load and save
 * it, and compare the outcome with a record spelt out key by key. The rules they hold the code to
 * are that a bad value costs just its own key, that an unusable record is set aside before it is
 * replaced, and that a record which could not be read is not overwritten.
 */
#include "shell/progress_store.h"

#include <gmock/gmock.h>

#include <cstring>

#include "tests/support/test_game.h"

namespace pinewood {
namespace {

using nlohmann::json;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// One text in memory, on a disk that can be made to fail.
struct FlakyStore : Store {
    // Empty means that no record exists, which differs from a record with no characters in it.
    std::optional<std::string> text;
    // Successful writes in order, so that a test can look at the very first one and not just at
    // the latest.
    std::vector<std::string> written;
    std::vector<std::string> keptAside;
    bool failsToRead = false;
    bool failsToWrite = false;
    bool failsToSetAside = false;

    // Throws what a failing file operation would. It is called before anything changes, so a
    // failed operation leaves the text and both lists as they were.
    static void failIf(bool fails) {
        if (fails) throw std::system_error(std::make_error_code(std::errc::io_error));
    }
    std::optional<std::string> read(std::string_view) override {
        failIf(failsToRead);
        return text;
    }
    void write(std::string_view, std::string_view newText) override {
        failIf(failsToWrite);
        text = written.emplace_back(newText);
    }
    std::string setAside(std::string_view) override {
        failIf(failsToSetAside);
        // Takes the text away as well as keeping it, so the disk holds no record afterwards.
        // Setting aside when there is no text throws.
        keptAside.push_back(std::exchange(text, std::nullopt).value());
        // The tests look for this word in the message to see that it says where the old record
        // went.
        return "elsewhere";
    }
};

/// The record of a first run, spelt out: saved games depend on these keys.
json firstRecord() {
    json record = json::parse(R"({
        "levelArray": [0, 0, 0, 0, 0, 0, 0, 0, 0], "starArray": [0, 0, 0, 0, 0, 0, 0, 0, 0],
        "levelAvailable": null, "cLevel": 0, "LabelBag1": "", "LabelBag2": "", "tentColorPattern": "tent_Pattern0",
        "handArr": ["level1", "level2", "level3", "level4", "level5", "level6", "level7", "level8"],
        "IsPart1": true, "coins": 0, "stars": 0, "L6HintCnt": 3, "popupScreen": true, "isClickArrow": true,
        "levelExplored": false, "PopupCnt": 0, "IsPopup": false})");
    // These awards have two keys, one for the award and one with "Redeem" added; those in the loop
    // after this have just the first.
    for (const std::string paid : {"L1A1", "L1A2", "L2A1", "L2A2", "L2A3", "L3A1", "L3A2", "L4A1", "L5A1",
                                   "L6A1", "L6A2", "L7A1", "L7A2", "L8A1"})
        record[paid] = record[paid + "Redeem"] = false;
    for (const char* last : {"L2A4", "L4A2", "L5A2", "L6A3", "L7A3", "L8A2"}) record[last] = false;
    for (int level = 1; level <= kLevelCount; ++level)
        record["isLevel" + std::to_string(level) + "Played"] = false;
    return record;
}

/// A record in which no key has its start value.
json playedRecord() {
    json record = firstRecord();
    // Flips the booleans here; the update below replaces the twelve values that are not boolean. A
    // new key in the first record that is not boolean must be added there too, or it would keep
    // its start value.
    for (json& value : record) {
        if (value.is_boolean()) value = !value.get<bool>();
    }
    record.update(json::parse(R"({
        "levelArray": [0, 11, 12, 13, 14, 15, 16, 17, 18], "starArray": [0, 2, 4, 2, 2, 2, 3, 3, 1],
        "levelAvailable": "all", "cLevel": 10, "LabelBag1": "jas", "LabelBag2": "baby",
        "tentColorPattern": "tent_Pattern4", "handArr": ["level7"], "coins": 730, "stars": 19, "L6HintCnt": 1,
        "PopupCnt": 2})"));
    return record;
}

struct Saving : testing::Test {
    FlakyStore disk;
    HeadlessDevice device;
    // Declared after the disk and the device, which it goes on using, so that they are built
    // before it and destroyed after it.
    ProgressStore store{disk, device};

    /// What is on disk after a start that found `text` there.
    json afterStartWith(std::string text) {
        disk.text = std::move(text);
        // Loads and saves without a change between, so any difference in the text comes from the
        // store's own reading and writing.
        store.save(store.load());
        return json::parse(disk.text.value());
    }
};

TEST_F(Saving, TheVeryFirstRecordWrittenAlreadyPromisesTheBonusAndTheTour) {
    HeadlessPlatform headless({}, executableDirectory());
    const Game game({headless.screen, headless.sound, disk, headless.modules, device, nullptr}, 1);
    // An assertion and not an expectation, because front() on an empty list is undefined.
    ASSERT_FALSE(disk.written.empty());
    const json first = json::parse(disk.written.front());
    // 17 keys spelt out, 14 awards with two keys each, 6 awards with one and 8 levels: 17 + 28 + 6
    // + 8 = 59.
    EXPECT_EQ(first.size(), 59U);
    EXPECT_EQ(first, firstRecord());
}

TEST_F(Saving, EveryKeyOutlastsARestart) {
    for (const json& record : {firstRecord(), playedRecord()}) {
        EXPECT_EQ(afterStartWith(record.dump()), record);
        EXPECT_THAT(disk.keptAside, testing::IsEmpty());
    }
    EXPECT_THAT(device.reports, testing::IsEmpty());
}

TEST_F(Saving, AnUnfitKeyTakesItsStartValueAndCostsNoOther) {
    // Deeper than anything reads by recursion.
    constexpr std::size_t kDeep = 100'000;
    const std::string deep = std::string(kDeep, '[') + std::string(kDeep, ']');
    // Each pair holds a key and the raw JSON text to put in place of its value. Together with the
    // two good records they mark the limits: cLevel may be 10 but not 12, L6HintCnt 3 but not 4,
    // an entry of starArray 4 but not 99, and levelArray may not have two entries.
    const std::pair<std::string, std::string> cases[] = {
        {"coins", "-1"},
        {"coins", "\"730\""},
        {"coins", "1e30"},
        {"coins", "1e400"},
        {"levelArray", "[0, 0, 0, 0, 0, 0, 0, 0, -1e400]"},
        {"levelArray", deep},
        {"levelArray", "[0, 0, 0, 0, 0, 0, 0, 0, [0]]"},
        {"starArray", "[0, 0, 0, 0, 0, 0, 0, 0, {\"1\": \"]\"}]"},
        {"levelAvailable", "{\"all\": true}"},
        {"stars", "1.5"},
        {"cLevel", "12"},
        {"L6HintCnt", "4"},
        {"L2A3", "1"},
        {"IsPart1", "null"},
        {"LabelBag1", "\"jack\""},
        {"tentColorPattern", "\"tent_Pattern9\""},
        {"levelArray", "[1, 2]"},
        {"starArray", "[0, 0, 0, 0, 0, 0, 0, 0, 99]"},
    };
    for (const auto& [key, unfit] : cases) {
        json record = playedRecord();
        // Copied before the value is spoilt, so the other keys are expected to keep their played
        // values and just this one to fall back.
        json expected = record;
        expected[key] = firstRecord()[key];
        // Some of the values are more than this library reads.
        record[key] = "unfit";
        std::string text = record.dump();
        // Swaps the placeholder, quotes included, for the raw text: "coins":"unfit" becomes
        // "coins":1e400, which could not be built as a JSON value first.
        text.replace(text.find("\"unfit\""), std::strlen("\"unfit\""), unfit);
        // The deeply nested value has 200,000 characters, too many for a failure message.
        const std::string shown = unfit.substr(0, 40);
        disk.keptAside.clear();
        EXPECT_EQ(afterStartWith(text), expected) << key << " = " << shown;
        // What was there is not lost.
        EXPECT_THAT(disk.keptAside, ElementsAre(text)) << key << " = " << shown;
        // A missing key also takes its start value, but nothing is lost by that, so no copy is set
        // aside.
        record.erase(key);
        disk.keptAside.clear();
        EXPECT_EQ(afterStartWith(record.dump()), expected) << key << " missing";
        EXPECT_THAT(disk.keptAside, testing::IsEmpty()) << key << " missing";
    }
}

TEST_F(Saving, AStoreThatMakesNoSenseIsKeptAsideWithOneMessage) {
    for (const char* nonsense : {"", "{\"coins\": 7", "[1, 2]", "{\"coins\": [[[7]}", "{\"coins\": 7} 8",
                                 "{\"coins\": tru}", "{\"coins\" 7}", "{\"coins\": [7,]}"}) {
        // The same store and device serve all rounds, so the lists are emptied to count the
        // messages and copies of this round alone.
        device.reports.clear();
        disk.keptAside.clear();
        EXPECT_EQ(afterStartWith(nonsense), firstRecord());
        // A second save must neither set the new record aside nor report again; the exact lists
        // below would show it.
        store.save({});
        EXPECT_THAT(disk.keptAside, ElementsAre(nonsense));
        EXPECT_THAT(device.reports, ElementsAre(HasSubstr("elsewhere")));
    }
}

TEST_F(Saving, AStoreThatCannotBeReadIsLeftAsItIsAndNothingIsSaved) {
    disk.failsToRead = true;
    // The load fails, so the save that follows must not write: the text on disk is still the
    // played one.
    EXPECT_EQ(afterStartWith(playedRecord().dump()), playedRecord());
    disk.failsToRead = false;
    // The disk works again, yet the store still refuses, because it never learnt what it would
    // overwrite.
    store.save({});
    EXPECT_THAT(disk.written, testing::IsEmpty());
    EXPECT_THAT(disk.keptAside, testing::IsEmpty());
    EXPECT_THAT(device.reports, ElementsAre(AllOf(HasSubstr("cannot be read"), HasSubstr("left as it is"))));
    EXPECT_THAT(store.notice(), HasSubstr("Nothing is saved"));
}

TEST_F(Saving, AFailedSaveIsReportedAndTheNextOneTriesAgain) {
    Progress progress = store.load();
    progress.coinsCnt = 200;
    disk.failsToWrite = true;
    store.save(progress);
    EXPECT_THAT(device.reports, ElementsAre(HasSubstr("could not be saved")));
    EXPECT_THAT(store.notice(), HasSubstr("cannot be saved"));
    disk.failsToWrite = false;
    // The same progress is saved again without a new load; success clears the notice.
    store.save(progress);
    EXPECT_EQ(store.notice(), "");
    EXPECT_EQ(store.load().coinsCnt, 200);
}

TEST(LevelsToSuggest, AreTheUnplayedOnesAndThenOneHalfOfAll) {
    Progress progress;
    // The index is the level's number: marking 2 and 5 takes level2 and level5 off the list.
    progress.levels[2].isPlayed = progress.levels[5].isPlayed = true;
    EXPECT_THAT(levelsToSuggest(progress),
                ElementsAre("level1", "level3", "level4", "level6", "level7", "level8"));
    for (LevelFlags& level : progress.levels) level.isPlayed = true;
    // With nothing left unplayed, isPart1 picks the half: levels 1 to 5 while it is true, as at
    // the start, and 6 to 8 otherwise.
    EXPECT_THAT(levelsToSuggest(progress), ElementsAre("level1", "level2", "level3", "level4", "level5"));
    progress.isPart1 = false;
    EXPECT_THAT(levelsToSuggest(progress), ElementsAre("level6", "level7", "level8"));
}

}  // namespace
}  // namespace pinewood
