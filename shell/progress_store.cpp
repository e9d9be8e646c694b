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

/// A text that may be unset, as it is in the record of a first run.
bool isTextOrNone(const json& value) {
    return value.is_null() || value.is_string();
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
    visit("levelAvailable", record.levelAvail, isTextOrNone);
    visit("cLevel", record.currentLevel, between(0, kLastCloseUp));
    visit("LabelBag1", record.bag1Label, isSleeper);
    visit("LabelBag2", record.bag2Label, isSleeper);
    visit("tentColorPattern", record.tentPattern, isNumbered("tent_Pattern", 0, kLastTentPattern));
    visit("handArr", record.handArray, listOf(isNumbered("level", 1, kLevelCount)));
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
    field = value.is_null() ? std::nullopt : std::optional(value.get<std::string>());
}
void restore(Numbered<int, kLevelCount>& field, const json& value) {
    std::copy(value.begin(), value.end(), field.begin());
}

/// A value that no key takes: one nested deeper than the record's lists, or a number that no double holds.
const json kUnfit(json::value_t::discarded);

/// The record's text as one object of keys and their values, read without recursion so that no text, however
/// deeply nested, reaches the stack. A value that the record cannot hold stands as `kUnfit`, and costs only
/// its own key. Nothing if the text is not one JSON object.
class RecordText {
    static constexpr std::string_view kSpace = " \t\n\r";
    /// What ends a number, `true`, `false` or `null`.
    static constexpr std::string_view kEndsAWord = " \t\n\r,:[]{}\"";

public:
    explicit RecordText(std::string_view text) : text_(text) {}

    std::optional<json> object() {
        json all = json::object();
        if (!take('{')) return std::nullopt;
        if (!take('}')) {
            do {
                const std::optional<json> key = scalar();
                if (!key || !key->is_string() || !take(':')) return std::nullopt;
                std::optional<json> value = member();
                if (!value) return std::nullopt;
                all[key->get<std::string>()] = std::move(*value);
            } while (take(','));
            if (!take('}')) return std::nullopt;
        }
        skipSpace();
        if (at_ != text_.size()) return std::nullopt;
        return all;
    }

private:
    /// A key's value: a scalar, or a list of them.
    std::optional<json> member() {
        if (!take('[')) return element();
        json list = json::array();
        if (take(']')) return list;
        bool fits = true;
        do {
            std::optional<json> item = element();
            if (!item) return std::nullopt;
            fits = fits && !item->is_discarded();
            if (fits) list.push_back(std::move(*item));
        } while (take(','));
        if (!take(']')) return std::nullopt;
        return fits ? list : kUnfit;
    }

    /// A scalar. A list or an object here lies deeper than the record goes: it is passed over, unread.
    std::optional<json> element() {
        skipSpace();
        if (at_ < text_.size() && (text_[at_] == '[' || text_[at_] == '{')) {
            return passOver() ? std::optional(kUnfit) : std::nullopt;
        }
        return scalar();
    }

    std::optional<json> scalar() {
        skipSpace();
        if (at_ >= text_.size()) return std::nullopt;
        std::size_t end = at_;
        if (text_[at_] == '"') {
            end = stringEnd(at_);
        } else {
            while (end < text_.size() && kEndsAWord.find(text_[end]) == std::string_view::npos) ++end;
        }
        if (end == at_ || end > text_.size()) return std::nullopt;
        const std::string_view token = text_.substr(at_, end - at_);
        try {
            json value = json::parse(token);
            at_ = end;
            return value;
        } catch (const json::out_of_range&) {
            at_ = end;
            return kUnfit;
        } catch (const json::parse_error&) {
            return std::nullopt;
        }
    }

    /// Moves past one list or object, counting its brackets.
    bool passOver() {
        std::size_t depth = 0;
        while (at_ < text_.size()) {
            const char next = text_[at_];
            if (next == '"') {
                at_ = stringEnd(at_);
                continue;
            }
            ++at_;
            if (next == '[' || next == '{') ++depth;
            if ((next == ']' || next == '}') && --depth == 0) return true;
        }
        return false;
    }

    /// Just after the closing quote of the string that opens at `from`; past the end if it never closes.
    std::size_t stringEnd(std::size_t from) const {
        std::size_t at = from + 1;
        while (at < text_.size() && text_[at] != '"') at += text_[at] == '\\' ? 2 : 1;
        return at + 1;
    }

    void skipSpace() {
        while (at_ < text_.size() && kSpace.find(text_[at_]) != std::string_view::npos) ++at_;
    }

    bool take(char wanted) {
        skipSpace();
        if (at_ >= text_.size() || text_[at_] != wanted) return false;
        ++at_;
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

Progress firstRun() {
    Progress progress;
    progress.showPopupScreen = progress.showClickArrow = true;
    progress.handArray = levelsToSuggest(progress);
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
        blocked_ = "Progress is kept by the copy of the game that was opened first. Nothing is saved here.";
        device_.report("another copy of the game keeps the progress; this one saves nothing");
    }
    std::optional<std::string> text;
    try {
        text = store_.read(kStoreName);
    } catch (const std::system_error& error) {
        // It may be readable again later, so it is not touched.
        if (blocked_.empty()) blocked_ = "The saved progress cannot be read. Nothing is saved in this game.";
        device_.report(std::string("the saved progress cannot be read (") + error.what() +
                       "); it is left as it is, and nothing is saved in this run");
        return firstRun();
    }
    if (!text) return firstRun();
    const std::optional<json> record = RecordText(*text).object();
    if (!record) {
        inTheWay_ = "makes no sense";
        return firstRun();
    }
    const json& all = *record;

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
    if (!blocked_.empty()) return;
    json all;
    eachKey(progress, [&](const std::string& key, const auto& field, auto) { all[key] = stored(field); });
    try {
        if (!inTheWay_.empty()) setAside();
        store_.write(kStoreName, all.dump(1) + "\n");
        failing_ = false;
    } catch (const std::system_error& error) {
        failing_ = true;
        device_.report(std::string("the progress could not be saved: ") + error.what());
    }
}

std::string_view ProgressStore::notice() const {
    if (!blocked_.empty()) return blocked_;
    return failing_ ? "Progress cannot be saved here. The game keeps trying." : "";
}

void ProgressStore::setAside() {
    device_.report("the saved progress " + inTheWay_ + "; it is kept as " + store_.setAside(kStoreName) +
                   ", and what could not be read starts afresh");
    inTheWay_.clear();
}

}  // namespace pinewood
