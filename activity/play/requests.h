#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "activity/play/cast.h"
#include "activity/play/pointing_hand.h"

namespace pinewood {

/// What becomes of the clips that a request lets the player take.
enum class Taking {
    One,       ///< The tapped one goes.
    All,       ///< All go together, and come back together from a wrong place.
    People,    ///< All go together, and the asker's bubble closes if the asker is among them.
    FromPile,  ///< The tapped one shows its next frame.
    FromHand,  ///< `picked` sees to it.
};

/// The ending of a carrier's label that draws people taken by another than the first of them, with that one
/// under the finger.
inline constexpr std::string_view kByPartner = "_partner";

/// A clip that a request takes or brings something to: by its path, or a person, as the clip that plays them
/// when the request is made.
struct Thing {
    Thing(const char* path) : path(path) {}
    Thing(std::string_view path) : path(path) {}
    Thing(std::string path) : path(std::move(path)) {}
    Thing(Who who) : who(who) {}

    std::string path;
    std::optional<Who> who{};
};

/// One thing that somebody asks of the player: tap something and, unless that is all, bring it somewhere.
/// Every level writes its requests as rows of these, a table of them where they are known beforehand. Clips
/// count only while they show.
struct Request {
    std::string action;  ///< The request, and its picture in the bubble.
    std::optional<Who> asker =
        Who::Mirel;                   ///< Whose bubble asks, and who waits. None: a thing simply to be done.
    std::vector<Thing> take{};        ///< None: what is carried is put into the hand.
    std::string carried{};            ///< The carrier's label. None: the tap is all.
    std::string carrier = "dragObj";  ///< The clip that shows what is carried.
    std::vector<Thing> to{};          ///< None: the request ends, unrewarded, with the thing in the hand.
    Taking taking = Taking::One;
    bool fliesBack = false;     ///< From a wrong place; otherwise it stays in the hand.
    bool touching = false;      ///< It lands where the carried thing touches the place, not the pointer.
    bool moreToCome = false;    ///< The asker's bubble stays for another like it.
    bool beforeBubble = false;  ///< It can be answered before the asker's bubble has opened.
    bool clicks = true;         ///< The pick sounds.
    bool rewarded = true;       ///< Its end brings coins.
    std::string gesture{};      ///< The hand's own drawing of the request. None: it taps what is to be taken.
    std::string dropGesture{};  ///< Its drawing of where the thing goes. None: it points at the place.
    std::string gaze{};  ///< The asker's pose while it waits, looking at what it asks for. None: as they are.
    std::function<void()> picked{};
    std::function<void()> missed{};  ///< What a wrong drop does besides the flight back.
    std::function<void(Clip& where)> done{};
};

/// The row of that action in the table, if any.
const Request* rowNamed(std::span<const Request> rows, std::string_view action);

/// Plays a scene's requests: the bubble, the pointing hand, the pick, the drop, a wrong drop and the reward.
/// The scene has the carriers and the pointing hand `hand`. Usually one request is open at a time; a list of
/// them may be offered together, to be answered in any order.
///
/// A scene may also have loose things, which can be picked up whether or not they are asked for, and fly
/// back from wherever they are not wanted.
class Requests {
public:
    /// Hears the bubbles of the cast open.
    Requests(PlayStep& step, Cast& cast, PointingHand& hand);

    /// The request can be answered once the asker's bubble has opened.
    void ask(Request request);
    /// It can be answered at once, and no bubble opens.
    void offer(Request request);
    /// All can be answered at once, in any order, and no bubble opens. The hand shows the first that is left
    /// once `remind` is called, and after a wrong drop. Bubbles that open meanwhile are the scene's own.
    void offerAll(std::vector<Request> list);
    /// While a request is open, the hand shows the way again: where the thing in the hand goes, if a request
    /// carries it, and otherwise what to take.
    void remind() {
        if (open_) showTheWay();
    }
    /// For a scene that asks by setting `nextAction` and opening a bubble: when a bubble opens, the request
    /// is the row of that name, and one without a row is left to `otherwise`.
    void byName(std::vector<Request> rows, std::function<void()> otherwise = {}) {
        named_ = std::move(rows);
        otherwise_ = std::move(otherwise);
    }
    /// Who looks where while a request of the table stands, besides its asker: set as it is asked, or as its
    /// bubble opens.
    void watchedBy(std::span<const Gaze> bystanders) { bystanders_ = bystanders; }
    /// Answers a tap: a loose thing is picked up or put down, or an open request answered. False if the tap
    /// did nothing here.
    bool onTap();
    /// The clips, by path, that lie about as loose things. They are carried as the label of their name, and
    /// are found under the pointer only while they take taps.
    void setLoose(const std::vector<std::string>& paths) { loose_.assign(paths.begin(), paths.end()); }
    /// The request is taken back, as when its asker turns away; it may be offered again.
    void withdraw() {
        put({});
        open_ = false;
    }
    /// The request that is open, if any: the one whose thing is in the hand, or else the first.
    const Request* open() const { return open_ ? current() : nullptr; }

    /// Puts that picture of the carrier into the player's hand.
    void hold(std::string_view carried, Clip* from = nullptr, std::string_view carrier = "dragObj");
    /// Puts people taken together into the player's hand, with the one tapped under the finger: where another
    /// than the first of them was tapped, that is the carrier's picture ending in `kByPartner`, if it has
    /// one.
    void holdPeople(std::string_view carried, std::string_view carrier, const Clip* first, const Clip& tapped,
                    Clip* from = nullptr);

private:
    void opened();
    void put(std::vector<Request> list);
    void showTheWay();
    const Request* current() const;
    /// The request of the thing in the hand, if any.
    std::optional<std::size_t> carried() const;
    std::pair<std::size_t, Clip*> tapped() const;
    bool holdingLoose() const;
    Clip* landing(const Request& request) const;
    void pick(std::size_t index, Clip& source);
    void miss();
    void finish(std::size_t index, Clip& where);
    std::vector<Clip*> showing(const std::vector<Thing>& things) const;
    /// The first of the clips whose box holds the pointer; with `takingTaps`, only one that takes taps.
    Clip* under(const std::vector<Thing>& things, bool takingTaps = false) const;
    static bool takesTaps(const Clip& clip);

    PlayStep& step_;
    Cast& cast_;
    PointingHand& hand_;
    std::vector<Request> named_;
    std::function<void()> otherwise_;
    std::span<const Gaze> bystanders_;
    std::vector<Thing> loose_;
    std::vector<Request> list_;
    std::optional<std::size_t> held_;  ///< The request whose thing was picked up.
    bool open_ = false;
    bool offeredAll_ = false;
    ClipHandle source_;
};

}  // namespace pinewood
