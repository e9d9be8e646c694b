/*
 * Joins the content library, the stage and the shell into a game that is driven from outside: tick
 * advances it, handle passes on one input event, and draw shows the stage's picture. Ticks and
 * events both end by letting the shell save if that is due, as destruction does before the sound
 * stops.
 */
#include "shell/game.h"

#include "shell/vav_class.h"

namespace pinewood {

Game::Game(const Platform& platform, std::uint32_t seed, double framesPerSecond, LinkSettings links)
    : platform_(platform), loader_(platform.modules, library_), stage_(library_, seed, framesPerSecond) {
    try {
        // This comes first because the font below is taken from the library. A failure here ends
        // construction, with the cause kept in the message.
        library_.addPackage(platform.modules.package("VAVClass"));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("the game's content cannot be loaded: ") + error.what());
    }
    platform.screen.setFont(library_.entry("font", "caption"));
    shell_ = std::make_shared<VAVClass>(stage_, platform, loader_, std::move(links));
    stage_.root().addChild(shell_);
}

// The sound output must not go on reading recordings that are about to be freed.
Game::~Game() {
    shell_->saveIfDue();
    platform_.sound.stopAll();
}

void Game::tick() {
    // Content that comes while the game runs is only more of what the modules can show.
    try {
        // Unlike in the constructor, a failure is only reported, and the tick goes on.
        loader_.addLater();
    } catch (const std::runtime_error& error) {
        platform_.device.report(std::string("Part of the content is damaged: ") + error.what());
    }
    shell_->completeHandler();
    stage_.tick();
    shell_->saveIfDue();
}

void Game::handle(const InputEvent& event) {
    // The other kinds come from no pointer, so they must leave the stage's setting alone. It is
    // set before the event is passed on.
    if (event.kind == InputEvent::Kind::Down || event.kind == InputEvent::Kind::Move ||
        event.kind == InputEvent::Kind::Up)
        stage_.setPointerIsFinger(event.finger);
    switch (event.kind) {
        case InputEvent::Kind::Down:
            stage_.pointerDown(event.at);
            break;
        case InputEvent::Kind::Move:
            stage_.pointerMove(event.at);
            break;
        case InputEvent::Kind::Up:
            stage_.pointerUp(event.at);
            break;
        case InputEvent::Kind::Back:
            shell_->onBackPressed();
            break;
        case InputEvent::Kind::Deactivate:
            shell_->handleDeactive();
            break;
        case InputEvent::Kind::Activate:
            shell_->handleActive();
            break;
    }
    stage_.sweep();
    shell_->saveIfDue();
}

void Game::draw(float fraction) {
    platform_.screen.show(stage_.draw(fraction));
}

const std::string& Game::shellState() const {
    return shell_->GameState;
}

// Borrowed from the shell, and null while it holds no module.
Module* Game::module() const {
    return shell_->loadedObject.get();
}

}  // namespace pinewood
