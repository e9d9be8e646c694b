// How a clip looks between two frames.

#include "platform/drawing/changes.h"
#include "platform/sequences.h"
#include "stage/clip.h"
#include "stage/stage.h"

namespace pinewood {
namespace {

constexpr float kEntranceFrames = 3.5F;
constexpr float kDropHeight = 420;
constexpr float kPressedScale = 0.92F;
constexpr double kGlowPeriod = 14;
constexpr float kHaloReach = 16;
constexpr Colour kWhite{255, 255, 255, 255};

float wave(double turns) {
    return static_cast<float>(std::sin(2 * std::numbers::pi * turns));
}

void resize(Pose& pose, float factor) {
    pose.scaleX *= factor;
    pose.scaleY *= factor;
}

// Adds its motion to whatever pose it is given. It divides by the period, so the caller must rule
// out 0. With a slide the bob runs twice as fast, and the clip traces a lying figure of eight. A
// twinkle of 0.4 lets alpha swing between 0.6 and 1 times its value.
void liven(Pose& pose, const Life& life, double frames) {
    const double turns = frames / life.period + life.phase;
    const float swing = wave(turns);
    pose.x += life.slide * swing;
    pose.y += life.bob * (life.slide == 0 ? swing : wave(2 * turns));
    // The spin is cut to one turn while still a double, so a high frame count doesn't cost the
    // float its precision.
    pose.rotation += life.sway * swing + static_cast<float>(std::fmod(life.spin * turns, 360));
    pose.alpha *= 1 - life.twinkle * (1 + swing) / 2;
    resize(pose, 1 + life.pulse * swing);
}

void bringIn(Pose& pose, Entrance entrance, float time) {
    if (entrance == Entrance::Pop) resize(pose, eased(Ease::Back, time));
    if (entrance == Entrance::Fade) pose.alpha *= eased(Ease::Out, time);
    if (entrance == Entrance::Drop) pose.y -= kDropHeight * (1 - eased(Ease::Out, time));
}

bool isButton(std::string_view name) {
    return name.starts_with("btn") || name.starts_with("Btn") || name.starts_with("button");
}

/// The one tint that does what `inner` and then `outer` do.
Colour combined(Colour outer, Colour inner) {
    // An alpha of 0 means no tint. With both such cases gone, the total is above 0 and can divide
    // below.
    if (inner.a == 0) return outer;
    if (outer.a == 0) return inner;
    // Two tints of alpha 128 give shares of 0.50 and 0.25, so the result has alpha 191 and takes
    // two thirds of its colour from the outer one.
    const float outerShare = outer.a / 255.0F;
    const float innerShare = inner.a / 255.0F * (1 - outerShare);
    const float total = outerShare + innerShare;
    const auto blend = [&](std::uint8_t Colour::*channel) {
        return static_cast<std::uint8_t>((outer.*channel * outerShare + inner.*channel * innerShare) / total);
    };
    return {blend(&Colour::r), blend(&Colour::g), blend(&Colour::b), static_cast<std::uint8_t>(total * 255)};
}

// Replays a finished command list as a clip's content. The commands point at their pictures
// without owning them, so the drawings must outlive the snapshot.
class Snapshot : public Clip {
public:
    Snapshot(Stage& stage, DrawList commands) : Clip(stage), commands_(std::move(commands)) {}

private:
    void drawContent(DrawList& list, const DrawContext& context) const override {
        for (DrawCommand command : commands_) {
            command.transform = context.transform * command.transform;
            command.alpha *= context.alpha;
            list.push_back(std::move(command));
        }
    }
    Rect contentBounds() const override { return kStageRect; }
    bool contentCovers(Point point) const override { return kStageRect.contains(point); }

