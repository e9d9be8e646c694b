#pragma once

#include <optional>

#include "levels/level7/asker.h"

namespace pinewood::level7 {

/// What becomes of the clips that an errand lets the player take.
enum class Taking {
    One,       ///< The tapped one goes.
    People,    ///< All go together, and the bubble closes.
    FromPile,  ///< The tapped one shows its next frame.
    FromHand,  ///< `picked` sees to it.
};

/// One thing that the player is asked to do: tap something and, unless that is all, bring it somewhere.
/// Clips are given by their paths, and count only while they show.
struct Errand {
    std::string action;               ///< The request, and its picture in the bubble.
    std::vector<std::string> take{};  ///< None: what is carried is put into the hand.
    std::string carried{};            ///< The carrier's label. None: the tap is all.
    std::vector<std::string> to{};    ///< None: the errand ends, unrewarded, with the thing in the hand.
    Taking taking = Taking::One;
    bool fliesBack = false;     ///< From a wrong place; otherwise it stays in the hand.
    bool moreToCome = false;    ///< The asker's bubble stays for another like it.
    bool beforeBubble = false;  ///< It can be done before the asker's bubble has opened.
    bool clicks = true;         ///< The pick sounds.
    std::function<void()> picked{};
    std::function<void(Clip& where)> done{};
};

/// Runs a scene's errands, one at a time: bubble, pointing hand, pick, drop and reward.
/// The scene has the carrier `dragObj` and the pointing hand `hand`; its bubbles call `actHint`.
class Errands {
public:
    explicit Errands(PlayStep& step);

    /// The errand can be done once the asker's bubble has opened.
    void ask(Asker& asker, Errand errand);
    /// It can be done at once, and no bubble opens.
    void offer(Asker& asker, Errand errand);
    void onTap();

    /// Puts that picture into the player's hand.
    void hold(std::string_view carried, Clip* from = nullptr);
    /// Makes the clip glow under the hand, whose `gesture` is "tap", "drop" or "rub".
    void pointAt(Clip& clip, std::string_view gesture);
    void clearHand();

private:
    void showTheWay();
    void pick(Clip& source);
    void miss();
    void finish(Clip& where);
    std::vector<Clip*> showing(const std::vector<std::string>& paths) const;
    Clip* underPointer(const std::vector<std::string>& paths) const;

    PlayStep& step_;
    Asker* asker_ = nullptr;
    std::optional<Errand> errand_;
    bool open_ = false;
    ClipHandle source_;
    ClipHandle glowing_;
};

}  // namespace pinewood::level7
