#pragma once

// What the baker makes of a clip's YAML (see docs/content.md), and the stage plays.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "stage/easing.h"
#include "stage/figure.h"

namespace pinewood {

/// Where a clip stands in its parent.
struct Pose {
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;  ///< Degrees, clockwise.
    float alpha = 1;

    bool operator==(const Pose&) const = default;
    Transform transform() const { return Transform::placing({x, y}, rotation, scaleX, scaleY); }
};

Pose mix(const Pose& from, const Pose& to, float amount);

struct Keyframe {
    int frame = 1;
    Pose pose;
    Ease ease = Ease::InOut;  ///< Of the way to this key.
};

/// Endless small motion, which is only drawn.
struct Life {
    float sway = 0;
    float bob = 0;
    float slide = 0;
    float pulse = 0;
    float twinkle = 0;
    float spin = 0;
    float period = 0;  ///< In frames; 0 for no life.
    float phase = 0;
};

enum class Entrance { None, Pop, Fade, Drop };

/// Who can be the pointer's target: the clip and its children, the clip as a whole, only its children,
/// nobody.
enum class Input { All, Whole, Children, None };

/// An undrawn area that counts as part of a clip.
struct HitArea {
    bool generousBox = false;  ///< The clip's bounds, grown to a size that a small finger finds.
    Rect rect;
};

struct FrameRange {
    int first = 1;
    int last = 1;
};

/// A child as its parent's timeline shows it.
struct Placement {
    std::string name;
    std::string symbol;
    std::vector<FrameRange> frames;  ///< Empty: all.
    Pose pose;
    std::vector<Keyframe> keys;
    Life life;
    Entrance entrance = Entrance::None;
    bool hidden = false;
    /// It and all in it are drawn as they stand at each frame, not glided between frames.
    bool onFrames = false;
    Colour tint;
    Colour glow;
    std::optional<Input> input;
    std::optional<HitArea> hit;
    std::string joint;  ///< In a puppet: the part that carries it.

    bool showsIn(int frame) const;
    Pose poseAt(float frame) const;
};

struct Cue {
    enum class Verb { Stop, Play, Goto, Input, Show, Hide, Call, Repeat, Passes };

    int frame = 1;
    Verb verb = Verb::Stop;
    std::string subject;   ///< The frame to go to, or the callback's name.
    std::string argument;  ///< Of the callback.
    std::string path;      ///< The clip that is meant; empty for the cue's own.
    Input input = Input::All;
    int count = 0;      ///< Of passes.
    int onlyPass = 0;   ///< From 1; 0 for every pass.
    std::string under;  ///< The label that the parent must show, if any.
};

struct Label {
    std::string name;
    int frame = 1;
};

struct ClipDescription {
    std::string name;
    int frames = 1;
    std::vector<Label> labels;  ///< In the order of their frames.
    std::vector<Placement> children;
    std::vector<Cue> cues;  ///< In the order of their frames.
    bool startsStopped = false;
    Input input = Input::All;
    std::optional<HitArea> hit;
    std::string mask;

    // What the clip itself shows, behind its children: at most one of these.
    std::optional<Caption> caption;
    Colour fill;
    Rect fillBox;
    std::optional<Figure> figure;

    /// Its frames are poses, whose puppets are all the same person.
    bool isCharacter = false;

    /// The frame of a label or of a number written out.
    std::optional<int> frameOf(std::string_view label) const;
};

}  // namespace pinewood
