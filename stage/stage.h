#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/drawing/steady.h"
#include "stage/clip.h"
#include "stage/library.h"
#include "stage/random.h"
#include "stage/speech.h"
#include "stage/tweens.h"

namespace pinewood {

/// Slow enough for a spoken sentence to fit the frames that its clip gives it.
constexpr double kFramesPerSecond = 12.5;

/// The display tree, with its clock and its pointer. The same seed and input give the same game, frame for
/// frame.
class Stage {
public:
    Stage(Library& library, std::uint32_t seed, double framesPerSecond = kFramesPerSecond);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage();

    Library& library;
    Random random;
    Tweens tweens;
    Speech speech;

    Clip& root() { return *root_; }
    /// A new clip, not yet in the tree.
    ClipHandle make(std::string_view symbol) { return std::make_shared<Clip>(*this, symbol); }

    /// One frame: tweens move, frame listeners run, then every playing clip moves on and runs its cues.
    void tick();
    long frame() const { return frame_; }
    /// The time at `fraction` of the current frame.
    double seconds(float fraction = 0) const {
        return (static_cast<double>(frame_) + fraction) / framesPerSecond_;
    }

    /// A part that moves less than this between two frames waits for the next frame instead of gliding.
    static constexpr float kGlidingUnits = 1;

    /// The picture at `fraction` of the way to the next frame, in which only what moves faster than
    /// `kGlidingUnits` a frame glides between frames. Drawing changes nothing of the story.
    DrawList draw(float fraction);
    /// Whether, since the last picture drawn between frames, nothing has changed and nothing glides: every
    /// picture until the next frame would be that one again.
    bool isStillUntilNextFrame() const { return frameEnds_ && frameEnds_->still; }

    void pointerDown(Point at);
    void pointerMove(Point at);
    void pointerUp(Point at);
    Point pointer() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    /// Whether the pointer is a finger on a touch screen, which a cursor would only shadow.
    bool pointerIsFinger() const { return finger_; }
    void setPointerIsFinger(bool finger) { finger_ = finger; }
    /// What a tap there would reach; null for nothing.
    Clip* targetAt(Point at);

    /// From now on the clip's origin sticks to the pointer.
    void startDrag(Clip& clip);
    void stopDrag(const Clip& clip);

    /// Notes something that the code asked for and the content lacks. The game shrugs; tools and tests fail.
    void reportMissing(const std::string& what);
    /// What has been reported since the last call.
    std::vector<std::string> takeMissing();

    /// Frees what has been removed. Call it only between events, when no handler is running.
    void sweep();

private:
    friend class Clip;

    DrawList drawAt(float fraction);
    /// The topmost still picture that hides the whole stage at `fraction`, if any.
    const Clip* coverAt(float fraction);
    void placePointer(Point at);
    void follow(Clip& clip) const;
    void send(Pointer kind, Clip* target);

    double framesPerSecond_;
    long frame_ = 0;
    int cueDepth_ = 0;
    std::vector<std::string> missing_;

    Point pointer_{-kStageWidth, -kStageHeight};
    bool held_ = false;
    bool finger_ = false;
    std::weak_ptr<Clip> hovered_;
    std::weak_ptr<Clip> pressed_;
    std::vector<std::weak_ptr<Clip>> dragged_;

    std::vector<ClipHandle> removed_;
    /// The still pictures that hide the whole stage where they show, such as a pause's picture of the level.
    std::vector<std::weak_ptr<const Clip>> covers_;
    ClipHandle root_;
    /// The pictures at the start of this frame and of the next, while nothing else has changed.
    struct FrameEnds {
        SlowParts slow;
        bool still = false;  ///< The last picture drawn between them is the first.
    };
    std::optional<FrameEnds> frameEnds_;
};

}  // namespace pinewood
