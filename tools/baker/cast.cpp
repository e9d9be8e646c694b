/*
 * Turns the keys of a puppet's pose into a Figure: its rig, axis tracks, speed, faces, fingers and
 * worn things. readFigure makes a FigureReader for the clip; its constructor looks up the rig and
 * reads the motion, and read() then puts a still stance under that motion, lets held things, face,
 * look and speed change the result, and folds both into the figure's tracks. The steps share
 * motion_ and stance_, so their order matters. Things that are held, or worn on a joint, go to the
 * clip as children through the ClipCompiler.
 */
#include "tools/baker/cast.h"

#include "platform/sequences.h"
#include "tools/baker/motions.h"

namespace pinewood::baker {
namespace {

constexpr std::string_view kRigKeys[]{"hip",  "shoulder", "neck",   "headSize", "armBone",
                                      "tail", "beat",     "stride", "stances"};
constexpr std::string_view kStanceKeys[]{"layout", "planted"};
constexpr std::string_view kJointKeys[]{"hand", "on"};

// Motions are written for a child.
constexpr Point kChildShoulder{20, -67};
// With the shoulder above, this is the build that fitHand assumes when it fits a hand to another
// rig.
constexpr float kChildArmBone = 20;

constexpr Point kHandAtRest{30, -29};
constexpr Point kHandCarrying{45, -52};
constexpr Point kHandsCarrying{20, -46};

// Each is the x axis of a hand, and its y axis follows directly. readHeld uses 0 for right and 1
// for left as places in this list.
constexpr std::size_t kHands[]{Axis::RightX, Axis::LeftX};
constexpr std::size_t kStridingAxes[]{Axis::BodyY, Axis::RightFootX, Axis::RightFootY, Axis::LeftFootX,
                                      Axis::LeftFootY};

Rig readRig(const std::string& name, const Value& written) {
    written.allowOnly(kRigKeys);
    return {.name = name,
            .hip = written["hip"].point(),
            .shoulder = written["shoulder"].point(),
            .neck = written["neck"].number(),
            .headSize = written.numberOr("headSize", 1),
            .armBone = written["armBone"].number(),
            .tail = written.find("tail") ? written["tail"].point() : Point{},
            .beat = written["beat"].number()};
}

Point readLook(const Value& word) {
    if (!word.isScalar()) return word.point();
    return word.oneOf<Point>({{"ahead", {0, 0}},
                              {"left", {-1, 0}},
                              {"right", {1, 0}},
                              {"up", {0, -1}},
                              {"down", {0, 1}},
                              {"up_left", {-0.8F, -0.8F}},
                              {"up_right", {0.8F, -0.8F}},
                              {"down_left", {-0.8F, 0.8F}},
                              {"down_right", {0.8F, 0.8F}}});
}

/// Folds the keys of one pose into a figure.
class FigureReader {
public:
    FigureReader(ClipDescription& clip, const Value& written, ClipCompiler& compiler)
        : clip_(clip),
          written_(written),
          compiler_(compiler),
          rig_(castEntry(compiler.sources(), "rigs", written["puppet"])),
          motion_(Motion::read(compiler.sources(), given("motion", "idle"))),
          figure_{.rig = readRig(written["puppet"].text(), rig_),
                  .frames = motion_.frames,
                  .once = motion_.once,
                  .faces = motion_.faces,
                  .fingers = motion_.fingers} {}

    // The stance comes first, because held things replace its hands, and because a planted stance
    // clears motion tracks before `look` writes its own. foldTracks comes last, since it copies
    // what the other steps have left.
    Figure read() {
        readStance();
        for (const Value& thing : listed("hold")) readHeld(thing);
        for (const Value& thing : listed("wear")) readWorn(thing);
        if (const Value* face = written_.find("face")) figure_.faces = readFaces(compiler_.sources(), *face);
        if (const Value* look = written_.find("look")) fix(motion_, Axis::LookX, readLook(*look));
        if (const Value* over = written_.find("over")) readSpeed(*over);
        foldTracks();
        return figure_;
    }

private:
    Value given(std::string_view key, const std::string& otherwise) const {
        return written_.find(key) ? written_[key] : written_["puppet"].saying(otherwise);
    }

