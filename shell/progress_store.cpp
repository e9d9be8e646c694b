#include "shell/progress_store.h"

#include <nlohmann/json.hpp>

#include "platform/sequences.h"

namespace pinewood {
namespace {

using nlohmann::json;

constexpr std::string_view kStoreName = "20176";
/// Far more than anyone earns, and far from overflowing.
constexpr int kMostCounted = 1'000'000'000;
constexpr int kLastCloseUp = 11;
constexpr int kMostHints = 3;
constexpr int kLastTentPattern = 5;
constexpr int kLastLevelOfPart1 = 5;

/// How many of a level's acts have a payment flag.
int paidActs(int level) {
    const bool inAnyOrder = level == 1 || level == 3;
    return inAnyOrder ? actCount(level) : actCount(level) - 1;
}

auto between(int least, int most) {
    return [=](const json& value) {
        return value.is_number() && value.get<double>() >= least && value.get<double>() <= most &&
               value.get<double>() == std::floor(value.get<double>());
    };
}

bool isFlag(const json& value) {
    return value.is_boolean();
}

bool isText(const json& value) {
    return value.is_string();
}

bool isSleeper(const json& value) {
    return seq::anyOf(std::array{"", "baby", "jas"}, [&](const char* label) { return value == label; });
}

auto isNumbered(const std::string& prefix, int first, int last) {
    return [=](const json& value) {
        for (int number = first; number <= last; ++number) {
            if (value == prefix + std::to_string(number)) return true;
        }
        return false;
    };
}

template <typename Fits>
auto listOf(Fits fits, std::size_t size = 0) {
    return [=](const json& list) {
        return list.is_array() && (size == 0 || list.size() == size) &&
               std::all_of(list.begin(), list.end(), fits);
    };
}

/// The store's format: calls `visit` with each key, its field, and the test that a stored value must pass.
template <typename Record, typename Visit>
void eachKey(Record& record, Visit visit) {
    visit("levelArray", record.levelInfo, listOf(between(-kMostCounted, kMostCounted), kLevelCount + 1));
    visit("starArray", record.starInfo, listOf(between(0, kMostActs), kLevelCount + 1));
    visit("levelAvailable", record.levelAvail, isText);
    visit("cLevel", record.currentLevel, between(0, kLastCloseUp));
    visit("LabelBag1", record.bag1Label, isSleeper);
    visit("LabelBag2", record.bag2Label, isSleeper);
    visit("tentColorPattern", record.tentPattern, isNumbered("tent_Pattern", 0, kLastTentPattern));
    visit("handArr", *record.handArray, listOf(isNumbered("level", 1, kLevelCount)));
    visit("IsPart1", record.isPart1, isFlag);
    visit("coins", record.coinsCnt, between(0, kMostCounted));
    visit("stars", record.starsCnt, between(0, kMostCounted));
    visit("L6HintCnt", record.level6HintCnt, between(0, kMostHints));
    visit("popupScreen", record.showPopupScreen, isFlag);
    visit("isClickArrow", record.showClickArrow, isFlag);
    visit("levelExplored", record.isExplored, isFlag);
    visit("PopupCnt", record.popupCount, between(0, kMostCounted));
    visit("IsPopup", record.isPopup, isFlag);
    for (int level = 1; level <= kLevelCount; ++level) {
        auto& flags = record.levels[level];
        visit("isLevel" + std::to_string(level) + "Played", flags.isPlayed, isFlag);
        for (int act = 1; act <= actCount(level); ++act) {
            const std::string key = "L" + std::to_string(level) + "A" + std::to_string(act);
            visit(key, flags.act[act], isFlag);
            if (act <= paidActs(level)) visit(key + "Redeem", flags.redeem[act], isFlag);
        }
    }
}

// The two kinds of field that JSON does not know by itself.

template <typename Field>
json stored(const Field& field) {
    return field;
}
json stored(const std::optional<std::string>& field) {
    return field ? json(*field) : json();
}

template <typename Field>
void restore(Field& field, const json& value) {
    value.get_to(field);
}
void restore(std::optional<std::string>& field, const json& value) {
    field = value.get<std::string>();
}
void restore(Numbered<int, kLevelCount>& field, const json& value) {
    std::copy(value.begin(), value.end(), field.begin());
}

Progress firstRun() {
    Progress progress;
    progress.showPopupScreen = progress.showClickArrow = true;
    *progress.handArray = levelsToSuggest(progress);
    return progress;
}

}  // namespace

HandList levelsToSuggest(const Progress& progress) {
    HandList unplayed;
    HandList half;
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string entry = "level" + std::to_string(level);
        if (!progress.levels[level].isPlayed) unplayed.push_back(entry);
        if ((level <= kLastLevelOfPart1) == progress.isPart1) half.push_back(entry);
    }
    return unplayed.empty() ? half : unplayed;
}

Progress ProgressStore::load() {
    bool held = true;
    try {
        held = store_.hold();
    } catch (const std::system_error&) {
        // Then saving fails too, and says why.
    }
    if (!held) {
        notice_ = "Progress is kept by the copy of the game that was opened first. Nothing is saved here.";
        device_.report("another copy of the game keeps the progress; this one saves nothing");
    }
    std::optional<std::string> text;
    try {
        text = store_.read(kStoreName);
    } catch (const std::system_error& error) {
        // It may be readable again later, so it is not touched.
        if (notice_.empty()) notice_ = "The saved progress cannot be read. Nothing is saved in this game.";
        device_.report(std::string("the saved progress cannot be read (") + error.what() +
                       "); it is left as it is, and nothing is saved in this run");
        return firstRun();
    }
    if (!text) return firstRun();
    const json all = json::parse(*text, nullptr, false);
    if (!all.is_object()) {
        inTheWay_ = "makes no sense";
        return firstRun();
    }

    // Without the scores it counts as a first run, but whatever else is there is still the player's.
    Progress progress = all.value("levelArray", json()).is_null() ? firstRun() : Progress{};
    eachKey(progress, [&](const std::string& key, auto& field, auto fits) {
        if (!all.contains(key)) return;
        if (fits(all[key])) {
            restore(field, all[key]);
        } else {
            inTheWay_ = "holds a value out of range";
        }
    });
    return progress;
}

void ProgressStore::save(const Progress& progress) {
    if (!notice_.empty()) return;
    json all;
    eachKey(progress, [&](const std::string& key, const auto& field, auto) { all[key] = stored(field); });
    try {
        if (!inTheWay_.empty()) setAside();
        store_.write(kStoreName, all.dump(1) + "\n");
    } catch (const std::system_error& error) {
        device_.report(std::string("the progress could not be saved: ") + error.what());
    }
}

void ProgressStore::setAside() {
    device_.report("the saved progress " + inTheWay_ + "; it is kept as " + store_.setAside(kStoreName) +
                   ", and what could not be read starts afresh");
    inTheWay_.clear();
}

}  // namespace pinewood
