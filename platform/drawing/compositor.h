#pragma once

#include "platform/drawing/changes.h"
#include "platform/drawing/kept_turns.h"

namespace pinewood {

/// Turns draw lists into pixels, the same for a window as for a file. It needs no GPU, places parts between
/// pixels, and redraws only what differs from the list before.
class Compositor {
public:
    Compositor() = default;
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    void setFont(Bytes font) { images_.setFont(font); }
    /// Starts a canvas of so many pixels over `area`.
    void resize(int width, int height, const Rect& area = kStageRect);
    /// Starts on the given canvas, which may be somebody else's pixels.
    void resize(Image canvas);

    /// Returns the boxes of the canvas's pixels that have changed; none if nothing has.
    std::vector<pixman_box32_t> compose(const DrawList& list);
    const Image& canvas() const { return canvas_; }

private:
    bool isOutside(const DrawCommand& command);
    void paint(Commands commands);

    PreparedImages images_;
    Changes changes_{images_};
    KeptTurns turns_;
    Image canvas_{1, 1, kStageRect, true};
};

}  // namespace pinewood
