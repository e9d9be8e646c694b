#include "stage/puppet.h"

#include "platform/sequences.h"
#include "stage/stage.h"

namespace pinewood {

/// What a character keeps from pose to pose.
struct Persona {
    struct History {
        Puppet::Act latest;
        Puppet::Act before;
    };

    std::map<std::string, std::string, std::less<>> outfit;  ///< By slot.
    std::map<std::string, History> acts;                     ///< By rig: a pose may show a second person.
    long changesOfOutfit = 0;
};

namespace {

constexpr std::string_view kSlots[]{"head", "body", "arms", "leg"};

constexpr float kBlendFrames = 3;
constexpr float kBreathDepth = 0.022F;
constexpr float kBreathsPerBlink = 1.3F;
constexpr float kBlinkFrames = 2.4F;
constexpr float kLeastOpenEye = 0.5F;
constexpr float kDriftFrames = 11;

// Hair swings by how far the head has come in the last few frames.
constexpr float kHairLagFrames = 1.6F;
constexpr float kHairSwingPerUnit = 1.1F;
constexpr float kMostHairSwing = 22;

// On the head, from the middle of the face.
constexpr Point kEyes{0, 3};
constexpr Point kBrow{20, -16};
constexpr Point kMouth{0, 24};

// A look turns the head: the face slides and narrows towards it, the cheeks less, the fringe a little, and
// the ear on that side goes behind the face. A look down lowers the face, shortens it as the head tips
// forward, lowers the lids and raises the ears, so that it reads as plainly as a look aside. The hair behind
// the face is drawn with it, as one more picture the size of the head would cost a resampling at every turn.
constexpr Point kFeatureTravel{14, 13};
constexpr float kFeatureSqueeze = 0.1F;
constexpr float kFeatureTip = 0.08F;
constexpr float kLidDrop = 0.3F;
constexpr Point kCheekShare{0.75F, 0.45F};  ///< The cheeks stay clear of the chin.
constexpr float kCheekSqueeze = 0.2F;
constexpr Point kFringeShare{0.2F, 0.45F};
constexpr float kEarTuck = 10;
constexpr float kEarLift = 6;

// Each pupil rolls to the edge of its white, narrowing as an eyeball's would, and stays inside it.
constexpr float kEyeApart = 19;
constexpr Point kWhiteInside{9.1F, 10};  ///< Half the white within its outline; the iris hangs a little low.
constexpr Point kIris{7.2F, 8.4F};       ///< Half the iris's width and height.
constexpr Point kPupilSqueeze{0.3F, 0.25F};
constexpr float kLeastOpenMouth = 0.25F;
constexpr float kBrowLiftOfSpeech = 1.5F;

constexpr float kShadowGoneAt = 110;
constexpr Rect kHeadBox{-62, -62, 124, 112};
/// The face with the hair and hat round it, but not the neck below.
constexpr Rect kFaceBox{-58, -62, 116, 98};
constexpr Rect kLimbEndBox{-16, -14, 32, 28};
constexpr float kBodyHalfWidth = 42;

/// How far through a period the stage's clock is, from 0 to 1.
float phaseOf(const Stage& stage, float fraction, float period) {
    return static_cast<float>(std::fmod(static_cast<double>(stage.frame()) + fraction, period)) / period;
}

}  // namespace

/// Draws one picture of a puppet, back to front.
class Puppet::Painter {
public:
    Painter(const Puppet& puppet, DrawList& list, const DrawContext& context)
        : puppet_(puppet),
          stage_(puppet.stage()),
          figure_(puppet.figure()),
          rig_(figure_.rig),
          list_(list),
          context_(context),
          posture_(puppet.postureAt(context.fraction)),
          bones_(rig_, posture_) {}

