#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/description.h"

namespace pinewood {

class Clip;
class Stage;
struct Drawing;
struct Persona;
struct Symbol;

/// Keeps a clip usable beyond the current frame or event, even if it is removed meanwhile.
using ClipHandle = std::shared_ptr<Clip>;

enum class Pointer { Down, Move, Up, Out, Click };

struct PointerEvent {
    Clip& target;  ///< The deepest named clip under the pointer that takes input.
    Point at;      ///< In stage units.
    bool held;     ///< The button or finger is down.
};

/// What a clip inherits from its ancestors when it is drawn.
struct DrawContext {
    Transform transform{};
    float alpha = 1;
    Colour tint{};
    Colour halo{};       ///< If not transparent, only halos are drawn, in this colour.
    float fraction = 0;  ///< How much of the current frame has passed.
    /// A clip within that hides the whole stage: nothing drawn before it is drawn.
    const Clip* cover = nullptr;
};

/// The one kind of thing in the display tree: a drawing, a text, or a timeline with children.
///
/// A removed clip lives until the end of the frame or event, so any handler may remove anything, itself
/// included, and go on. A child, label or callback that the content lacks is reported to the stage and is
/// otherwise harmless. Clips are always owned by a shared pointer.
class Clip : public Pose, public std::enable_shared_from_this<Clip> {
public:
    /// An empty holder.
    explicit Clip(Stage& stage);
    /// The drawing or clip of that name ("level1/bag"), on its first frame.
    Clip(Stage& stage, std::string_view symbol);
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    virtual ~Clip();

    std::string name;
    bool visible = true;
    Colour tint;  ///< Blends the clip towards this colour, by the colour's alpha.
    Colour glow;  ///< A halo around the clip, unless transparent.

    Stage& stage() const { return stage_; }
    ClipHandle handle() { return shared_from_this(); }
    const ClipDescription& description() const;

    // The tree.

    Clip* parent() const { return parent_; }
    bool onStage() const;
    /// It, or an ancestor, has been removed and not put back.
    bool isDiscarded() const;
    /// Visible, with all its ancestors.
    bool isShowing() const;
    /// Whether `outer` is one of its ancestors.
    bool isWithin(const Clip& outer) const;
    /// The names from the root down, with dots.
    std::string path() const;
    /// Back to front.
    const std::vector<ClipHandle>& children() const { return children_; }

    /// The child at a path such as "bag2.torch1"; unnamed clips on the way are looked through.
    /// If there is none, that is reported and a stand-in given.
    Clip& operator[](std::string_view path);
    /// The same for a child that is optional.
    Clip* find(std::string_view path) const;
    /// Reports a path that names no child in any frame: one that is missing now must be placed in another.
    void expectChild(std::string_view path) const;

    /// Puts the child in front of, or behind, all others; it leaves any former parent.
    void addChild(const ClipHandle& child);
    void addChildBehind(const ClipHandle& child);
    void removeFromParent();
    void removeChildren();
    /// Brings the clip in front of its siblings.
    void raise();

    void show();
    /// Shows it again as it stood, without its entrance: it was only out of sight, as a thing in the player's
    /// hand is.
    void reappear() { visible = true; }
    void hide() { visible = false; }
    Point position() const { return {x, y}; }
    void moveTo(Point point);
    void setText(std::string text);
    const std::string& text() const { return caption_.text; }
    /// Only what the drawing `mask` covers is shown of this clip; the mask itself is no longer drawn.
    void setMask(Clip& mask);

    // The timeline. A go-to builds the frame's children and runs its cues at once; numbers are clamped.

