/*
 * Turns a caption into an image whose origin is the caption's anchor: the middle of its height,
 * and its left edge, centre or right edge by alignment. Text is broken into lines, measured, and
 * rendered line by line into a box with a margin, then outlined if the outline's colour is not
 * fully clear. Measuring uses the size the font has at that moment, so the size is set before
 * lines are broken.
 */
#include "platform/drawing/lettering.h"

#include <sstream>

namespace pinewood {
namespace {

constexpr float kDensity = Picture::kPixelsPerUnit;
// As shares of the size.
constexpr float kLinePitch = 1.2F;
constexpr float kBaselineBelowMiddle = 0.35F;
constexpr float kOutlineWidth = 0.09F;
constexpr float kMargin = 0.3F;

// Stamps the tinted shape in a ring, a step of 22.5 degrees apart, and lays the letters on top
// last so that they stay whole. The ring's radius, 0.09 of the size, stays within the margin of
// 0.3.
Image outlined(const Image& letters, const Caption& caption) {
    constexpr int kStamps = 16;
    const Image shape = letters.tinted(caption.outline);
    Image result(letters.width(), letters.height(), letters.box);
    for (int i = 0; i < kStamps; ++i) {
        const Transform turn = Transform::placing({}, 360.0F * static_cast<float>(i) / kStamps);
        result.draw(shape, Transform::placing(turn(Point{caption.size * kOutlineWidth, 0})));
    }
    result.draw(letters, {});
    return result;
}

}  // namespace

Lettering::Lettering(Bytes font) {
    TTF_Init();
    // The font goes on reading from these bytes while it is open, so they must outlive it. The
    // size of 1 only serves until a caption sets its own.
    font_.reset(TTF_OpenFontRW(SDL_RWFromConstMem(font.data(), static_cast<int>(font.size())), 1, 1));
    if (font_) TTF_SetFontHinting(font_.get(), TTF_HINTING_NONE);
}

Lettering::~Lettering() {
    // Closed by hand, as the member would otherwise be destroyed only after the library has shut
    // down.
    font_.reset();
    TTF_Quit();
}

float Lettering::widthOf(const std::string& text) const {
    int width = 0;
    TTF_SizeUTF8(font_.get(), text.c_str(), &width, nullptr);
    return static_cast<float>(width) / kDensity;
}

std::vector<std::string> Lettering::linesOf(const Caption& caption) const {
    std::vector<std::string> lines;
    std::istringstream paragraphs(caption.text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        lines.emplace_back();
        std::istringstream words(paragraph);
        for (std::string word; words >> word;) {
            const std::string longer = lines.back().empty() ? word : lines.back() + " " + word;
            // A word wider than the wrap width still gets a line to itself, and a width of 0 never
            // wraps.
            if (caption.wrapWidth > 0 && !lines.back().empty() && widthOf(longer) > caption.wrapWidth) {
                lines.push_back(word);
            } else {
                lines.back() = longer;
            }
        }
    }
    return lines;
}

Image Lettering::set(const Caption& caption) {
    if (!font_) return {1, 1, {0, 0, 1, 1}};
    TTF_SetFontSize(font_.get(), static_cast<int>(caption.size * kDensity));
    const std::vector<std::string> lines = linesOf(caption);
    const float leftShare = caption.align == Caption::Align::Left    ? 0
                            : caption.align == Caption::Align::Right ? 1
                                                                     : 0.5F;
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, widthOf(line));

    const float pitch = caption.size * kLinePitch;
    const float height = pitch * static_cast<float>(lines.size());
    const float margin = std::ceil(caption.size * kMargin);
    const Rect box{std::floor(-widest * leftShare) - margin, std::floor(-height / 2) - margin,
                   std::ceil(widest) + 2 * margin, std::ceil(height) + 2 * margin};
    Image letters(static_cast<int>(box.w * kDensity), static_cast<int>(box.h * kDensity), box);

    const SDL_Color colour{caption.colour.r, caption.colour.g, caption.colour.b, 255};
    // At size 10, two lines have a pitch of 12 and a height of 24, so their baselines lie at about
    // -2.5 and 9.5; taking off the ascent gives each line's top edge.
    float top = (pitch - height) / 2 + caption.size * kBaselineBelowMiddle -
                static_cast<float>(TTF_FontAscent(font_.get())) / kDensity;
    for (const std::string& line : lines) {
        if (Surface set{TTF_RenderUTF8_Blended(font_.get(), line.c_str(), colour)}) {
            const float width = static_cast<float>(set->w) / kDensity;
            const Rect place{std::round(-width * leftShare), std::round(top), width,
                             static_cast<float>(set->h) / kDensity};
            letters.draw(Image(*set, place), {});
        }
        // Moves on even when nothing was rendered, so a blank line keeps its height.
        top += pitch;
    }
    return caption.outline.a == 0 ? std::move(letters) : outlined(letters, caption);
}

}  // namespace pinewood