    void paint() const {
        if (figure_.layout == Figure::Layout::HeadOnly) {
            tails();
            return head();
        }
        shadow();
        carried({"back"});
        tails();
        if (figure_.layout == Figure::Layout::Upright) legs();
        if (figure_.layout == Figure::Layout::Kneeling) knees();
        part("body", bones_.body, "body");
        if (figure_.layout == Figure::Layout::LegsInFront) legs();
        carried({"body", "knee", ""});
        head();
        arms();
    }

private:
    /// A part as the pose has it worn, as the character is dressed, as this person has it, or as everybody
    /// has.
    const Drawing* find(std::string_view name, std::string_view slot) const {
        Puppet::FoundParts& found = puppet_.found_;
        const Persona* persona = puppet_.kept_.get();
        const auto of = std::tuple(&figure_, persona, persona ? persona->changesOfOutfit : 0,
                                   stage_.library.packagesRead());
        if (found.of != of) found = {of, {}};
        auto place = found.drawings.find(std::pair(name, slot));
        if (place == found.drawings.end())
            place =
                found.drawings.emplace(std::pair(std::string(name), std::string(slot)), lookUp(name, slot))
                    .first;
        return place->second;
    }

    const Drawing* lookUp(std::string_view name, std::string_view slot) const {
        const std::string own = "cast/" + rig_.name + "_" + std::string(name);
        if (!slot.empty()) {
            for (const std::string& piece : figure_.wear) {
                if (const Drawing* worn = stage_.library.drawing(own + "_" + piece)) return worn;
            }
        }
        if (const Persona* persona = puppet_.kept_.get()) {
            const auto piece = persona->outfit.find(slot);
            const bool dressed = piece != persona->outfit.end();
            if (const Drawing* worn = dressed ? stage_.library.drawing(own + "_" + piece->second) : nullptr)
                return worn;
        }
        const Drawing* usual = stage_.library.drawing(own);
        return usual ? usual : stage_.library.drawing("cast/" + std::string(name));
    }

    /// Not everybody has every part.
    void part(std::string_view name, const Transform& place, std::string_view slot = "",
              float alpha = 1) const {
        const Drawing* drawing = find(name, slot);
        if (!drawing) return;
        DrawContext placed = context_;
        placed.transform = context_.transform * place;
        placed.alpha *= alpha;
        drawPicture(list_, placed, drawing->picture);
    }

    void carried(std::initializer_list<std::string_view> joints) const {
        for (const ClipHandle& child : puppet_.children()) {
            if (seq::count(joints, child->joint()) != 0) child->draw(list_, context_);
        }
    }

    void shadow() const {
        const float near = std::clamp(1 + posture_[Axis::ShiftY] / kShadowGoneAt, 0.0F, 1.0F);
        const float width = (1 + posture_[Axis::Shadow]) * near;
        if (width <= 0 || context_.halo.a != 0) return;
        part("ground_shadow", Transform::placing({bones_.chest.tx, 0}, 0, width, near));
    }

    void legs() const {
        for (const Skeleton::Limb& leg : {bones_.legs[1], bones_.legs[0]}) {
            part("thigh", leg.upper, "leg");
            part("shin", leg.lower, "leg");
            part("shoe", leg.end, "leg");
        }
    }

    /// The thighs reach the ground, and hide the shins.
    void knees() const {
        for (const Skeleton::Limb& leg : bones_.legs) {
            part("shoe", leg.end, "leg");
            part("thigh", leg.upper * Transform::placing({}, 0, 1, 2), "leg");
        }
    }

    void arms() const {
        for (const Skeleton::Limb& arm : {bones_.arms[1], bones_.arms[0]}) {
            part("arm", arm.upper, "arms");
            part("forearm", arm.lower, "arms");
        }
        carried({"left", "both", "right"});
        for (const std::size_t side : {1U, 0U}) part("hand_" + figure_.fingers[side], bones_.arms[side].end);
    }

    void tails() const {
        const Skeleton earlier(rig_, puppet_.postureAt(context_.fraction - kHairLagFrames));
        for (const float side : {1.0F, -1.0F}) {
            const Transform root = Transform::placing({rig_.tail.x * side, rig_.tail.y}, 0, side);
            const Point moved = (bones_.head * root).inverse()((earlier.head * root)(Point{}));
            const float swing = (rig_.tail.x == 0 ? moved.x : moved.y - moved.x) * kHairSwingPerUnit;
            part("tail", bones_.head * root *
                             Transform::placing({}, std::clamp(swing, -kMostHairSwing, kMostHairSwing)));
            if (rig_.tail.x == 0) return;
        }
    }

