#pragma once

#include "platform/geometry.h"
#include "platform/screen.h"

namespace pinewood {

/// What puts a window's picture on it: the compositor on the window's own pixels, or the GPU. The window
/// gives it only lists that differ from the last, and it draws of each only what differs.
class WindowDrawing {
public:
    virtual ~WindowDrawing() = default;

    virtual void setFont(Bytes font) = 0;
    /// Takes up the window's size; the next list is drawn whole.
    virtual void restart() = 0;
    /// From stage units to the pixels drawn on.
    virtual Transform toPixels() const = 0;
    /// Draws the list, and shows what has changed.
    virtual void show(const DrawList& list) = 0;
};

}  // namespace pinewood