    std::span<const Value> listed(std::string_view key) const {
        return written_.find(key) ? written_[key].list() : std::span<const Value>{};
    }

    // In a track's key, x is the frame and y the value, so this leaves a single key on frame 1 for
    // each of two neighbouring axes.
    static void fix(Motion& motion, std::size_t axis, Point at) {
        motion.tracks[axis] = {{1, at.x}};
        motion.tracks[axis + 1] = {{1, at.y}};
    }

    void readStance() {
        using Layout = Figure::Layout;
        const Value name = given("stance", "stand");
        // The shared stance is looked up first, and the rig's own entry of the same name, if it
        // has one, is merged into it.
        Value axes = castEntry(compiler_.sources(), "stances", name);
        const Value* own = rig_.find("stances") ? rig_["stances"].find(name.text()) : nullptr;
        if (own) axes = merged(axes, *own);
        // These keys are not axes, so they are taken out before Motion::still reads the rest.
        const Value manner = axes.take(kStanceKeys);
        stance_ = Motion::still(axes);
        // A hand that the stance leaves out, judged by its x track, hangs at rest. fitHand falls
        // back on this if the motion does not move the hand.
        for (const std::size_t hand : kHands) {
            if (stance_.tracks[hand].empty()) fix(stance_, hand, kHandAtRest);
        }
        if (const Value* layout = manner.find("layout")) {
            figure_.layout = layout->oneOf<Layout>({{"legsInFront", Layout::LegsInFront},
                                                    {"kneeling", Layout::Kneeling},
                                                    {"headOnly", Layout::HeadOnly}});
        }
        // A planted stance holds still what the motion would move: the tracks from the right foot
        // to the end, those from ShiftX up to but not including Lean, and the toes. foldTracks
        // then gives the cleared tracks the stance's value.
        if (!manner.find("planted") || !manner["planted"].flag()) return;
        std::fill(&motion_.tracks[Axis::RightFootX], motion_.tracks.end(), Track{});
        std::fill(&motion_.tracks[Axis::ShiftX], &motion_.tracks[Axis::Lean], Track{});
        motion_.tracks[Axis::Toes].clear();
    }

    // `hand` and `on` are dropped from this copy, since the compiler would refuse them as unknown
    // keys of a child.
    void attach(Value thing, const std::string& joint) {
        if (thing.isMap()) thing.take(kJointKeys);
        compiler_.addChild(clip_, thing).joint = joint;
    }

    /// A hand closes on what it holds, and lifts it into view unless the motion has other plans.
    void readHeld(const Value& thing) {
        const Value hand = thing.find("hand") ? thing["hand"] : thing.saying("right");
        const auto sides =
            hand.oneOf<std::vector<std::size_t>>({{"right", {0}}, {"left", {1}}, {"both", {0, 1}}});
        const bool both = sides.size() == 2;
        for (const std::size_t side : sides) {
            figure_.fingers[side] = "fist";
            // The carrying place goes into the stance, so a motion that moves this hand still wins
            // in fitHand. With both hands full, a motion that is not two-handed loses its tracks
            // for them, three from the hand's x axis on, and the stance shows instead.
            fix(stance_, kHands[side], both ? kHandsCarrying : kHandCarrying);
            if (both && !motion_.twoHanded) std::fill_n(&motion_.tracks[kHands[side]], 3, Track{});
        }
        attach(thing, hand.text());
    }

