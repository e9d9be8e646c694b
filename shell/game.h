#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/input.h"
#include "platform/platform.h"
#include "shell/module_loader.h"
#include "stage/stage.h"

namespace pinewood {

class VAVClass;

/// The whole game on any platform. Whoever runs it supplies the time and the input.
class Game {
public:
    /// Throws std::runtime_error, with one clear line, if the shell's content is missing.
    Game(const Platform& platform, std::uint32_t seed, double framesPerSecond = kFramesPerSecond,
         LinkSettings links = LinkSettings::ofThisBuild());
    ~Game();

    void tick();
    void handle(const InputEvent& event);
    /// Shows the picture at `fraction` of the way to the next frame.
    void draw(float fraction);

    Stage& stage() { return stage_; }
    /// The shell's `GameState`.
    const std::string& shellState() const;
    /// Null while no module is loaded.
    Module* module() const;

private:
    Platform platform_;
    Library library_;
    ModuleLoader loader_;
    Stage stage_;
    std::shared_ptr<VAVClass> shell_;
};

}  // namespace pinewood