    DrawList commands_;
};

}  // namespace

// Works on a copy, so nothing added here reaches the stored pose. The keys come first because they
// replace the whole pose; life, entrance and the pressed look then build on it.
Pose Clip::drawnPose(float fraction) const {
    Pose pose = *this;
    if (placement_) {
        // While the parent stands still the stored pose holds, or the clip would glide towards a
        // key that the timeline isn't moving to. When playing, frame 3 and a fraction of 0.25 ask
        // for the pose at 3.25.
        if (!placement_->keys.empty() && parent_ && parent_->playing_) {
            pose = placement_->poseAt(static_cast<float>(parent_->frame_) + fraction);
        }
        if (placement_->life.period > 0)
            liven(pose, placement_->life, static_cast<double>(stage_.frame()) + fraction);
        const float age = static_cast<float>(stage_.frame() - shownIn_) + fraction;
        if (age < kEntranceFrames) bringIn(pose, placement_->entrance, age / kEntranceFrames);
    }
    if (stage_.held_ && isButton(name) && stage_.pressed_.lock().get() == this) resize(pose, kPressedScale);
    return pose;
}

Transform Clip::drawnTransform(float fraction) const {
    const Transform own = mount(fraction) * drawnPose(fraction).transform();
    return parent_ ? parent_->drawnTransform(fraction) * own : own;
}

// Transform, alpha, tint and fraction are handed down from parent to child. A mask clip draws
// nothing here; its picture goes out with the BeginMask of the clip that it masks.
void Clip::draw(DrawList& list, const DrawContext& given) const {
    if (!visible || isMask_) return;
    DrawContext outer = given;
    if (placement_ && placement_->onFrames) outer.fraction = 0;
    const Pose pose = drawnPose(outer.fraction);
    DrawContext context = outer;
    context.transform = outer.transform * mount(outer.fraction) * pose.transform();
    context.alpha *= pose.alpha;
    context.tint = combined(outer.tint, tint);
    if (context.alpha <= 0 || !context.transform.invertible()) return;

    const ClipHandle mask = mask_.lock();
    if (mask) {
        // The mask is a clip with its own place in the tree, so its transform is worked out from
        // the root. The EndMask below must follow whenever this is sent.
        list.push_back({.kind = DrawCommand::Kind::BeginMask,
                        .transform = mask->drawnTransform(outer.fraction),
                        .picture = &mask->symbol_.drawing->picture});
    }
    // The halo pass goes first and so lies under the clip. Children see that a halo is set and
    // start none of their own. Its alpha breathes between 0.7 and 1 times the clip's.
    if (glow.a != 0 && outer.halo.a == 0) {
        DrawContext halo = context;
        halo.halo = glow;
        halo.alpha *=
            0.85F + 0.15F * wave((static_cast<double>(stage_.frame()) + outer.fraction) / kGlowPeriod);
        drawInside(list, halo);
    }
    drawInside(list, context);
    if (mask) list.push_back({.kind = DrawCommand::Kind::EndMask});
}

void Clip::drawInside(DrawList& list, const DrawContext& context) const {
    if (!context.cover || context.cover == this) {
        DrawContext inner = context;
        inner.cover = nullptr;
        drawContent(list, inner);
        for (const ClipHandle& child : children_) child->draw(list, inner);
        return;
    }
    // Of a clip that holds the cover, only the branch that leads to it and what lies over it are seen.
    const Clip* branch = context.cover;
    while (branch->parent_ != this) branch = branch->parent_;
    // The climb stops at a direct child, which needs the cover to lie inside this clip. With
    // children A, B and C and the cover inside B, A is left out, B passes the cover on and C is
    // drawn whole.
    auto child = seq::find(children_, branch, &ClipHandle::get);
    (*child)->draw(list, context);
    DrawContext over = context;
    over.cover = nullptr;
    while (++child != children_.end()) (*child)->draw(list, over);
}

void Clip::drawContent(DrawList& list, const DrawContext& context) const {
    if (symbol_.drawing) return drawPicture(list, context, symbol_.drawing->picture);
    if (context.halo.a != 0) return;
    const ClipDescription& own = description();
    if (own.fill.a != 0) {
        list.push_back({.kind = DrawCommand::Kind::Fill,
                        .transform = context.transform,
                        .alpha = context.alpha,
                        .colour = own.fill,
                        .box = own.fillBox});
    } else if (own.caption && !caption_.text.empty()) {
        list.push_back({.kind = DrawCommand::Kind::Caption,
                        .transform = context.transform,
                        .alpha = context.alpha,
                        .caption = caption_});
    }
}

void Clip::drawPicture(DrawList& list, const DrawContext& context, const Picture& picture) {
    // The margin is 16 on each side, since a picture just off the stage can still throw its halo
    // onto it.
    constexpr Rect kInSight{-kHaloReach, -kHaloReach, kStageWidth + 2 * kHaloReach,
                            kStageHeight + 2 * kHaloReach};
    if (context.transform(picture.box).intersected(kInSight).empty()) return;
    const bool halo = context.halo.a != 0;
    list.push_back({.kind = halo ? DrawCommand::Kind::Halo : DrawCommand::Kind::Picture,
                    .transform = context.transform,
                    .alpha = context.alpha,
                    .picture = &picture,
                    .colour = halo ? context.halo : context.tint});
}

// Freezes the clip's present look in stage coordinates. The white fill comes first, so gaps in the
// drawing don't let the stage show through.
ClipHandle Clip::snapshot(const Picture* leftOut) const {
    DrawList commands{{.kind = DrawCommand::Kind::Fill, .colour = kWhite, .box = kStageRect}};
    // The clip's own pose is applied by draw, so the context starts from its parent.
    draw(commands, {.transform = parent_ ? parent_->toStage() : Transform{}});
    if (leftOut)
        std::erase_if(commands, [&](const DrawCommand& command) { return command.picture == leftOut; });
    auto picture = std::make_shared<Snapshot>(stage_, std::move(commands));
    stage_.covers_.push_back(picture);
    return picture;
}

// Asks whether a white stage-sized box, with the alphas of this clip and its ancestors multiplied,
// would hide everything. One hidden or masked clip on the way up settles it as false.
bool Clip::hidesStage(float fraction) const {
    if (!onStage()) return false;
    float alpha = 1;
    for (const Clip* clip = this; clip; clip = clip->parent_) {
        if (!clip->visible || clip->isMask_ || clip->mask_.lock()) return false;
        alpha *= clip->drawnPose(fraction).alpha;
    }
    // A snapshot begins with white over the whole stage.
    const DrawCommand white{.kind = DrawCommand::Kind::Fill,
                            .transform = drawnTransform(fraction),
                            .alpha = alpha,
                            .colour = kWhite,
                            .box = kStageRect};
    return hidesAll(white, kStageRect);
}

bool Clip::isDrawnOver(const Clip& other) const {
    const auto lineage = [](const Clip& clip) {
        std::vector<const Clip*> line;
        for (const Clip* above = &clip; above; above = above->parent_) line.insert(line.begin(), above);
        return line;
    };
    const std::vector<const Clip*> mine = lineage(*this);
    const std::vector<const Clip*> theirs = lineage(other);
    // For root, A, B against root, A, C the lines part at B and C. If one line runs out first,
    // that clip is an ancestor and is drawn earlier; a clip is not over itself.
    const auto [at, atTheirs] = std::mismatch(mine.begin(), mine.end(), theirs.begin(), theirs.end());
    // Within a clip its children are drawn after it, in order.
    if (at == mine.end() || atTheirs == theirs.end()) return atTheirs == theirs.end() && at != mine.end();
    // Both clips must hang in one tree: the shared root then guarantees a clip before the parting.
    const std::vector<ClipHandle>& siblings = (*(at - 1))->children_;
    const auto place = [&](const Clip* clip) { return seq::find(siblings, clip, &ClipHandle::get); };
    return place(*at) > place(*atTheirs);
}

}  // namespace pinewood
