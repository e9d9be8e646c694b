/*
 * Rewrites a character's poses as ordinary clip YAML before they are compiled. characterAsStates
 * merges each pose with the shared base and hands it to innerClipOf, which sorts the keys into the
 * figure, the clip around it and the short forms. cuesOf turns the short forms into cue sentences,
 * which are parsed later like cues written by hand.
 */
#include "tools/baker/characters.h"

#include "tools/baker/cast.h"
#include "tools/baker/sources.h"

namespace pinewood::baker {
namespace {

using Kind = Value::Kind;

constexpr std::string_view kCharacterKeys[]{"puppet", "base", "poses"};
constexpr std::string_view kFigurePlacingKeys[]{"at",   "scale", "rotate", "alpha",
                                                "flip", "keys",  "life",   "enter"};
constexpr std::string_view kInnerClipKeys[]{"name", "clip", "cues", "labels", "frames", "mask", "hit"};
constexpr std::string_view kShorthandKeys[]{"voice", "loop", "passes", "end", "chain", "behind", "front"};

/// Adds to the cues of a frame.
void addCue(Value& cues, const Value& frame, const std::string& cue) {
    // The frame's earlier cues are copied first, so several short forms on one frame add up and
    // keep their order.
    Value all = frame.blank(Kind::List);
    if (const Value* old = cues.find(frame.text())) all.items.assign(old->list().begin(), old->list().end());
    all.items.push_back(frame.saying(cue));
    cues.set(frame.text(), all);
}

/// Spells out the pose's short forms, after any cues that it lists itself.
Value cuesOf(const Value& pose, Value cues) {
    int afterVoice = 1;
    if (const Value* voice = pose.find("voice")) {
        const auto parts = voice->list(2, 2);
        addCue(cues, parts[0], "pass 1 effect " + parts[1].text());
        // With a voice on frame 5, `loop: [20, 3]` becomes `repeat 3 6` on frame 20, which names
        // the frame just after the voice. Without a voice the target is frame 1.
        afterVoice = parts[0].integer() + 1;
    }
    if (const Value* loop = pose.find("loop")) {
        const auto parts = loop->list(2, 3);
        addCue(cues, parts[0],
               "repeat " + parts[1].text() + " " +
                   (parts.size() == 3 ? parts[2].text() : std::to_string(afterVoice)));
    }
    if (const Value* passes = pose.find("passes")) {
        const auto parts = passes->list(2, 2);
        addCue(cues, parts[0], "passes " + parts[1].text());
    }
    if (const Value* chain = pose.find("chain")) {
        const auto parts = chain->list(2, 2);
        addCue(cues, parts[0], "stop, goto " + parts[1].text() + " on parent");
    }
    if (const Value* end = pose.find("end")) {
        const auto parts = end->list(2, 3);
        addCue(cues, parts[0],
               "stop, call " + parts[1].text() + (parts.size() == 3 ? " " + parts[2].text() : ""));
    }
    return cues;
}

Value innerClipOf(Value pose) {
    // Each take removes its keys from this copy, so what is left at allowOnly has to be a short
    // form; any other key is a fault.
    const Value placing = pose.take(kFigurePlacingKeys);
    const Value figure = merged(pose.take(figureKeys()), placing);
    Value inner = pose.take(kInnerClipKeys);
    pose.allowOnly(kShorthandKeys);

    inner.set("cues", cuesOf(pose, inner.find("cues") ? inner["cues"] : pose.blank(Kind::Map)));
    Value children = pose.blank(Kind::List);
    if (const Value* behind = pose.find("behind"))
        children.items.assign(behind->list().begin(), behind->list().end());
    // The figure is a child of its own, placed after what is `behind`. The clip's `front` is added
    // after all of these by ClipCompiler::readChildren.
    children.items.push_back(figure);
    inner.set("children", children);
    if (const Value* front = pose.find("front")) inner.set("front", *front);
    return inner;
}

}  // namespace

Value characterAsStates(Value character) {
    const Value own = character.take(kCharacterKeys);
    Value base = own.find("base") ? own["base"] : own.blank(Kind::Map);
    base.set("puppet", own["puppet"]);

    Value states = own.blank(Kind::Map);
    for (const auto& [label, written] : own["poses"].map()) {
        Value pose = written;
        // A bare word is a motion: `greet: wave` stands for `greet: {motion: wave}`.
        if (written.isScalar()) {
            pose = written.blank(Kind::Map);
            pose.set("motion", written);
        }
        // A pose without a title of its own takes its label as the title.
        if (!pose.find("clip")) pose.set("clip", written.saying(label));
        Value whole = merged(base, pose);
        // The merged pose counts as written where the pose stands, not where the base does.
        whole.origin = written.origin;
        states.set(label, innerClipOf(whole));
    }
    character.set("states", states);
    return character;
}

}  // namespace pinewood::baker
