/*
 * Compiles the YAML of a clip into a ClipDescription and stores it by name. compile rewrites poses
 * and reads a puppet first, then goes through labels, content, children, cues and length in that
 * order, because ranges need the labels and the length needs what the other steps have found.
 * addChild splits a child into its placement and what it shows. A child that is described in place
 * goes back through compile, so one call can store a whole tree of clips. Lists of allowed keys
 * turn a misspelt key into a fault.
 */
#include "tools/baker/clips.h"

#include <climits>

#include "platform/sequences.h"
#include "tools/baker/cast.h"
#include "tools/baker/characters.h"
#include "tools/baker/cues.h"

namespace pinewood::baker {
namespace {

constexpr std::string_view kClipKeys[]{"frames",  "labels", "children", "states", "front", "cues",
                                       "input",   "hit",    "mask",     "text",   "size",  "colour",
                                       "outline", "align",  "width",    "fill",   "box",   "clip"};
// `input` and `hit` are clip keys, too. addChild takes the placement keys out first, so on a child
// they belong to the placement, even if the child is described in place.
constexpr std::string_view kPlacementKeys[]{"name", "at",    "scale", "rotate", "alpha",  "flip",
                                            "in",   "keys",  "life",  "enter",  "hidden", "tint",
                                            "glow", "input", "hit",   "pace"};
constexpr std::string_view kKeyframeKeys[]{"at", "scale", "rotate", "alpha", "flip", "ease"};
constexpr std::string_view kLifeKeys[]{"sway", "bob", "slide", "pulse", "twinkle", "spin", "period", "phase"};
constexpr std::string_view kUseKeys[]{"use"};

// Marks a range that has no end. lastScriptedFrame must recognise it, or it would become the
// clip's length.
constexpr int kOpenEnd = INT_MAX;
constexpr float kUsualPeriod = 30;
constexpr Colour kOutlineBrown{0x4a, 0x2c, 0x2a, 255};

int frameNumber(const Value& written) {
    if (written.integer() < 1) written.fail("frames are counted from 1");
    return written.integer();
}

/// `pose` with what `written` changes. A mirrored pose stays mirrored when only its size is given.
Pose readPose(const Value& written, Pose pose, bool& flipped) {
    // The sign of scaleX holds the mirroring, so it is undone before a new size is read and
    // applied again afterwards. A mirrored pose with scaleX -2 that is given `scale: 3` goes to 2,
    // then 3, then -3, while scaleY becomes 3.
    if (flipped) pose.scaleX = -pose.scaleX;
    if (const Value* at = written.find("at")) {
        pose.x = at->point().x;
        pose.y = at->point().y;
    }
    if (const Value* scale = written.find("scale")) {
        // A single number is both the front and the back of the list, and so scales both axes.
        pose.scaleX = scale->list(1, 2).front().number();
        pose.scaleY = scale->list().back().number();
    }
    if (const Value* flip = written.find("flip")) flipped = flip->flag();
    if (flipped) pose.scaleX = -pose.scaleX;
    pose.rotation = written.numberOr("rotate", pose.rotation);
    pose.alpha = written.numberOr("alpha", pose.alpha);
    return pose;
}

std::vector<Keyframe> readKeys(const Value& written, Pose pose, bool flipped) {
    std::vector<Keyframe> keys;
    for (const auto& [frame, key] : written.map()) {
        key.allowOnly(kKeyframeKeys);
        // Each key starts from the pose before it, and the first from the placement's own pose, so
        // a key gives only what changes. The mirroring is carried along in the same way, but the
        // ease is not.
        pose = readPose(key, pose, flipped);
        Keyframe made{frameNumber(key.saying(frame)), pose};
        // Two keys on the same frame are refused as well. readLength relies on this order when it
        // takes the last key for the latest.
        if (!keys.empty() && made.frame <= keys.back().frame)
            key.fail("keys go in the order of their frames");
        if (const Value* ease = key.find("ease")) made.ease = readEase(*ease);
        keys.push_back(made);
    }
    return keys;
}

Life readLife(const Value& written) {
    written.allowOnly(kLifeKeys);
    const auto amount = [&](std::string_view key) { return written.numberOr(key, 0); };
    // These values are given by position, so their order has to match the fields of Life.
    return {amount("sway"),
            amount("bob"),
            amount("slide"),
            amount("pulse"),
            amount("twinkle"),
            amount("spin"),
            written.numberOr("period", kUsualPeriod),
            amount("phase")};
}

Colour readTint(const Value& written) {
    const auto parts = written.list(2, 2);
    Colour tint = parts[0].colour();
    // The second part is the tint's strength: 0.5 gives 255 * 0.5 = 127.5, stored as 127. Clamping
    // keeps the result within a byte.
    tint.a = static_cast<std::uint8_t>(255 * std::clamp(parts[1].number(), 0.0F, 1.0F));
    return tint;
}

HitArea readHit(const Value& written) {
    // `box` is the one word that is accepted; anything else has to be a rectangle.
    if (written.isScalar()) return {.generousBox = written.oneOf<bool>({{"box", true}})};
    return {.rect = written.rect()};
}

FrameRange readRange(const Value& written, const ClipDescription& clip) {
    const std::string& text = written.text();
    // Labels are tried first, so a label with a dash in it is not taken for a range. With `idle`
    // on frame 1 and `walk` on 10, `idle` means 1 to 9 and `walk` has an open end. The search
    // needs the labels sorted by frame, as readLabels leaves them.
    if (const auto label = seq::find(clip.labels, text, &Label::name); label != clip.labels.end()) {
        const auto next = seq::upperBound(clip.labels, label->frame, &Label::frame);
        return {label->frame, next == clip.labels.end() ? kOpenEnd : next->frame - 1};
    }
    // `5` means frame 5 alone, `5-8` means 5 to 8, and `5-` has an open end.
    const std::size_t dash = text.find('-');
    const int first = frameNumber(written.saying(text.substr(0, dash)));
    if (dash == std::string::npos) return {first, first};
    return {first, dash + 1 == text.size() ? kOpenEnd : frameNumber(written.saying(text.substr(dash + 1)))};
}

Placement readPlacement(const Value& written, const ClipDescription& parent) {
    Placement placement{.name = written.textOr("name")};
    bool flipped = false;
    // The keys continue from this pose, so it has to be read before them. `flipped` tells them
    // whether its scaleX is mirrored already.
    placement.pose = readPose(written, {}, flipped);
    if (const Value* keys = written.find("keys")) placement.keys = readKeys(*keys, placement.pose, flipped);
    if (const Value* in = written.find("in")) {
        for (const Value& range : in->list(1, INT_MAX)) placement.frames.push_back(readRange(range, parent));
    }
    if (const Value* life = written.find("life")) placement.life = readLife(*life);
    if (const Value* enter = written.find("enter")) {
        placement.entrance = enter->oneOf<Entrance>(
            {{"pop", Entrance::Pop}, {"fade", Entrance::Fade}, {"drop", Entrance::Drop}});
    }
    if (const Value* hidden = written.find("hidden")) placement.hidden = hidden->flag();
    if (const Value* pace = written.find("pace"))
        placement.onFrames = pace->oneOf<bool>({{"frames", true}, {"smooth", false}});
    if (const Value* tint = written.find("tint")) placement.tint = readTint(*tint);
    if (const Value* glow = written.find("glow")) placement.glow = glow->colour();
    if (const Value* input = written.find("input")) placement.input = readInput(*input);
    if (const Value* hit = written.find("hit")) placement.hit = readHit(*hit);
    return placement;
}

Caption readCaption(const Value& own) {
    using Align = Caption::Align;
    Caption caption{
        .text = own["text"].text(), .wrapWidth = own.numberOr("width", 0), .colour = kOutlineBrown};
    caption.size = own.numberOr("size", caption.size);
    if (const Value* colour = own.find("colour")) caption.colour = colour->colour();
    if (const Value* outline = own.find("outline")) caption.outline = outline->colour();
    if (const Value* align = own.find("align")) {
        caption.align =
            align->oneOf<Align>({{"centre", Align::Centre}, {"left", Align::Left}, {"right", Align::Right}});
    }
    return caption;
}

void readContent(ClipDescription& clip, const Value& own) {
    if (const Value* input = own.find("input")) clip.input = readInput(*input);
    if (const Value* hit = own.find("hit")) clip.hit = readHit(*hit);
    if (own.find("text")) clip.caption = readCaption(own);
    if (const Value* fill = own.find("fill")) {
        clip.fill = fill->colour();
        // Without a box of its own, the colour fills the whole stage.
        clip.fillBox = own.find("box") ? own["box"].rect() : kStageRect;
    }
}

void readLabels(ClipDescription& clip, const Value& own) {
    if (const Value* states = own.find("states")) {
        clip.startsStopped = true;
        // The states get frames 1, 2, 3 and so on in the order of the map. readChildren counts
        // them again in the same way, and the two must agree, or a label would lead to another
        // state's children.
        for (const auto& [label, state] : states->map())
            clip.labels.push_back({label, static_cast<int>(clip.labels.size()) + 1});
    }
    if (const Value* labels = own.find("labels")) {
        for (const auto& [label, frame] : labels->map()) clip.labels.push_back({label, frameNumber(frame)});
    }
    // The sort is stable, so labels that share a frame keep their order.
    seq::stableSort(clip.labels, &Label::frame);
}

void readAllCues(ClipDescription& clip, const Value& written) {
    for (const auto& [frame, listed] : written.map()) {
        const std::optional<int> number = clip.frameOf(frame);
        if (!number || *number < 1) listed.fail("there is no frame '" + frame + "'");
        for (const Cue& cue : readCues(*number, listed)) {
            const bool goes =
                cue.verb == Cue::Verb::Play || cue.verb == Cue::Verb::Goto || cue.verb == Cue::Verb::Repeat;
            // A target can be checked only if it is known by now. `next`, `previous` and names
            // with a `$` are not fixed, and a cue with a path speaks to another clip, whose frames
            // are not at hand here.
            const bool fixed = !cue.subject.empty() && cue.subject != "next" && cue.subject != "previous" &&
                               cue.subject.find('$') == std::string::npos;
            if (goes && fixed && cue.path.empty() && !clip.frameOf(cue.subject)) {
                listed.fail("there is no frame '" + cue.subject + "'");
            }
            clip.cues.push_back(cue);
        }
    }
    seq::stableSort(clip.cues, &Cue::frame);
}

/// The last frame that a label, a cue or a child's `in` names.
int lastScriptedFrame(const ClipDescription& clip) {
    // Even a clip that names no frame has one. An open range counts with its first frame.
    int last = 1;
    for (const Label& label : clip.labels) last = std::max(last, label.frame);
    for (const Cue& cue : clip.cues) last = std::max(last, cue.frame);
    for (const Placement& child : clip.children) {
        for (const FrameRange& range : child.frames)
            last = std::max(last, range.last == kOpenEnd ? range.first : range.last);
    }
    return last;
}

int readLength(const ClipDescription& clip, const Value& own) {
    int last = lastScriptedFrame(clip);
    if (const Value* frames = own.find("frames")) {
        // A written length may cut keyframes short, but not a frame that a label, a cue or a range
        // names. Without a written length the keyframes count as well: labels up to 10 and keys up
        // to 40 give 40 frames.
        if (frameNumber(*frames) < last) frames->fail("frame " + std::to_string(last) + " is named, too");
        return frameNumber(*frames);
    }
    for (const Placement& child : clip.children) {
        if (!child.keys.empty()) last = std::max(last, child.keys.back().frame);
    }
    return last;
}

}  // namespace

Ease readEase(const Value& word) {
    return word.oneOf<Ease>({{"inOut", Ease::InOut},
                             {"in", Ease::In},
                             {"out", Ease::Out},
                             {"linear", Ease::Linear},
                             {"back", Ease::Back},
                             {"bounce", Ease::Bounce},
                             {"jump", Ease::Jump}});
}

void ClipCompiler::compile(const std::string& name, const Value& written) {
    Value own = sources_.expanded(written);
    ClipDescription clip{.name = name};
    // characterAsStates moves `puppet` into the inner clips, so the figure is read when those are
    // compiled, not in this call. Input::Whole is a default that the clip's own `input` can still
    // replace in readContent.
    if (own.find("poses")) {
        own = characterAsStates(own);
        clip.isCharacter = true;
        clip.input = Input::Whole;
    }
    if (own.find("puppet")) readFigure(clip, own.take(figureKeys()), *this);
    own.allowOnly(kClipKeys);

    // The title becomes part of clip.name, and so of the names of children that are described in
    // place below. The clip is still stored under the plain `name`, which is what placements refer
    // to.
    if (const Value* title = own.find("clip")) clip.name += " " + title->text();
    readLabels(clip, own);
    readContent(clip, own);
    readChildren(clip, own);
    if (const Value* cues = own.find("cues")) readAllCues(clip, *cues);
    clip.frames = readLength(clip, own);
    // By now the children that are described in place have stored their own clips.
    compiled_[name] = std::move(clip);
}

void ClipCompiler::readChildren(ClipDescription& clip, const Value& own) {
    const auto addAll = [&](std::string_view key) {
        if (!own.find(key)) return;
        for (const Value& child : own[key].list()) addChild(clip, child);
    };
    addAll("children");
    if (const Value* states = own.find("states")) {
        int frame = 0;
        for (const auto& [label, state] : states->map()) {
            ++frame;
            // This replaces any `in` that the child has. The children of the second state get the
            // range 2 to 2, so they belong to that state's frame alone.
            for (const Value& child : state.list()) addChild(clip, child).frames = {{frame, frame}};
        }
    }
    addAll("front");

    if (const Value* mask = own.find("mask")) {
        clip.mask = mask->text();
        const auto child = seq::find(clip.children, clip.mask, &Placement::name);
        // The mask is looked up once the children are all there. It has to be a child that shows a
        // drawing; one that shows a clip is refused.
        if (child == clip.children.end() || !sources_.drawings.contains(child->symbol)) {
            mask->fail("no child drawing is named '" + clip.mask + "'");
        }
    }
}

Placement& ClipCompiler::addChild(ClipDescription& parent, const Value& written) {
    Value child = written;
    // A bare name is short for a map with `use`.
    if (written.isScalar()) {
        child = written.blank(Value::Kind::Map);
        child.set("use", written);
    }
    if (!child.isMap()) written.fail("a child is a name or a map");
    // What take leaves in `child` tells what is shown: either `use` or a clip described in place.
    Placement placement = readPlacement(child.take(kPlacementKeys), parent);
    placement.symbol = symbolFor(parent, child, placement.name);
    return parent.children.emplace_back(std::move(placement));
}

std::string ClipCompiler::symbolFor(const ClipDescription& parent, const Value& child,
                                    const std::string& childName) {
    if (const Value* use = child.find("use")) {
        child.allowOnly(kUseKeys);
        std::string name = sources_.resolve(*use);
        const auto clip = sources_.clips.find(name);
        // A clip with `params` is a pattern and cannot be placed as it stands.
        if (clip != sources_.clips.end() && clip->second.find("params"))
            use->fail("a pattern needs 'like', not 'use'");
        return name;
    }
    // The mark keeps clips that are described in place apart from those that have names of their own.
    std::string name = parent.name + "#" + std::to_string(parent.children.size()) + childName;
    // The child joins its parent only after this returns, so the count in its name is the index
    // that it will get: the third child of `house`, named `arm`, becomes `house#2arm`. compile may
    // come back here for children further down.
    compile(name, child);
    return name;
}

}  // namespace pinewood::baker
