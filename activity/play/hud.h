#pragma once

#include <optional>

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

    /// Coins burst out at the pointer, and the mood bar rises. They set off for the counter with `sendCoins`.
    void reward();
    /// Coins that have burst out since the last call fly to the counter, round the faces and the bubbles'
    /// pictures if they can, and over a picture rather than a face if they must. They burst upwards, or
    /// downwards where that hides less, as under a face.
    void sendCoins(const std::vector<Rect>& faces, const std::vector<Rect>& pictures);
    bool coinsWaiting() const { return coinsFrom_.has_value(); }
    /// The mood bar sinks a little.
    void penalize();

    /// Where the map and pause buttons lie on the stage, while they show.
    std::vector<Rect> buttons() const;
    /// Where the mood bar lies on the stage; empty while the display is hidden.
    Rect moodBar() const;

    /// The display's own clip, which a close-up may hide or raise.
    Clip& clip() const { return *display_; }

private:
    ClipHandle display_;
    ClipHandle bigHand_;
    std::optional<Point> coinsFrom_;
};

/// Adds a clip on top of the scene as a layer: having no name, it lets the scene find its children as its
/// own.
ClipHandle addLayer(Clip& scene, std::string_view symbol);

}  // namespace pinewood