    void head() const {
        const Face& face = figure_.faceAt(puppet_.ageOf(puppet_.act_, context_.fraction));
        const Point turn = looking(kFeatureTravel);
        const float across = std::min(1.0F, std::abs(posture_[Axis::LookX]));
        const Transform features =
            bones_.head * Transform::placing(turn, 0, 1 - kFeatureSqueeze * across, 1 - kFeatureTip * down());
        const Transform fringe =
            bones_.head * Transform::placing({turn.x * kFringeShare.x, turn.y * kFringeShare.y});
        ears();
        part("head", bones_.head);
        part("cheeks", bones_.head * Transform::placing({turn.x * kCheekShare.x, turn.y * kCheekShare.y}, 0,
                                                        1 - kCheekSqueeze * across));
        eyes(face, features);
        browsAndMouth(face, features);
        part("fringe", fringe);
        part("glasses", features);
        part("hat", fringe, "head");
        carried({"head"});
        if (face.extra.empty()) return;
        const float drifted = phaseOf(stage_, context_.fraction, kDriftFrames);
        part("mood_" + face.extra, features * Transform::placing(face.drift * drifted), "",
             std::min(1.0F, 2 * std::sin(drifted * std::numbers::pi_v<float>)));
    }

    /// The ear on the side that the face turns to goes behind it; both rise as it looks down.
    void ears() const {
        for (const float side : {1.0F, -1.0F}) {
            const float toward = std::clamp(side * posture_[Axis::LookX], 0.0F, 1.0F);
            part("ear",
                 bones_.head * Transform::placing(
                                   {-side * kEarTuck * toward, -posture_[Axis::LookY] * kEarLift}, 0, side));
        }
    }

    void eyes(const Face& face, const Transform& features) const {
        if (!find("lids_" + face.eyes, ""))
            return part("eyes_" + face.eyes, features * Transform::placing(kEyes));
        const float untilBlinkEnds = (1 - phaseOf(stage_, context_.fraction, rig_.beat)) * rig_.beat;
        const float open = std::min(1.0F, std::abs(2 * untilBlinkEnds / kBlinkFrames - 1));
        if (open < kLeastOpenEye) return part("eyes_shut", features * Transform::placing(kEyes));
        // The lids come down over the whites, whose lower edge stays.
        const float lids = 1 - kLidDrop * down();
        const Transform place =
            features *
            Transform::placing({kEyes.x, kEyes.y + kWhiteInside.y * (1 - lids)}, 0, 1, open * lids);
        part("eye_whites", place);
        Point look{posture_[Axis::LookX], posture_[Axis::LookY]};
        look = look * (1 / std::max(1.0F, std::hypot(look.x, look.y)));
        const Point narrow{1 - kPupilSqueeze.x * std::abs(look.x), 1 - kPupilSqueeze.y * std::abs(look.y)};
        const Point room{kWhiteInside.x - kIris.x * narrow.x, kWhiteInside.y - kIris.y * narrow.y};
        for (const float side : {-1.0F, 1.0F}) {
            part("pupil", place * Transform::placing({side * kEyeApart + look.x * room.x, look.y * room.y}, 0,
                                                     narrow.x, narrow.y));
        }
        part("lids_" + face.eyes, place);
    }

    void browsAndMouth(const Face& face, const Transform& features) const {
        const double now = stage_.seconds(context_.fraction);
        const float voice = stage_.speech.mouthOpening(rig_.name, now);
        const Point brow{kBrow.x, kBrow.y - face.browLift - voice * kBrowLiftOfSpeech};
        for (const float side : {1.0F, -1.0F}) {
            part("brow",
                 features * Transform::placing({}, 0, side) * Transform::placing(brow, face.browTilt));
        }
        const bool speaks = stage_.speech.isSpeaking(rig_.name, now);
        const float height = speaks ? kLeastOpenMouth + voice : 1 + posture_[Axis::Jaw];
        part("mouth_" + (speaks ? face.talk : face.mouth),
             features * Transform::placing(kMouth, 0, 1, height));
    }

