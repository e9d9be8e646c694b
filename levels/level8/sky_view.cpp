/*
 * Plays one look through the telescope, from zooming in to zooming out. open() starts the clip;
 * after the "telescopeZoomIn" callback and a short settling time search_ exists, and tick() begins
 * to move the sky. A body that shows at an edge must then be brought to the middle, where it talks
 * or gets a caption, until planetDialogEnd() closes the view. search_ and talking_ tell tick()
 * which phase it is in.
 */
#include "levels/level8/sky_view.h"

#include "stage/stage.h"

namespace pinewood {
namespace {

constexpr int kSettlingFrames = 5;
constexpr int kFramesBeforeTalk = 6;
constexpr int kStarCaptionFrames = 84;
constexpr int kFruitlessSwipes = 12;
/// Once the sky has stood still so long, the hand shows the swipe again: as soon as a bubble would show.
constexpr int kStillFrames = 5;

/// Something hidden in the sky, which shows once it has been at an edge of the view for that many frames.
struct Body {
    std::string_view name;
    int frames;
};

constexpr Body kPlanets[]{{"p1", 2}, {"p2", 12}};
constexpr Body kStars[]{{"p3", 5}};

}  // namespace

SkyView::SkyView(PlayStep& step) : step_(step) {
    step.on("telescopeZoomIn", [this] { telescopeZoomIn(); });
    step.on("planetDialogEnd", [this] { planetDialogEnd(); });
    step.on("showCaption", [this] { zoom()["text1"].gotoAndStop(currentChar_); });
    step.on("hideCaption", [this] { zoom()["text1"].gotoAndStop("blank"); });
}

void SkyView::open(std::string_view currentChar) {
    currentChar_ = currentChar;
    step_.gotoAndStop("screen2");
    step_["BG"].gotoAndStop(currentChar);
    zoom()["galaxy.clouds"].visible = currentChar == "liam";
    zoom().gotoAndPlay("play1");
    step_.playEffects("swish");
}

void SkyView::telescopeZoomIn() {
    step_.busy = false;
    showSwipeHint();
    step_.delays.after(kSettlingFrames, "sky", [this] {
        // The pan starts from where the galaxy and the pointer are now, so that the first swipe
        // does not make the sky jump.
        search_ = Search{.pan = SkyPan(zoom()["galaxy"].x, step_.stage().pointer())};
    });
}

void SkyView::showSwipeHint() {
    zoom()["swipeHand"].gotoAndPlay(2);
}

void SkyView::press(Point at) {
    if (search_) search_->pan.press(at);
}

void SkyView::tick(bool covered) {
    if (talking_) moveLips();
    // The lips go on under a cover, but the search halts: neither swipes nor frames at an edge are
    // counted.
    if (!search_ || covered) return;
    swipe();
    if (currentChar_ == "liam") {
        // Each frame that moves the sky counts as a swipe, so one drag lasting 12 frames ends this
        // look. That also clears search_, hence the return before it is read again.
        if (search_->swipes >= kFruitlessSwipes) planetDialogEnd();
        return;
    }
    if (!search_->currentPlanet) checkHit();
    if (search_->currentPlanet) checkPlanetPosition();
}

void SkyView::swipe() {
    if (!search_->pan.getMouseDirection(step_.stage().pointer())) return;
    ++search_->swipes;
    zoom()["galaxy"].x = search_->pan.x();
    zoom()["swipeHand"].gotoAndStop(1);
    step_.delays.after(kStillFrames, "sky", [this] { showSwipeHint(); });
}

void SkyView::checkHit() {
    const bool stars = currentChar_ == "jack";
    for (const Body& body : stars ? std::span<const Body>(kStars) : kPlanets) {
        Clip& clip = zoom()["galaxy"][body.name];
        if (!clip.overlaps(zoom()["hitLeft"]) && !clip.overlaps(zoom()["hitRight"])) continue;
        // Frames add up over separate visits, and also while the sky stands still: 5 at one edge
        // and 7 at the other make the 12 of "p2".
        if (++search_->framesAtEdge[body.name] >= body.frames) {
            clip.gotoAndStop(currentChar_);
            clip.show();
            search_->currentPlanet = clip.handle();
        }
        return;
    }
}

void SkyView::checkPlanetPosition() {
    // A copy, since the reset below destroys the Search that holds this handle.
    const ClipHandle found = search_->currentPlanet;
    if (!(*found)["hit"].overlaps(zoom()["hitPlanet"])) return;
    search_.reset();
    zoom()["swipeHand"].gotoAndStop(1);
    (*found)["burst"].gotoAndStop("found");
    const bool stars = currentChar_ == "jack";
    step_.playEffects(stars ? "starFound" : "planetFound");
    step_.delays.after(kFramesBeforeTalk, "sky", [this, found, stars] {
        if (stars) return presentStars();
        found->gotoAndStop(currentChar_ + "1");
        talking_ = found;
    });
}

void SkyView::presentStars() {
    zoom()["text1"].gotoAndStop(currentChar_);
    step_.delays.after(kStarCaptionFrames, "sky", [this] { planetDialogEnd(); });
}

/// The mouth's frames go from shut to wide open.
void SkyView::moveLips() const {
    const Stage& stage = step_.stage();
    const float opening =
        stage.speech.mouthOpening(currentChar_ == "jas" ? "moon" : "venus", stage.seconds());
    Clip& mouth = (*talking_)["mouth"];
    // An opening of 0 gives frame 1, and 1 the last frame: with 5 frames, 0.5 gives 1 + lround(0.5
    // * 4) = 3.
    mouth.gotoAndStop(1 +
                      static_cast<int>(std::lround(opening * static_cast<float>(mouth.totalFrames() - 1))));
}

void SkyView::planetDialogEnd() {
    step_.busy = true;
    // A swipe hint still waiting would otherwise play during the closing zoom.
    step_.delays.cancel("sky");
    search_.reset();
    talking_.reset();
    zoom()["text1"].gotoAndStop("blank");
    zoom().gotoAndPlay("play2");
}

}  // namespace pinewood
