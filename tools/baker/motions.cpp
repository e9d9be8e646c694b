/*
 * Turns written motions, stances and faces into tracks of keys, one track for each axis. A motion
 * is first spelled out along its chain of `like`, then parted into its settings and its axes. The
 * settings are read first, because the number of frames and `once` decide where the values of a
 * track fall. Mirroring comes last, on finished tracks and fingers. Names are looked up in the
 * tables of the sources, and mistakes are reported at the place where they were written.
 */
#include "tools/baker/motions.h"

#include "platform/sequences.h"

namespace pinewood::baker {
namespace {

constexpr int kUsualFrames = 24;
constexpr int kLongestLikeness = 8;
constexpr std::string_view kMotionKeys[]{"frames", "once", "twoHanded", "exact", "face", "fingers", "mirror"};
constexpr std::string_view kFaceKeys[]{"eyes", "mouth", "talk", "brows", "extra", "drift"};

/// A key that sets some neighbouring axes. The first two of a limb must be given; its turn may be left out.
struct AxisKey {
    std::string_view name;
    std::size_t first;
    std::size_t count = 1;
    float sign = 1;  ///< Of x and the turn: the left limbs are written as seen, but stored mirrored.
};

// The order of rows matters, since a later row clears the axes it sets. "hands" fills both arms
// with the same stored values, and a "left" beside it then replaces the left arm only.
constexpr AxisKey kAxisKeys[]{
    {"shift", Axis::ShiftX, 2},
    {"roll", Axis::Roll},
    {"body", Axis::BodyX, 2},
    {"lean", Axis::Lean},
    {"squash", Axis::Squash},
    {"head", Axis::HeadTilt},
    {"drop", Axis::HeadDrop},
    {"look", Axis::LookX, 2},
    {"jaw", Axis::Jaw},
    {"toes", Axis::Toes},
    {"lap", Axis::Lap},
    {"fold", Axis::Fold},
    {"shadow", Axis::Shadow},
    {"hands", Axis::RightX, 3},
    {"hands", Axis::LeftX, 3},
    {"right", Axis::RightX, 3},
    {"left", Axis::LeftX, 3, -1},
    {"feet", Axis::RightFootX, 3},
    {"feet", Axis::LeftFootX, 3},
    {"rightFoot", Axis::RightFootX, 3},
    {"leftFoot", Axis::LeftFootX, 3, -1},
};

// The limbs are not listed here: the left ones are stored mirrored already, so mirroring a motion
// only has to swap them with the right ones.
constexpr std::size_t kSidewaysAxes[]{Axis::ShiftX,   Axis::Roll,  Axis::BodyX, Axis::Lean,
                                      Axis::HeadTilt, Axis::LookX, Axis::Toes};

/// The values of a track with their frames: one value, a list that is spread evenly, or a map from frames.
std::vector<std::pair<float, Value>> timed(const Value& written, const AxisKey& key, const Motion& motion) {
    std::vector<std::pair<float, Value>> values;
    if (written.isMap()) {
        for (const auto& [frame, value] : written.map()) {
            const float at = value.saying(frame).number();
            // The first key may lie at frame 1 or later, and each one after it must be strictly
            // later. Fractions are allowed past the last whole frame: of 24 frames, 24.5 passes
            // and 25 fails.
            const bool inOrder = values.empty() ? at >= 1 : at > values.back().first;
            if (!inOrder || at >= static_cast<float>(motion.frames + 1)) {
                value.fail("keys go in order, from frame 1 to " + std::to_string(motion.frames));
            }
            values.emplace_back(at, value);
        }
    } else if (written.list().empty() || (key.count > 1 && written.list().front().isScalar())) {
        // For a key with several axes a flat list is one value, so "shift" with [3, 4] is a single
        // point. For a key with one axis, such as "roll", [3, 4] is two values spread over time.
        values.emplace_back(1, written);
    } else {
        const auto count = static_cast<float>(written.list().size());
        const auto frames = static_cast<float>(motion.frames);
        // Four values over 24 frames fall on 1, 7, 13 and 19, which leaves a whole step after the
        // last. With `once` the step is 23 / 3, so the last value lands on frame 24. The lower
        // bounds keep a single value from dividing by zero.
        const float step =
            motion.once ? std::max(1.0F, frames - 1) / std::max(1.0F, count - 1) : frames / count;
        for (const Value& value : written.list())
            values.emplace_back(1 + step * static_cast<float>(values.size()), value);
    }
    return values;
}

void readTracks(Motion& motion, const Value& written) {
    std::vector<std::string_view> allowed;
    for (const AxisKey& key : kAxisKeys) {
        allowed.push_back(key.name);
        if (!written.find(key.name)) continue;
        std::fill_n(&motion.tracks[key.first], key.count, Track{});
        for (const auto& [frame, value] : timed(written[key.name], key, motion)) {
            // With three axes two numbers are enough, and the missing turn becomes 0 below.
            const auto numbers = value.list(std::min<std::size_t>(key.count, 2), key.count);
            for (std::size_t i = 0; i < key.count; ++i) {
                const float number = i < numbers.size() ? numbers[i].number() : 0;
                // The middle number is y and keeps its sign: "left" with [3, 4, 10] is stored as
                // -3, 4 and -10.
                motion.tracks[key.first + i].push_back({frame, i == 1 ? number : number * key.sign});
            }
        }
    }
    written.allowOnly(allowed);
}

void mirror(Motion& motion) {
    for (const std::size_t axis : kSidewaysAxes) {
        // In a track's key x is the frame and y the value, so only the value changes sign.
        for (Point& key : motion.tracks[axis]) key.y = -key.y;
    }
    auto* const tracks = motion.tracks.data();
    // This relies on the right limb's axes standing directly before the left limb's, in the same
    // order and number.
    std::swap_ranges(tracks + Axis::RightX, tracks + Axis::LeftX, tracks + Axis::LeftX);
    std::swap_ranges(tracks + Axis::RightFootX, tracks + Axis::LeftFootX, tracks + Axis::LeftFootX);
    std::swap(motion.fingers[0], motion.fingers[1]);
}

/// The motion's keys, laid over those of the motion that it is `like`.
Value spelledOut(const Sources& sources, const Value& written, int likenesses) {
    Value own = written.isScalar() ? castEntry(sources, "motions", written) : written;
    if (!own.find("like")) return own;
    // The count ends a cycle that would otherwise recurse forever. It also limits honest chains:
    // eight likenesses in a row pass, a ninth fails.
    if (likenesses == 0) written.fail("this motion is like itself");
    Value all = spelledOut(sources, own["like"], likenesses - 1);
    own.erase("like");
    // A key given here replaces the model's whole value, so a track is never mixed from both.
    for (const auto& [key, value] : own.map()) all.set(key, value);
    return all;
}

std::string readFingers(const Value& word) {
    // The bool is thrown away, as it is the word itself that is returned.
    word.oneOf<bool>({{"loose", true}, {"open", true}, {"point", true}, {"fist", true}});
    return word.text();
}

Face readFace(const Sources& sources, const Value& name, int frame) {
    const Value& written = castEntry(sources, "faces", name);
    written.allowOnly(kFaceKeys);
    const auto pointOr = [&](std::string_view key) {
        return written.find(key) ? written[key].point() : Point{};
    };
    // Only the mouth must be given. "brows" is a pair of lift and tilt, and without it both are 0.
    return {.frame = frame,
            .eyes = written.textOr("eyes", "open"),
            .mouth = written["mouth"].text(),
            .talk = written.textOr("talk", "talk"),
            .browLift = pointOr("brows").x,
            .browTilt = pointOr("brows").y,
            .extra = written.textOr("extra"),
            .drift = pointOr("drift")};
}

}  // namespace

const Value& castEntry(const Sources& sources, const std::string& kind, const Value& name) {
    // The folder of the name goes first, so its own entry hides one of the same name in the
    // cast's. The reference points into `sources` and lives no longer than its tables.
    for (const std::string& folder : {name.folder, std::string("cast")}) {
        for (const auto& [tableKind, table] : sources.tables) {
            const Value* entry =
                tableKind == kind && table.folder == folder ? table.find(name.text()) : nullptr;
            if (entry) return *entry;
        }
    }
    name.fail("'" + name.text() + "' is none of the " + kind);
}

std::vector<Face> readFaces(const Sources& sources, const Value& written) {
    if (!written.isMap()) return {readFace(sources, written, 1)};
    std::vector<Face> faces;
    for (const auto& [frame, name] : written.map())
        faces.push_back(readFace(sources, name, name.saying(frame).integer()));
    if (faces.empty()) written.fail("no face is named");
    // The map keeps the order in which it was written, which need not be that of the frames.
    seq::sort(faces, &Face::frame);
    return faces;
}

// The motion keeps its single frame, so keys by frame must lie from 1 up to, but not including, 2.
// A setting such as "frames" or "face" is refused as an unknown key.
Motion Motion::still(const Value& written) {
    Motion motion;
    readTracks(motion, written);
    return motion;
}

Motion Motion::read(const Sources& sources, const Value& written) {
    Value axes = spelledOut(sources, written, kLongestLikeness);
    // Taking the settings out leaves only axes behind, which `readTracks` needs because it refuses
    // every other key.
    const Value own = axes.take(kMotionKeys);
    const auto says = [&](std::string_view key) { return own.find(key) && own[key].flag(); };
    Motion motion{.frames = own.find("frames") ? own["frames"].integer() : kUsualFrames,
                  .once = says("once"),
                  .twoHanded = says("twoHanded"),
                  .exact = says("exact")};
    if (motion.frames < 1) own["frames"].fail("a motion has at least one frame");
    motion.faces = readFaces(sources, own.find("face") ? own["face"] : written.saying("smile"));
    if (const Value* fingers = own.find("fingers")) {
        // A single word is both the front and the back of its list, so it serves both hands.
        motion.fingers = {readFingers(fingers->list(1, 2).front()), readFingers(fingers->list().back())};
    }
    readTracks(motion, axes);
    if (says("mirror")) mirror(motion);
    return motion;
}

}  // namespace pinewood::baker
