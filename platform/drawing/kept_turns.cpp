/*
 * Draws turned pictures and keeps the resampled pixels of those that come again unchanged. The
 * first drawing merely notes the placing; a repeat stores the pixels if the budget allows, and
 * later ones lay them down. Ending a picture forgets what it did not draw.
 */
#include "platform/drawing/kept_turns.h"

namespace pinewood {

void KeptTurns::draw(Image& canvas, const PreparedImages::Placed& placed, float alpha) {
    const Image& image = *placed.image;
    const auto resampling = canvas.resamplingOf(image, placed.transform, alpha);
    if (!resampling || !canvas.reaches(resampling->box)) return canvas.draw(image, placed.transform, alpha);
    const auto& [t, box, share] = *resampling;
    const auto [kept, first] = kept_.try_emplace(
        Key{&image, {t.a, t.b, t.c, t.d, t.tx, t.ty}, {box.x1, box.y1, box.x2, box.y2}, share});
    Kept& part = kept->second;
    part.picture = picture_;
    const int width = box.x2 - box.x1;
    const int height = box.y2 - box.y1;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Pixels already stored are used even if the budget has since shrunk.
    if (first || (part.pixels.empty() && bytes_ + bytes > budget_)) {
        part.image = placed.image;
        return canvas.draw(image, placed.transform, alpha);
    }
    PixelRows rows{part.pixels.data(), width, height, width, box.x1, box.y1};
    if (part.pixels.empty()) {
        part.pixels.resize(bytes / 4);
        rows.pixels = part.pixels.data();
        bytes_ += bytes;
        // The whole box is resampled, not just the clip, so that the pixels serve whatever part is
        // redrawn later.
        resampleOver(rows, false, image.rows(), t, share, box);
    }
    canvas.lay(rows);
}

void KeptTurns::endPicture(std::size_t bytes) {
    std::erase_if(kept_, [&](const auto& entry) {
        const bool gone = entry.second.picture != picture_;
        // Subtracted before the entry goes, so that `bytes_` matches what is stored.
        if (gone) bytes_ -= entry.second.pixels.size() * 4;
        return gone;
    });
    budget_ = bytes;
    ++picture_;
}

void KeptTurns::clear() {
    kept_.clear();
    bytes_ = 0;
}

}  // namespace pinewood
