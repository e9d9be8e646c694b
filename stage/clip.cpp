// A clip's place in the tree, and its listeners.

#include "stage/clip.h"

#include "platform/sequences.h"
#include "stage/stage.h"

namespace pinewood {
namespace {

/// Above every depth of a timeline's own children.
constexpr int kFirstAddedDepth = 100'000;

// Clips hold their symbol by reference, so the empty one is static and shared.
const Symbol& nothing() {
    static const Symbol kNothing;
    return kNothing;
}

const Symbol& symbolOrNothing(Stage& stage, std::string_view name) {
    if (const Symbol* symbol = stage.library.symbol(name)) return *symbol;
    stage.reportMissing("no clip or drawing " + std::string(name));
    return nothing();
}

}  // namespace

// The caption is copied, so `setText` changes this clip alone and not others of the same symbol.
Clip::Clip(Stage& stage, const Symbol& symbol)
    : stage_(stage),
      symbol_(symbol),
      shownIn_(stage.frame()),
      input_(symbol.description.input),
      caption_(symbol.description.caption.value_or(Caption{})) {}

Clip::Clip(Stage& stage) : Clip(stage, nothing()) {}

Clip::Clip(Stage& stage, std::string_view symbol) : Clip(stage, symbolOrNothing(stage, symbol)) {
    // "level1/bag" gives "bag". Without a slash, `find` gives `npos`, adding 1 wraps to 0, and the
    // whole name is kept.
    name = symbol.substr(symbol.find('/') + 1);
    enterFirstFrame();
}

// A child may live on through a handle held elsewhere, and must not point to a parent that is
// gone.
Clip::~Clip() {
    for (const ClipHandle& child : children_) child->parent_ = nullptr;
}

const ClipDescription& Clip::description() const {
    return symbol_.description;
}

bool Clip::onStage() const {
    return parent_ ? parent_->onStage() : this == stage_.root_.get();
}

bool Clip::isShowing() const {
    return visible && (parent_ ? parent_->isShowing() : onStage());
}

bool Clip::isWithin(const Clip& outer) const {
    for (const Clip* above = parent_; above; above = above->parent_) {
        if (above == &outer) return true;
    }
    return false;
}

// Unnamed clips add neither a name nor a dot: "bag2", an unnamed clip and "torch1" give
// "bag2.torch1".
std::string Clip::path() const {
    const std::string above = parent_ ? parent_->path() : "";
    return above.empty() || name.empty() ? above + name : above + "." + name;
}

// Direct children are tried first, so they win over a namesake inside an unnamed clip. Named
// children are not searched.
Clip* Clip::findChild(std::string_view childName) const {
    for (const ClipHandle& child : children_) {
        if (child->name == childName) return child.get();
    }
    for (const ClipHandle& child : children_) {
        if (Clip* found = child->name.empty() ? child->findChild(childName) : nullptr) return found;
    }
    return nullptr;
}

Clip* Clip::find(std::string_view path) const {
    const std::size_t dot = path.find('.');
    // An empty path must stop here, or it would match the first unnamed child.
    Clip* const child = path.empty() ? nullptr : findChild(path.substr(0, dot));
    return child && dot != std::string_view::npos ? child->find(path.substr(dot + 1)) : child;
}

// A child that is not there now is looked up in the description by its first name only; the rest
// of the path can't be followed without it.
void Clip::expectChild(std::string_view path) const {
    const std::size_t dot = path.find('.');
    const std::string_view first = path.substr(0, dot);
    if (const Clip* child = findChild(first)) {
        if (dot != std::string_view::npos) child->expectChild(path.substr(dot + 1));
    } else if (seq::find(description().children, first, &Placement::name) == description().children.end()) {
        reportMissing("child in any frame", path);
    }
}

Clip& Clip::operator[](std::string_view path) {
    if (Clip* child = find(path)) return *child;
    reportMissing("child", path);
    const auto standIn = std::make_shared<Clip>(stage_);
    standIn->removed_ = true;
    stage_.removed_.push_back(standIn);
    return *standIn;
}

bool Clip::isDiscarded() const {
    return removed_ || (parent_ && parent_->isDiscarded());
}

void Clip::reportMissing(std::string_view kind, std::string_view what) const {
    // Whatever is still asked of a screen that has been taken down is no fault of the content.
    if (isDiscarded()) return;
    stage_.reportMissing(path() + " (" + description().name + ", frame " + std::to_string(frame_) +
                         ") has no " + std::string(kind) + " " + std::string(what));
}

// `removeFromParent` sets `removed_`, so the flag is cleared after it. Among equal depths the new
// child goes last, which is in front.
void Clip::insert(const ClipHandle& child, int depth) {
    child->removeFromParent();
    child->parent_ = this;
    child->removed_ = false;
    child->depth_ = depth;
    const auto depthOf = [](const ClipHandle& clip) { return clip->depth_; };
    children_.insert(seq::upperBound(children_, depth, depthOf), child);
}

void Clip::addChild(const ClipHandle& child) {
    if (child->parent_ != this) child->placement_ = nullptr;
    // The handle is copied because `child` may refer to an element of `children_`, which `insert`
    // erases. A clip that only changes its place here keeps its placement.
    insert(ClipHandle(child), kFirstAddedDepth);
}

void Clip::addChildBehind(const ClipHandle& child) {
    if (child->parent_ != this) child->placement_ = nullptr;
    // The depth is always negative: -1 with no children or with the rearmost at 3, and -2 if that
    // one is at -1.
    insert(ClipHandle(child), children_.empty() ? -1 : std::min(0, children_.front()->depth_) - 1);
}

void Clip::removeFromParent() {
    if (!parent_) return;
    // The stage's list takes a handle before the parent's is erased, as that may be the last owner
    // of the clip whose method is running.
    stage_.removed_.push_back(handle());
    std::erase(parent_->children_, stage_.removed_.back());
    parent_ = nullptr;
    removed_ = true;
}

void Clip::removeChildren() {
    while (!children_.empty()) children_.back()->removeFromParent();
}

void Clip::raise() {
    if (parent_) parent_->addChild(handle());
}

void Clip::collect(std::vector<Clip*>& clips) {
    clips.push_back(this);
    for (const ClipHandle& child : children_) child->collect(clips);
}

void Clip::show() {
    // A clip already visible keeps its time of appearance, so showing it again does not restart
    // its entrance.
    if (!visible) shownIn_ = stage_.frame();
    visible = true;
}

void Clip::moveTo(Point point) {
    x = point.x;
    y = point.y;
}

// The text is stored even if the clip has no caption to show it, and `text` returns it.
void Clip::setText(std::string text) {
    if (!description().caption) reportMissing("text to show", text);
    caption_.text = std::move(text);
}

// A mask without a drawing is reported and the clip stays unmasked. The clip does not own its
// mask.
void Clip::setMask(Clip& mask) {
    if (!mask.symbol_.drawing) return mask.reportMissing("drawing to mask", path());
    mask.isMask_ = true;
    mask_ = mask.handle();
}

// Wrapped to drop the argument. Both overloads share one map, so a later action of the same name
// replaces the earlier one, whichever form it had.
void Clip::on(std::string callback, std::function<void()> action) {
    callbacks_[std::move(callback)] = [action = std::move(action)](const std::string&) { action(); };
}

void Clip::on(std::string callback, std::function<void(const std::string&)> action) {
    callbacks_[std::move(callback)] = std::move(action);
}

void Clip::listen(Pointer kind, std::function<void(const PointerEvent&)> listener) {
    pointerListeners_.at(static_cast<std::size_t>(kind)) = std::move(listener);
}

void Clip::listenToFrames(std::function<void()> listener) {
    frameListener_ = std::move(listener);
}

void Clip::unlisten(Pointer kind) {
    listen(kind, nullptr);
}

// Callbacks given with `on` stay, so cues are still answered.
void Clip::unlistenAll() {
    pointerListeners_ = {};
    frameListener_ = nullptr;
}

}  // namespace pinewood
