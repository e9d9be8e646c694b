#pragma once

#include <functional>

#include "activity/play/play_step.h"

namespace pinewood {

/// A character's hint bubble, which shows the step's `nextAction`. Its clip is like activity/bubble, and
/// calls the step back when it stands open.
class Bubble {
public:
    static constexpr int kUsualFrames = 5;

    /// `path` names the clip within the step; it is looked up at each use. The step knows the bubble for as
    /// long as it lives, so it stays where it was made.
    Bubble(PlayStep& step, std::string path, int frames = kUsualFrames)
        : step_(step), path_(std::move(path)), frames_(frames) {
        step_.addBubble(*this);
    }
    Bubble(const Bubble&) = delete;
    Bubble& operator=(const Bubble&) = delete;
    ~Bubble() { step_.removeBubble(*this); }

    /// Opens the bubble once it has been closed, with a request set, for its few frames.
    void request();
    /// Closes it; a request that is on its way stays so.
    void close();
    /// Closes it and withdraws any request.
    void cancel();

    /// It stands open, so its request can be answered.
    bool canAct() const;
    bool asks(std::string_view action) const { return canAct() && step_.nextAction == action; }
    bool requested() const { return step_.delays.pending(path_); }
    const std::string& path() const { return path_; }
    /// Where it stands open, if it shows and is open or about to open; its picture should stay in sight.
    std::optional<Rect> room() const;

    /// Has `dress` finish its picture as it opens, before it is first drawn, where the picture shows what
    /// only the game knows.
    void dressPicture(std::function<void(Clip& picture, std::string_view request)> dress) {
        dress_ = std::move(dress);
    }

    /// Moves the bubble. A negative scale mirrors its tail, but not its picture.
    void setHintPosition(Point at, float scaleX = 1, float scaleY = 1);

private:
    void open();
    /// Where its place would tuck it under the head-up display's buttons, it hangs lower or a little to the
    /// left, just clear of them; under the mood bar, it hangs lower.
    void keepClearOfHud(Clip& bubble) const;
    bool isClosed() const;

    PlayStep& step_;
    std::string path_;
    int frames_;
    std::function<void(Clip&, std::string_view)> dress_;
};

}  // namespace pinewood