    void readWorn(const Value& thing) {
        // A map is a child that hangs on a joint, and oneOf is called here just to refuse other
        // joints. A bare word names something drawn for this rig.
        if (thing.isMap()) {
            thing["on"].oneOf<bool>({{"head", true}, {"body", true}, {"back", true}, {"knee", true}});
            return attach(thing, thing["on"].text());
        }
        // For the rig `fox` and the word `hat`, `cast/fox_head_hat` fits. So does `cast/fox_hat`,
        // where one underscore serves both tests.
        const bool fits = seq::anyOf(compiler_.sources().drawings, [&](const std::string& name) {
            return name.starts_with("cast/" + figure_.rig.name + "_") && name.ends_with("_" + thing.text());
        });
        if (!fits) thing.fail(figure_.rig.name + " has no '" + thing.text() + "' to wear");
        figure_.wear.push_back(thing.text());
    }

    /// A loop comes round after so many frames; a single run reaches its end on that frame.
    void readSpeed(const Value& over) {
        if (over.number() < 2) over.fail("a motion takes at least two frames");
        const float still = motion_.once ? 1 : 0;
        // A loop of 24 frames over 12 runs at 24 / 12 = 2. A single run of 25 frames over 13 has
        // 24 steps to make in 12, which is 2 as well. The minimum of two frames keeps the divisor
        // above zero.
        figure_.speed = (static_cast<float>(motion_.frames) - still) / (over.number() - still);
    }

    // A stance is still, so its first key stands for the whole track. An axis without keys counts
    // as 0.
    float stanceAt(std::size_t axis) const {
        return stance_.tracks[axis].empty() ? 0 : stance_.tracks[axis].front().y;
    }

    /// Longer arms reach further outwards and down, but the face is as near to the shoulders as a child's.
    void fitHand(std::size_t axis, float Point::*part) {
        const bool moves = !motion_.tracks[axis].empty();
        Track& track = figure_.tracks[axis] = (moves ? motion_ : stance_).tracks[axis];
        const Point hips{stanceAt(Axis::BodyX), stanceAt(Axis::BodyY)};
        for (Point& key : track) {
            // With a shoulder at -100 and an arm bone of 30, a hand at -29 is 38 below the child's
            // shoulder and lands at -100 + 38 * 1.5 = -43. A hand at -80 is 13 above it and lands
            // at -113, unstretched.
            const float out = key.y - kChildShoulder.*part;
            const float fitted =
                figure_.rig.shoulder.*part + out * (out > 0 ? figure_.rig.armBone / kChildArmBone : 1);
            // An exact motion is not fitted to the rig; it only has the stance's body offset taken
            // off.
            key.y = moves && motion_.exact ? key.y - hips.*part : fitted;
        }
    }

    /// A motion adds to its stance, except that it says outright where the hands are.
    void foldTracks() {
        for (std::size_t axis = 0; axis < Axis::Count; ++axis) {
            Track& track = figure_.tracks[axis] = motion_.tracks[axis];
            // One key of 0 makes an axis that the motion leaves alone show the plain stance. With
            // a stance of 4, a motion key of 10 and a stride of 1.5, a foot's axis gets 4 + 10 *
            // 1.5 = 19.
            if (track.empty()) track = {{1, 0}};
            const float scale = seq::count(kStridingAxes, axis) != 0 ? rig_.numberOr("stride", 1) : 1;
            for (Point& key : track) key.y = stanceAt(axis) + key.y * scale;
        }
        // This replaces what the loop above has put into the hands' x and y tracks.
        for (const std::size_t hand : kHands) {
            fitHand(hand, &Point::x);
            fitHand(hand + 1, &Point::y);
        }
    }

    ClipDescription& clip_;
    const Value& written_;
    ClipCompiler& compiler_;
    const Value& rig_;
    Motion motion_;
    Motion stance_;
    Figure figure_;
};

}  // namespace

// The array is static because the span that is returned only points at it.
std::span<const std::string_view> figureKeys() {
    static constexpr std::string_view kKeys[]{"puppet", "motion", "stance", "face",
                                              "look",   "hold",   "wear",   "over"};
    return kKeys;
}

// Held and worn things join the clip's children while the figure is read, so they come before
// those that compile adds later.
void readFigure(ClipDescription& clip, const Value& written, ClipCompiler& compiler) {
    clip.figure = FigureReader(clip, written, compiler).read();
}

}  // namespace pinewood::baker