    int currentFrame() const { return frame_; }
    int totalFrames() const { return description().frames; }
    /// The nearest label at or before the current frame.
    const std::string& currentLabel() const;
    bool isAt(std::string_view label) const { return currentLabel() == label; }
    bool hasLabel(std::string_view label) const { return description().frameOf(label).has_value(); }
    bool isPlaying() const { return playing_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    /// Goes that many frames on, or back, and stops.
    void step(int frames) { gotoAndStop(frame_ + frames); }
    /// Stops this clip and all inside it.
    void stopAll();

    /// Offers a callback to the cues of this clip and of all inside it.
    void on(std::string callback, std::function<void()> action);
    void on(std::string callback, std::function<void(const std::string& argument)> action);

    // Input. A clip has at most one listener of each kind; it hears of the pointer over all inside it.

    void setInput(Input input) { input_ = input; }
    Input input() const { return input_; }
    void listen(Pointer kind, std::function<void(const PointerEvent&)> listener);
    /// Called in each frame on stage, before any clip moves on.
    void listenToFrames(std::function<void()> listener);
    void unlisten(Pointer kind);
    void unlistenAll();

    // Geometry. Points and boxes are in stage units; hidden clips have them too.

    Transform toStage() const;
    Rect bounds() const;
    bool boxContains(Point point) const { return bounds().contains(point); }
    bool shapeContains(Point point) const;
    bool overlaps(const Clip& other) const { return !bounds().intersected(other.bounds()).empty(); }
    /// The heads of the figures that show within it, itself included: what a hint should leave in sight.
    std::vector<Rect> heads() const;

    // Drawing.

    /// Appends the clip; `outer` is its parent's context.
    void draw(DrawList& list, const DrawContext& outer) const;
    /// A still picture of the clip as it now stands on the stage, which takes taps anywhere for its parent;
    /// without the picture `leftOut`, if given, wherever it lies.
    ClipHandle snapshot(const Picture* leftOut = nullptr) const;
    /// Whether the clip's picture, a snapshot, hides the whole stage at `fraction` of the current frame.
    bool hidesStage(float fraction) const;
    /// Whether the clip is drawn over `other`.
    bool isDrawnOver(const Clip& other) const;

protected:
    /// A clip that has not yet entered its first frame.
    Clip(Stage& stage, const Symbol& symbol);

    // What a special kind of clip overrides, all in the clip's own units.
    virtual void drawContent(DrawList& list, const DrawContext& context) const;
    /// The content and then the children.
    virtual void drawInside(DrawList& list, const DrawContext& context) const;
    virtual Rect contentBounds() const;
    virtual bool contentCovers(Point point) const;
    /// A figure's face, with its hair and hat, or the face in a drawing, in the clip's own units.
    virtual std::optional<Rect> contentHead() const;
    /// Called once, when the clip has its parent and is about to enter its first frame.
    virtual void arrive() {}
    /// Where the children that ride on a joint have their origin.
    virtual Transform jointAt(std::string_view /*joint*/, float /*fraction*/) const { return {}; }

    static void drawPicture(DrawList& list, const DrawContext& context, const Picture& picture);
    /// How the parent's timeline placed this clip; null if code added it.
    const Placement* placement() const { return placement_; }

private:
    friend class Puppet;
    friend class Stage;
    class CueRun;

    static constexpr std::size_t kPointerKinds = 5;

    void insert(const ClipHandle& child, int depth);
    Clip* findChild(std::string_view childName) const;
    void collect(std::vector<Clip*>& clips);
    void reportMissing(std::string_view kind, std::string_view what) const;

    void enterFirstFrame();
    void advance();
    void goTo(int frame, bool playing);
    std::optional<int> labelled(std::string_view label) const;
    void arrangeChildren(int formerFrame);
    ClipHandle childThatBecomes(const Placement& placement) const;
    ClipHandle makeChild(const Placement& placement) const;
    void runCues();

    /// The joint of its parent on which it rides, if any, and where that is.
    std::string_view joint() const;
    Transform mount(float fraction) const;
    Transform toParent() const { return mount(0) * transform(); }

    // `placed` takes the clip's own units to the stage's.
    const std::optional<HitArea>& hitArea() const;
    Rect boundsUnder(const Transform& placed) const;
    void collectHeads(std::vector<Rect>& heads, const Transform& placed) const;
    bool maskLetsThrough(Point point) const;
    bool isReachable(Point point) const;
    bool coversItself(Point point, const Transform& placed) const;
    bool covers(Point point, const Transform& placed) const;
    Clip* targetAt(Point point, const Transform& outer);

    Pose drawnPose(float fraction) const;
    Transform drawnTransform(float fraction) const;

    Stage& stage_;
    const Symbol& symbol_;
    Clip* parent_ = nullptr;
    const Placement* placement_ = nullptr;
    int depth_ = 0;
    bool removed_ = false;
    std::vector<ClipHandle> children_;

    int frame_ = 1;
    bool playing_ = true;
    long arrivedIn_ = 0;  ///< The stage's frame in which this clip last reached a frame of its own.
    long shownIn_ = 0;    ///< The stage's frame in which it appeared.
    int passes_ = 0;
    std::map<std::string, std::function<void(const std::string&)>, std::less<>> callbacks_;

    Input input_ = Input::All;
    std::array<std::function<void(const PointerEvent&)>, kPointerKinds> pointerListeners_;
    std::function<void()> frameListener_;

    Caption caption_;
    std::weak_ptr<Clip> mask_;
    bool isMask_ = false;
    std::shared_ptr<Persona> persona_;  ///< Only a character has one.
};

}  // namespace pinewood
