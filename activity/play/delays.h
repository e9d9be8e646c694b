#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pinewood {

/// A step's waits, counted in its unpaused frames. Each has its own count, so none can hold up another.
class Delays {
public:
    /// Runs `action` in the given frame from now. A delay of the same name starts again.
    /// With `counts`, only the frames in which it holds are counted.
    void after(int frames, std::string name, std::function<void()> action, std::function<bool()> counts = {});
    void cancel(std::string_view name);
    bool pending(std::string_view name) const;
    void clear() { waits_.clear(); }

    void tick();

private:
    struct Wait {
        std::string name;
        int framesLeft;
        std::function<void()> action;
        std::function<bool()> counts;
        bool due = false;
    };

    std::vector<Wait> waits_;
};

}  // namespace pinewood
