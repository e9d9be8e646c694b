#pragma once

#include <functional>
#include <string_view>

#include "stage/clip.h"

namespace pinewood {

/// What the player holds between the tap that picks it up and the tap that puts it down.
/// A carrier is a hidden clip of the scene that shows the thing while its own clip, the target, is hidden.
class Carry {
public:
    /// The carrier comes to the front and sticks to the pointer. `target` may be null.
    void pick(Clip& carrier, Clip* target);

    /// The carrier goes away; the target stays hidden.
    void removeDragObject();

    /// The carrier flies to `home`, in its parent's units; then the target shows again as it stood, without
    /// coming in anew, the carrier goes away and `landed` is called. The thing counts as held until then, and
    /// the flight goes on during a pause.
    void flyBack(Point home, std::function<void()> landed = {});
    /// The same, to where the target stands.
    void flyBack(std::function<void()> landed = {});
    /// The carrier, still held, glides to where the target stands and lies there, clear of whatever it was
    /// put down on, until the pointer next moves; then it sticks to the pointer again.
    void rest();
    /// The same, to `at`, in its parent's units.
    void rest(Point at);
    /// A resting carrier sticks to the pointer again.
    void followPointer();

    bool holding() const { return dragObject_ != nullptr; }
    bool flying() const { return flying_; }
    /// The label that the carrier shows; empty while nothing is held.
    std::string item() const { return holding() ? dragObject_->currentLabel() : ""; }
    /// Whether the carrier of that name is held.
    bool uses(std::string_view carrier) const { return holding() && dragObject_->name == carrier; }
    Clip* dragObject() const { return dragObject_.get(); }
    Clip* targetObject() const { return targetObject_.get(); }

private:
    /// Where the target stands, in the carrier's parent's units.
    Point home() const;

    ClipHandle dragObject_;
    ClipHandle targetObject_;
    bool flying_ = false;
    bool resting_ = false;
};

}  // namespace pinewood