    /// How far the look goes down, from 0 to 1.
    float down() const { return std::clamp(posture_[Axis::LookY], 0.0F, 1.0F); }

    Point looking(Point travel) const {
        return {posture_[Axis::LookX] * travel.x, posture_[Axis::LookY] * travel.y};
    }

    const Puppet& puppet_;
    Stage& stage_;
    const Figure& figure_;
    const Rig& rig_;
    DrawList& list_;
    const DrawContext& context_;
    Posture posture_;
    Skeleton bones_;
};

void dress(Clip& character, std::string_view slot, std::string_view piece) {
    if (!character.description().isCharacter || seq::count(kSlots, slot) == 0) {
        return character.stage().reportMissing("no slot " + std::string(slot) + " to dress in " +
                                               character.path());
    }
    Persona& persona = Puppet::personaOf(character);
    persona.outfit[std::string(slot)] = piece;
    ++persona.changesOfOutfit;
}

Puppet::Puppet(Stage& stage, const Symbol& symbol)
    : Clip(stage, symbol), act_{&*symbol.description.figure, stage.frame()} {}

Persona& Puppet::personaOf(Clip& character) {
    if (!character.persona_) character.persona_ = std::make_shared<Persona>();
    return *character.persona_;
}

void Puppet::arrive() {
    Clip* character = parent();
    while (character && !character->description().isCharacter) character = character->parent();
    if (!character) return;
    Persona::History& history = personaOf(*character).acts[figure().rig.name];
    // A pose that is left in the frame of its arrival was never seen.
    if (history.latest.start != act_.start) history.before = history.latest;
    history.latest = act_;
    former_ = history.before;
    kept_ = character->persona_;
}

float Puppet::ageOf(const Act& act, float fraction) const {
    return static_cast<float>(stage().frame() - act.start) + fraction;
}

Posture Puppet::postureAt(float fraction) const {
    const float age = ageOf(act_, fraction);
    Posture posture = figure().postureAt(age);
    if (former_.figure && age < kBlendFrames) {
        const Posture old = former_.figure->postureAt(ageOf(former_, fraction));
        const float share = eased(Ease::InOut, std::max(0.0F, age) / kBlendFrames);
        std::transform(old.begin(), old.end(), posture.begin(), posture.begin(),
                       [=](float from, float to) { return std::lerp(from, to, share); });
    }
    const float breath = phaseOf(stage(), fraction, figure().rig.beat / kBreathsPerBlink);
    posture[Axis::Squash] += kBreathDepth * std::sin(2 * std::numbers::pi_v<float> * breath);
    return posture;
}

void Puppet::drawInside(DrawList& list, const DrawContext& context) const {
    Painter(*this, list, context).paint();
}

Transform Puppet::jointAt(std::string_view joint, float fraction) const {
    return Skeleton(figure().rig, postureAt(fraction)).joint(joint);
}

std::vector<Rect> Puppet::hitBoxes() const {
    const Rig& rig = figure().rig;
    const Skeleton bones(rig, postureAt(0));
    std::vector<Rect> boxes{bones.head(kHeadBox)};
    if (figure().layout == Figure::Layout::HeadOnly) return boxes;
    Rect trunk = bones.body(Rect{-kBodyHalfWidth, rig.neck, 2 * kBodyHalfWidth, rig.hip.y - rig.neck});
    for (const Skeleton::Limb& leg : bones.legs) trunk = trunk.united(leg.end(kLimbEndBox));
    boxes.push_back(trunk);
    for (const Skeleton::Limb& arm : bones.arms)
        boxes.push_back(arm.end(kLimbEndBox).united(arm.lower(kLimbEndBox)));
    return boxes;
}

Rect Puppet::contentBounds() const {
    Rect all;
    for (const Rect& box : hitBoxes()) all = all.united(box);
    return all;
}

std::optional<Rect> Puppet::contentHead() const {
    return Skeleton(figure().rig, postureAt(0)).head(kFaceBox);
}

bool Puppet::contentCovers(Point point) const {
    return seq::anyOf(hitBoxes(), [point](const Rect& box) { return box.contains(point); });
}

}  // namespace pinewood
