#pragma once

#include "stage/clip.h"

namespace pinewood {

/// The head-up display over a scene: coins, stars, clock, mood bar, the two buttons and the hand cursor.
class Hud {
public:
    /// Adds the display on top of the scene.
    explicit Hud(Clip& scene);

    void showCoins(int coins);
    void showStars(int stars);
    void showTime(int seconds);
    void showPaused(bool paused);
    /// The hand that follows the pointer while nothing is carried; never under a finger.
    void showHand(bool shown);

    /// Coins fly from the pointer to the counter, round those heads if they can, and the mood bar rises.
    void reward(const std::vector<Rect>& heads);
    /// The mood bar sinks a little.
    void penalize();

    /// The display's own clip, which a close-up may hide or raise.
    Clip& clip() const { return *display_; }

private:
    ClipHandle display_;
    ClipHandle bigHand_;
};

/// Adds a clip on top of the scene as a layer: having no name, it lets the scene find its children as its
/// own.
ClipHandle addLayer(Clip& scene, std::string_view symbol);

}  // namespace pinewood
