/*
 * Checks the software drawing from whole pictures down to its single steps. The Drawing fixture
 * makes PNG squares, composes lists of commands on a small white canvas and reads the pixels back.
 * Some tests there compare a compositor that redraws only changes with one that draws everything.
 * The later tests call resampling, stretching and box merging directly and hold them against
 * pixman or a simpler general version. The last ones need no pixels: they check when slow parts
 * are held still and which entry a full cache forgets.
 */
#include <SDL_image.h>

#include <deque>
#include <random>

#include "platform/drawing/compositor.h"
#include "platform/drawing/resample.h"
#include "platform/drawing/steady.h"
#include "platform/drawing/stretch.h"
#include "platform/sequences.h"
#include "tests/platform/scratch.h"

namespace pinewood {
namespace {

using Kind = DrawCommand::Kind;

constexpr Colour kRed{255, 0, 0, 255};
constexpr Colour kBlack{0, 0, 0, 255};
constexpr Colour kWhite{255, 255, 255, 255};
// Masks off the top byte of a pixel, which carries no colour. The same value is white, the colour
// of the canvas where nothing is drawn.
constexpr std::uint32_t kRgb = 0xffffff;

std::vector<std::uint32_t> pixelsOf(const Compositor& compositor) {
    // The pixels are copied, so the result stays as it is when the compositor draws again. Pixel
    // x, y is at y * width + x.
    const Image& canvas = compositor.canvas();
    const auto* first = static_cast<const std::uint32_t*>(canvas.pixels());
    std::vector<std::uint32_t> pixels(first, first + canvas.bytes() / sizeof *first);
    for (std::uint32_t& pixel : pixels) pixel &= kRgb;
    return pixels;
}

/// The most that any colour channel differs by between two pictures of the same size.
int mostDifference(const std::vector<std::uint32_t>& one, const std::vector<std::uint32_t>& other) {
    // Only the three colour channels count; the top byte is passed over. The second picture must
    // have at least as many pixels as the first.
    int most = 0;
    for (std::size_t i = 0; i < one.size(); ++i) {
        for (const unsigned shift : {0U, 8U, 16U}) {
            most = std::max(most, std::abs(static_cast<int>((one[i] >> shift) & 255U) -
                                           static_cast<int>((other[i] >> shift) & 255U)));
        }
    }
    return most;
}

/// Lays `source` on `pixels`, a square of `side` opaque pixels, by pixman's general path: bilinear, at
/// `alpha`, with `toSource` taking the target's pixels to the source's.
void composeGenerally(pixman_op_t op, pixman_image_t* source, std::vector<std::uint32_t>& pixels, int side,
                      const Transform& toSource, float alpha) {
    // The image works directly on the vector's memory, so the composed pixels end up in `pixels`
    // without a copy. The stride is in bytes, four a pixel.
    const Handle<pixman_image_t, pixman_image_unref> target(
        pixman_image_create_bits(PIXMAN_x8r8g8b8, side, side, pixels.data(), side * 4));
    // Pixman's matrix holds 16.16 fixed-point numbers, in which 1.0 is 65536.
    const auto fixed = [](float value) { return pixman_double_to_fixed(value); };
    const pixman_transform_t matrix{{{fixed(toSource.a), fixed(toSource.c), fixed(toSource.tx)},
                                     {fixed(toSource.b), fixed(toSource.d), fixed(toSource.ty)},
                                     {0, 0, pixman_fixed_1}}};
    // Pixman asks for each target pixel where it lies in the source, so it needs the inverse of
    // the placing. The setting stays on the source, and the next call replaces it.
    pixman_image_set_transform(source, &matrix);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // A solid mask whose alpha scales the whole source: 0.5 becomes 32767 of 65535.
    const pixman_color_t share{0, 0, 0, static_cast<std::uint16_t>(alpha * 0xffff)};
    const Handle<pixman_image_t, pixman_image_unref> veil(pixman_image_create_solid_fill(&share));
    pixman_image_composite32(op, source, veil.get(), target.get(), 0, 0, 0, 0, 0, 0, side, side);
}

class Drawing : public Scratch {
protected:
    // Both the canvas's side in pixels and the stage's in units, so that by default one unit is
    // one pixel and tests can use positions as pixel indexes.
    static constexpr int kSide = 128;

    /// A square around the origin, within a `margin` of clear black.
    const Picture* square(int side, Colour colour, int margin = 2) {
        // A side of 20 with a margin of 2 makes 24 units, so the picture's box runs from -12 to 12
        // and the image has 48 pixels each way at two a unit.
        const int whole = side + 2 * margin;
        const int density = Picture::kPixelsPerUnit;
        // SDL fills a new surface with zeros, which in this format is clear black; the margin is
        // what remains of it around the filled square.
        const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, whole * density, whole * density, 32,
                                                             SDL_PIXELFORMAT_ARGB8888));
        const SDL_Rect inside{margin * density, margin * density, side * density, side * density};
        SDL_FillRect(surface.get(), &inside, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
        IMG_SavePNG(surface.get(), (directory / "square.png").c_str());
        const auto size = static_cast<float>(whole);
        // The Picture only refers to the file's bytes, which files_ keeps. Both containers are
        // deques because adding to a deque leaves its elements where they are, so pictures handed
        // out earlier stay valid. The file on disk may be overwritten by the next square.
        return &pictures_.emplace_back(Picture{files_.emplace_back(bytesOf(directory / "square.png")),
                                               {-size / 2, -size / 2, size, size},
                                               margin == 0});
    }

    // Also used on a compositor that has drawn already, to make its next picture a whole one. With
    // 171 pixels for 128 units, a unit is about 1.34 pixels.
    void start(Compositor& compositor, int pixels = kSide) const {
        compositor.setFont(font_);
        compositor.resize(pixels, pixels, {0, 0, kSide, kSide});
    }

    /// That something was drawn again, and nothing of the pixels of `still`.
    static void expectLeftAlone(const std::vector<pixman_box32_t>& changes, const PixelBox& still) {
        // Without this check, a compositor that redrew nothing at all would pass the loop below.
        ASSERT_FALSE(changes.empty());
        for (const pixman_box32_t& box : changes) {
            // The boxes' far sides are exclusive, so a change that ends at 54 leaves a part that
            // starts at 54 alone.
            const bool onIt =
                box.x1 < still.x2 && box.x2 > still.x1 && box.y1 < still.y2 && box.y2 > still.y1;
            EXPECT_FALSE(onIt) << box.x1 << "," << box.y1 << " to " << box.x2 << "," << box.y2;
        }
    }

    std::vector<std::uint32_t> drawn(const DrawList& list) const {
        // A new compositor each time, so nothing of an earlier list can show or be reused.
        Compositor compositor;
        start(compositor);
        compositor.compose(list);
        return pixelsOf(compositor);
    }

    /// The centre of all that is not white, weighed by how little blue it has.
    Point centreOfInk(const DrawList& list) const {
        const auto pixels = drawn(list);
        double x = 0;
        double y = 0;
        double total = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const auto [row, column] = std::div(static_cast<int>(i), kSide);
            // White has no ink, while black and red have the full 255. If all is white, the total
            // is zero and the centre is not a number, which no EXPECT_NEAR accepts.
            const double ink = 255 - (pixels[i] & 255);
            // The half moves from a pixel's index to its middle: a square covering columns 50 to
            // 69 has its centre at 60.
            x += ink * (column + 0.5);
            y += ink * (row + 0.5);
            total += ink;
        }
        return {static_cast<float>(x / total), static_cast<float>(y / total)};
    }

private:
    std::vector<std::uint8_t> font_ = bytesOf(CONTENT_DIRECTORY "/font/Andika-Bold.ttf");
    // Declared before the pictures that refer to these bytes, and so destroyed after them.
    std::deque<std::vector<std::uint8_t>> files_;
    std::deque<Picture> pictures_;
};

TEST_F(Drawing, ASlowPartGlidesBetweenPixels) {
    constexpr float kMostError = 0.26F;  // Half a pixel of the drawing, which has two for each unit.
    const Picture* part = square(20, kBlack);
    for (const float degrees : {0.0F, 3.0F, 40.0F}) {
        // An eighth has an exact binary value, so the loop takes nine positions and does reach 61.
        // A part snapped to whole pixels would be up to half a unit off, more than the error
        // allowed.
        for (float x = 60; x <= 61; x += 0.125F) {
            const Point centre =
                centreOfInk({{.transform = Transform::placing({x, 50}, degrees), .picture = part}});
            EXPECT_NEAR(centre.x, x, kMostError) << degrees;
            EXPECT_NEAR(centre.y, 50, kMostError) << degrees;
        }
    }
}

TEST_F(Drawing, ClearPixelsLeaveNoDarkFringe) {
    // The square's margin is black with no alpha. Were colours mixed without regard to alpha, that
    // black would darken the edges, and a white part on white would become visible.
    const DrawList whiteOnWhite{
        {.transform = Transform::placing({60.3F, 50.6F}, 17, 1.7F, -0.4F), .picture = square(20, kWhite)}};
    EXPECT_THAT(drawn(whiteOnWhite), testing::Each(kRgb));
}

TEST_F(Drawing, ADamagedPictureIsLeftOut) {
    // A copy, so that shortening its data leaves the fixture's picture whole.
    Picture damaged = *square(20, kBlack, 0);
    // Half a file still starts like a PNG and fails only while it is decoded; three bytes do not
    // even fill a PNG's signature. Both lengths are worked out before the first cut.
    for (const std::size_t length : {damaged.png.size() / 2, std::size_t{3}}) {
        damaged.png = damaged.png.first(length);
        EXPECT_THAT(drawn({{.picture = &damaged}}), testing::Each(kRgb));
    }
}

TEST_F(Drawing, NestedMasksShowOnlyWhatBothCover) {
    const Picture* hole = square(40, kBlack);
    // The holes cover 20 to 60 and 40 to 80 along both axes, so the red fill may show only from 40
    // to 60.
    const auto pixels = drawn({{Kind::BeginMask, Transform::placing({40, 40}), 1, hole},
                               {Kind::BeginMask, Transform::placing({60, 60}), 1, hole},
                               {.kind = Kind::Fill, .colour = kRed, .box = {0, 0, kSide, kSide}},
                               {Kind::EndMask},
                               {Kind::EndMask}});
    EXPECT_EQ(pixels[50 * kSide + 50], 0xff0000);
    // The pixels shown are 20 by 20, which leaves 16384 - 400 = 15984 white ones. This count also
    // catches a stray pixel anywhere else.
    EXPECT_EQ(seq::count(pixels, kRgb), kSide * kSide - 20 * 20);
}

TEST_F(Drawing, CaptionsLieWhereTheirAlignmentSays) {
    // The letters are the same mirrored, so the centre of their ink is the middle of the text.
    const auto centre = [&](Caption::Align align) {
        return centreOfInk(
            {{.kind = Kind::Caption,
              .transform = Transform::placing({64, 64}),
              .caption = {
                  .text = "HOH HOH", .size = 20, .wrapWidth = 60, .align = align, .colour = kBlack}}});
    };
    EXPECT_NEAR(centre(Caption::Align::Centre).x, 64, 1.5);
    EXPECT_NEAR(centre(Caption::Align::Centre).y, 64, 1.5);
    // Left-aligned text starts at the point and right-aligned text ends there, so its middle lies
    // half a line, about 22 units, to one side. The tolerance leaves room for the font's spacing.
    EXPECT_NEAR(centre(Caption::Align::Left).x, 64 + 22, 4);
    EXPECT_NEAR(centre(Caption::Align::Right).x, 64 - 22, 4);
}

TEST_F(Drawing, OnlyWhatHasChangedIsRedrawn) {
    Compositor compositor;
    start(compositor);
    DrawList list{{.transform = Transform::placing({64, 64}), .picture = square(kSide, kRed, 0)},
                  {.transform = Transform::placing({16, 16}), .picture = square(10, kBlack)}};
    // The first picture draws everything; the same list again must report no change.
    compositor.compose(list);
    EXPECT_TRUE(compositor.compose(list).empty());

    list.insert(list.begin(), {.transform = Transform::placing({90, 90}), .picture = list[1].picture});
    EXPECT_TRUE(compositor.compose(list).empty()) << "it lies behind the backdrop";

    // The small picture is 14 units wide with its margin and stands at 16, so a redraw has no
    // reason to reach the right half of the canvas.
    list.back().transform.tx += 1;
    const auto changes = compositor.compose(list);
    ASSERT_FALSE(changes.empty());
    for (const pixman_box32_t& box : changes) EXPECT_LE(box.x2, kSide / 2);
}

TEST_F(Drawing, APartThatGoesLeavesThePartsBetweenItAndAnotherChangeAlone) {
    Compositor compositor;
    start(compositor);
    const Picture* small = square(10, kBlack);
    DrawList list{{.transform = Transform::placing({16, 16}), .picture = small},
                  {.transform = Transform::placing({64, 64}), .picture = square(20, kRed)},
                  {.transform = Transform::placing({110, 110}), .picture = small}};
    compositor.compose(list);
    // Removing the first part moves the others up a place in the list. Comparing the lists place
    // by place would take the red square for changed, though it stands still between two real
    // changes.
    list.erase(list.begin());
    list.back().transform.tx += 1;
    expectLeftAlone(compositor.compose(list), {54, 54, 74, 74});
}

TEST_F(Drawing, APartThatMovesDrawsAgainOnlyWhereItHasInk) {
    Compositor compositor;
    start(compositor);
    // A small square in the middle of a picture that is mostly clear, and a still part in its clear corner.
    DrawList list{{.transform = Transform::placing({60, 60}, 10), .picture = square(10, kRed, 20)},
                  {.transform = Transform::placing({42, 42}), .picture = square(6, kBlack, 0)}};
    compositor.compose(list);
    // The moving picture's box is 50 units wide and covers the still part at 39 to 45, but its ink
    // is a square of 10 around 60. Redrawing by the box alone would touch the still part.
    list.front().transform = Transform::placing({61, 60}, 12);
    expectLeftAlone(compositor.compose(list), {39, 39, 45, 45});
}

TEST_F(Drawing, AnOpaquePartOnWholePixelsLiesExactlyThereEvenAcrossTheEdge) {
    const Picture* red = square(20, kRed, 0);
    // The square covers 30 to 50 by 20 to 40 in the first case; in the second it crosses the left
    // edge, and in the third both the right and the bottom one.
    for (const Point at : {Point{40, 30}, Point{-5, 60}, Point{120, 125}}) {
        Compositor compositor;
        start(compositor);
        DrawList list{{Kind::Picture, Transform::placing(at), 1, red}};
        compositor.compose(list);
        // Something that comes and goes over its corner has it drawn again there alone.
        list.push_back({Kind::Fill, Transform::placing(at), 1, nullptr, kBlack, {0, 0, 4, 4}});
        compositor.compose(list);
        list.pop_back();
        compositor.compose(list);
        const std::vector<std::uint32_t> pixels = pixelsOf(compositor);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Tested at the pixel's middle: with the centre at 40, pixel 30 is 9.5 away and
                // inside, pixel 29 is 10.5 away and outside. Nothing may be blended at the border.
                const bool inside = std::abs(static_cast<float>(x) + 0.5F - at.x) < 10 &&
                                    std::abs(static_cast<float>(y) + 0.5F - at.y) < 10;
                ASSERT_EQ(pixels[y * kSide + x], inside ? 0xff0000U : kRgb)
                    << "at " << at.x << ", " << at.y << ": pixel " << x << ", " << y;
            }
        }
    }
}

TEST_F(Drawing, RedrawingTheChangesGivesTheSamePixelsAsDrawingAll) {
    const std::array pictures{square(20, kRed), square(50, kBlack), square(10, kRed, 16),
                              square(kSide, {0, 90, 0, 255}, 0)};
    // A fixed seed, so that a failing round comes again on the next run.
    std::mt19937 random(1);
    const auto below = [&](std::size_t limit) { return random() % limit; };
    // From -36 to 163.9 in tenths, so parts also cross the canvas's edges or lie wholly outside.
    // It serves as an angle as well.
    const auto anywhere = [&] { return static_cast<float>(below(2000)) / 10 - 36; };
    const auto anyCommand = [&]() -> DrawCommand {
        // From 0 to 1.9; the zero covers parts that have shrunk to nothing.
        const float scale = static_cast<float>(below(20)) / 10;
        const auto place =
            Transform::placing({anywhere(), anywhere()}, below(2) ? anywhere() : 0, scale, scale);
        // All five candidates are built before one is picked. They cover plain, tinted and
        // half-faded pictures, halos, fills and captions.
        const std::array<DrawCommand, 5> choices{
            {{Kind::Picture, place, 1, pictures[below(pictures.size())]},
             {Kind::Picture, place, 0.5F, pictures[below(2)], {0, 0, 255, 128}},
             {Kind::Halo, place, 1, pictures[0], kRed},
             {Kind::Fill, place, 1, nullptr, kBlack, {0, 0, 30, 20}},
             {.kind = Kind::Caption, .transform = place, .caption = {.text = "Hi", .colour = kRed}}}};
        return choices[below(choices.size())];
    };

    for (const int pixels : {kSide, 171}) {
        Compositor patched;
        Compositor whole;
        start(patched, pixels);
        DrawList parts(6);
        std::generate(parts.begin(), parts.end(), anyCommand);
        for (int round = 0; round < 300; ++round) {
            // Each round changes one of the six parts and keeps the rest, so there is something to
            // leave undrawn.
            parts[below(parts.size())] = anyCommand();
            DrawList list = parts;
            // Leaves a part out of this round's list only; `parts` keeps it, so it usually comes
            // back in the next.
            if (below(3) == 0) list.erase(list.begin() + static_cast<long>(below(list.size())));
            if (round % 20 >= 10) {
                // The mask's end goes in first, at index 4 or later since at least five parts
                // remain. Its beginning then goes in at index 3 or earlier, so the two are always
                // in order and the last part lies outside.
                list.insert(list.end() - 1, {Kind::EndMask});
                list.insert(list.begin() + static_cast<long>(below(4)),
                            {Kind::BeginMask, Transform::placing({40, 40}, 10), 1, pictures[1]});
            }
            patched.compose(list);
            // Starting again makes this compositor draw the whole list, while `patched` builds on
            // all its earlier rounds. An area missed once can therefore still show up rounds
            // later.
            start(whole, pixels);
            whole.compose(list);
            ASSERT_TRUE(pixelsOf(patched) == pixelsOf(whole)) << pixels << " pixels, round " << round;
        }
    }
}

TEST_F(Drawing, APartThatLeavesAMaskWithoutMovingIsRedrawn) {
    const DrawCommand mask{Kind::BeginMask, Transform::placing({16, 16}), 1, square(10, kBlack)};
    const DrawCommand other{Kind::Picture, mask.transform, 1, mask.picture};
    const DrawCommand part{Kind::Picture, Transform::placing({100, 100}), 1, mask.picture};
    Compositor compositor;
    start(compositor);
    compositor.compose({mask, part, other, {Kind::EndMask}});
    // The part keeps its place in the list and its command is the same, but it now comes before
    // the mask instead of inside it. Comparing commands alone would miss that and leave its pixel
    // white.
    compositor.compose({other, part, mask, {Kind::EndMask}});
    EXPECT_EQ(pixelsOf(compositor)[100 * kSide + 100], 0U);
}

TEST(Resampling, TurnedAndMirroredPartsComeOutAsTheGeneralPathDrawsThem) {
    constexpr int kSource = 40;
    constexpr int kTarget = 96;
    const Handle<pixman_image_t, pixman_image_unref> source(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kSource, kSource, nullptr, 0));
    // Pixman allocates the memory itself. A row is 40 pixels of four bytes, so the rows follow
    // each other without gaps and can be indexed by kSource.
    auto* texels = reinterpret_cast<std::uint32_t*>(pixman_image_get_data(source.get()));
    for (int y = 0; y < kSource; ++y) {
        for (int x = 0; x < kSource; ++x) {
            // Premultiplied: a soft disc over a gradient.
            const auto alpha =
                static_cast<std::uint32_t>(std::clamp(400 - 20 * std::hypot(x - 20, y - 20), 0.0, 255.0));
            // Alpha is 255 up to 7.25 texels from the middle and falls to 0 at 20. Each colour is
            // its share of alpha and never above it, as premultiplied pixels require.
            const std::uint32_t red = alpha * static_cast<std::uint32_t>(x) / kSource;
            const std::uint32_t green = alpha * static_cast<std::uint32_t>(y) / kSource;
            texels[y * kSource + x] = alpha << 24U | red << 16U | green << 8U | alpha / 2;
        }
    }
    struct Case {
        float degrees;
        float scaleX;
        float scaleY;
        float alpha;
    };
    // Among the cases are mirrored axes, a quarter turn, sizes that shrink and grow, and a turn of
    // 1e-7 degrees, whose sine is tiny but not zero.
    for (const auto [degrees, scaleX, scaleY, alpha] :
         {Case{17, 1, 1, 1}, Case{0, -1, 1, 1}, Case{-30, -0.6F, 0.8F, 1}, Case{200, 1.7F, 1.7F, 0.5F},
          Case{90, 1, 1, 1}, Case{1e-7F, 1, 1, 1}, Case{2.5F, 0.98F, 1.01F, 1}, Case{-1.5F, -1, 1, 0.5F}}) {
        // The right-hand placing comes first: it brings the source's middle, 20, 20, to the
        // origin, so that the turn and scale happen around the middle and not around a corner.
        const Transform placing = Transform::placing({47.3F, 51.6F}, degrees, scaleX, scaleY) *
                                  Transform::placing({-kSource / 2, -kSource / 2});
        const Transform toSource = placing.inverse();
        // An opaque ground of mixed colour, on which both wrong blending and pixels left undrawn
        // can be seen.
        std::vector<std::uint32_t> ours(kTarget * kTarget, 0xff406080);
        std::vector<std::uint32_t> general = ours;
        // Alpha is passed in parts of 256, so 1 becomes 256 and 0.5 becomes 128.
        resampleOver({ours.data(), kTarget, kTarget, kTarget}, true, {texels, kSource, kSource, kSource},
                     toSource, static_cast<std::uint32_t>(alpha * 256), {0, 0, kTarget, kTarget});
        // Where the CPU lays eight pixels at a time, they are those that two at a time give.
        std::vector<std::uint32_t> narrow = general;
        allowWideResampling(false);
        resampleOver({narrow.data(), kTarget, kTarget, kTarget}, true, {texels, kSource, kSource, kSource},
                     toSource, static_cast<std::uint32_t>(alpha * 256), {0, 0, kTarget, kTarget});
        // The switch holds for later calls too, so it is turned back before the next case draws.
        allowWideResampling(true);
        EXPECT_EQ(narrow, ours) << degrees << " degrees, " << scaleX << " by " << scaleY;

        composeGenerally(PIXMAN_OP_OVER, source.get(), general, kTarget, toSource, alpha);
        const int most = mostDifference(ours, general);
        // The wide and narrow paths must agree exactly, but pixman rounds in its own way, so a
        // channel may differ from it by up to 3 of 255.
        EXPECT_LE(most, 3) << degrees << " degrees, " << scaleX << " by " << scaleY;

        // Resampled onto clear rows of their own, which lie elsewhere, and laid from those, the pixels are
        // the same.
        const PixelBox piece{3, 5, kTarget - 1, kTarget - 2};
        const int width = piece.x2 - piece.x1;
        const int height = piece.y2 - piece.y1;
        std::vector<std::uint32_t> kept(static_cast<std::size_t>(width * height));
        // The rows start at 3, 5 of the target, so the first of the 92 by 89 kept pixels stands
        // for that place. Without this offset the piece would be laid at the target's corner.
        const PixelRows keptRows{kept.data(), width, height, width, piece.x1, piece.y1};
        resampleOver(keptRows, false, {texels, kSource, kSource, kSource}, toSource,
                     static_cast<std::uint32_t>(alpha * 256), piece);
        std::vector<std::uint32_t> laid(kTarget * kTarget, 0xff406080);
        layOver({laid.data(), kTarget, kTarget, kTarget}, true, keptRows, {0, 0, kTarget, kTarget});
        // Only the piece is compared, since beyond it `laid` still has the plain ground while
        // `ours` has the drawing.
        for (int y = piece.y1; y < piece.y2; ++y) {
            for (int x = piece.x1; x < piece.x2; ++x) {
                ASSERT_EQ(laid[y * kTarget + x], ours[y * kTarget + x])
                    << degrees << " degrees, at " << x << ", " << y;
            }
        }
    }
}

TEST(Merging, BoxesOnTilesComeOutAsTheGeneralMerging) {
    constexpr int kTile = 8;
    // Arrays can be compared and printed by the test library, unlike pixman's boxes. The order of
    // the boxes is compared as well.
    const auto listed = [](const std::vector<pixman_box32_t>& boxes) {
        std::vector<std::array<int, 4>> list;
        list.reserve(boxes.size());
        for (const auto& [x1, y1, x2, y2] : boxes) list.push_back({x1, y1, x2, y2});
        return list;
    };
    std::mt19937 random(11);
    // On a canvas that is whole tiles and on one that ends inside them; boxes that reach past it, lie outside
    // or are empty, and many that meet, overlap or stand above each other with the same sides.
    for (const auto& [width, height] : {std::pair{160, 96}, std::pair{83, 61}}) {
        // Starts two tiles before the canvas and ends up to two past it: for a width of 83,
        // multiples of 8 from -16 to 96.
        const auto along = [&](int size) {
            return kTile * std::uniform_int_distribution(-2, size / kTile + 2)(random);
        };
        for (int round = 0; round < 300; ++round) {
            std::vector<pixman_box32_t> boxes(std::uniform_int_distribution(0, 30)(random));
            for (auto& box : boxes) {
                box.x1 = along(width);
                box.y1 = along(height);
                // A side of no tiles gives an empty box, which must add nothing to the result.
                box.x2 = box.x1 + kTile * std::uniform_int_distribution(0, 6)(random);
                box.y2 = box.y1 + kTile * std::uniform_int_distribution(0, 3)(random);
            }
            // Every third round also covers the whole canvas, whose far sides need not lie on a
            // tile: 83 falls between 80 and 88. A round that drew no boxes stays without, so that
            // the empty list is tested too.
            if (round % 3 == 0 && !boxes.empty()) boxes.push_back({0, 0, width, height});
            ASSERT_EQ(listed(mergedTiles(boxes, width, height, kTile)), listed(merged(boxes, width, height)))
                << width << " by " << height << ", round " << round;
        }
    }
}

TEST(Resampling, APictureWithAClearFrameComesOutAsOneWithout) {
    // Coloured up to its edges, where the frame matters.
    constexpr int kWidth = 24;
    constexpr int kHeight = 20;
    // One clear pixel on either side: 26 by 22 pixels around a picture of 24 by 20.
    constexpr int kFramed = kWidth + 2;
    constexpr int kTarget = 80;
    std::vector<std::uint32_t> plain(kWidth * kHeight);
    std::vector<std::uint32_t> framed(kFramed * (kHeight + 2));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Falls from 255 in the first column to 140 in the last, so no edge fades out by
            // itself.
            const auto alpha = static_cast<std::uint32_t>(255 - 5 * x);
            const std::uint32_t pixel =
                alpha << 24U | (alpha * static_cast<std::uint32_t>(y) / kHeight) << 8U | alpha / 3;
            plain[y * kWidth + x] = pixel;
            // Shifted by one row and one column; the border around it keeps the zeros the vector
            // was filled with.
            framed[(y + 1) * kFramed + x + 1] = pixel;
        }
    }
    const PixelRows plainRows{plain.data(), kWidth, kHeight, kWidth};
    // Points at the first pixel inside the frame, index 27, with the framed width as stride. The
    // last value tells that clear pixels surround the rows, so reading one step outside them is
    // allowed; it must not be set for the plain ones.
    const PixelRows framedRows{framed.data() + kFramed + 1, kWidth, kHeight, kFramed, 0, 0, true};
    for (const bool wide : {true, false}) {
        allowWideResampling(wide);
        for (const auto& [degrees, scaleX, scaleY, alpha] : {std::tuple{17.0F, 1.0F, 1.0F, 256U},
                                                             {0.0F, -1.0F, 1.0F, 256U},
                                                             {-30.0F, -0.6F, 0.8F, 256U},
                                                             {200.0F, 1.7F, 1.7F, 128U},
                                                             {90.0F, 1.0F, 1.0F, 256U},
                                                             {1e-7F, 1.0F, 1.0F, 256U}}) {
            const Transform toSource = (Transform::placing({40.3F, 38.6F}, degrees, scaleX, scaleY) *
                                        Transform::placing({-kWidth / 2, -kHeight / 2}))
                                           .inverse();
            std::vector<std::uint32_t> fromPlain(kTarget * kTarget, 0xff406080);
            std::vector<std::uint32_t> fromFramed = fromPlain;
            resampleOver({fromPlain.data(), kTarget, kTarget, kTarget}, true, plainRows, toSource, alpha,
                         {0, 0, kTarget, kTarget});
            // A smaller box than the one above, so that the test also sees whether drawing stays
            // inside it.
            resampleOver({fromFramed.data(), kTarget, kTarget, kTarget}, true, framedRows, toSource, alpha,
                         {2, 1, kTarget - 3, kTarget});
            // Along the edges the frame's pixels are worked out as those inside are, which rounds in another
            // order, by two steps of a channel at most.
            for (int y = 0; y < kTarget; ++y) {
                for (int x = 0; x < kTarget; ++x) {
                    const bool drawn = x >= 2 && x < kTarget - 3 && y >= 1;
                    const std::uint32_t got = fromFramed[y * kTarget + x];
                    // Outside the box the ground must be untouched, with no tolerance at all.
                    const std::uint32_t wanted = drawn ? fromPlain[y * kTarget + x] : 0xff406080;
                    for (const unsigned shift : {0U, 8U, 16U, 24U}) {
                        ASSERT_LE(std::abs(static_cast<int>((got >> shift) & 255U) -
                                           static_cast<int>((wanted >> shift) & 255U)),
                                  drawn ? 2 : 0)
                            << degrees << " degrees, " << (wide ? "wide" : "narrow") << ", at " << x << ", "
                            << y;
                    }
                }
            }
        }
    }
    // The loop ends with the wide path off, so it is turned on again for the tests that follow.
    allowWideResampling(true);
}

TEST(Stretching, ComesOutAsTheGeneralPathDrawsIt) {
    constexpr int kSource = 40;
    constexpr int kFramed = kSource + 2;
    constexpr int kTarget = 96;
    constexpr std::uint32_t kUnder = 0xff406080;
    // A soft disc over a gradient, premultiplied, with a clear frame; and an opaque gradient, coloured up to
    // its edges.
    std::vector<std::uint32_t> disc(kFramed * kFramed);
    std::vector<std::uint32_t> solid(kSource * kSource);
    for (int y = 0; y < kSource; ++y) {
        for (int x = 0; x < kSource; ++x) {
            const auto alpha =
                static_cast<std::uint32_t>(std::clamp(400 - 20 * std::hypot(x - 20, y - 20), 0.0, 255.0));
            const auto red = static_cast<std::uint32_t>(x) * 255 / kSource;
            const auto green = static_cast<std::uint32_t>(y) * 255 / kSource;
            // Written one pixel in from the top and left, which leaves the frame clear. The
            // colours are scaled by alpha here, while the opaque picture below takes them as they
            // are.
            disc[(y + 1) * kFramed + x + 1] =
                alpha << 24U | (alpha * red / 255) << 16U | (alpha * green / 255) << 8U | alpha / 2;
            solid[y * kSource + x] = 0xff000000U | red << 16U | green << 8U | ((x * y) & 255U);
        }
    }
    struct Case {
        float scaleX;
        float scaleY;
        float alpha;
        bool opaque;
    };
    // Boxes that start and end inside blocks of eight, one of a single column, and one beyond the target.
    const std::vector<PixelBox> boxes{{3, 5, 50, 61}, {50, 5, 93, 20}, {7, 70, 8, 96}, {60, 40, 140, 99}};
    // The scales cover small and large enlargement, nearly the same size, and shrinking to about
    // half and below. Opaque pictures are tried at full alpha only.
    for (const auto [scaleX, scaleY, alpha, opaque] :
         {Case{1.2F, 1.125F, 1, true}, Case{2.4F, 2.2F, 1, true}, Case{1.2F, 1.125F, 1, false},
          Case{1.011F, 0.978F, 1, false}, Case{0.5F, 0.49F, 1, false}, Case{0.4F, 0.45F, 0.5F, false},
          Case{1, 1, 0.5F, false}, Case{3.3F, 0.7F, 1, false}}) {
        // With no turn, the transform only scales and shifts. The source's corner, not its middle,
        // lies at 4.3, 2.6, so target pixels fall between source pixels.
        const Transform toSource = Transform::placing({4.3F, 2.6F}, 0, scaleX, scaleY).inverse();
        const PixelRows rows =
            opaque ? PixelRows{solid.data(), kSource, kSource, kSource}
                   : PixelRows{disc.data() + kFramed + 1, kSource, kSource, kFramed, 0, 0, true};
        const auto share = static_cast<std::uint32_t>(alpha * 256);
        // Just the scales and shifts are handed over; the two other coefficients are zero without
        // a turn.
        const Upright upright{toSource.a, toSource.d, toSource.tx, toSource.ty};
        std::vector<std::uint32_t> ours(kTarget * kTarget, kUnder);
        std::vector<std::uint32_t> general = ours;
        // The boxes do not overlap, which matters for soft pictures: a pixel blended twice would
        // differ from the reference.
        stretchOver({ours.data(), kTarget, kTarget, kTarget}, true, rows, opaque, upright, share, boxes);
        // Where the CPU lays eight pixels at a time, they are those that one at a time gives.
        std::vector<std::uint32_t> narrow = general;
        allowWideResampling(false);
        stretchOver({narrow.data(), kTarget, kTarget, kTarget}, true, rows, opaque, upright, share, boxes);
        allowWideResampling(true);
        EXPECT_EQ(narrow, ours) << scaleX << " by " << scaleY;

        const Handle<pixman_image_t, pixman_image_unref> source(pixman_image_create_bits(
            opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, kSource, kSource, rows.pixels, rows.stride * 4));
        // An opaque picture goes on with its edge colour beyond its sides. At a scale of 1.2 it
        // ends near 52, yet a box reaches 93. A soft one is clear out there, as its frame is.
        pixman_image_set_repeat(source.get(), opaque ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
        // Only the boxes are drawn.
        std::vector<std::uint32_t> whole = general;
        composeGenerally(opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, source.get(), whole, kTarget, toSource,
                         alpha);
        // Copies the reference into the boxes alone, cut to the target. The rest keeps the ground,
        // so the comparison also fails if stretching writes outside the boxes.
        for (const auto& [x1, y1, x2, y2] : boxes) {
            for (int y = std::max(y1, 0); y < std::min(y2, kTarget); ++y) {
                for (int x = std::max(x1, 0); x < std::min(x2, kTarget); ++x)
                    general[y * kTarget + x] = whole[y * kTarget + x];
            }
        }
        const int most = mostDifference(ours, general);
        EXPECT_LE(most, 3) << scaleX << " by " << scaleY << (opaque ? ", opaque" : "");
    }
}

/// A part, and the same part with another drawing, as when it blinks.
const Picture kPart{.box = {-10, -10, 20, 20}};
// Both have the same box and no image data, so only their addresses tell them apart. Nothing is
// drawn in these tests.
const Picture kBlink{.box = {-10, -10, 20, 20}};

/// The part moved from (100, 100), turned and faded.
DrawCommand partAt(float dx, float degrees = 0, float alpha = 1) {
    return {.transform = Transform::placing({100 + dx, 100}, degrees), .alpha = alpha, .picture = &kPart};
}

TEST(Steadying, WaitsUntilAPartHasMovedHalfAPixelAndThenShowsItWhereItIs) {
    const Transform toPixels{2, 0, 0, 2, 0, 0};  // Two pixels a unit.
    const DrawCommand shown = partAt(0);
    struct Case {
        const char* change;
        DrawCommand now;
        bool kept;
    };
    // At two pixels a unit, 0.24 units are 0.48 pixels and 0.25 are exactly half. The corners lie
    // about 14.1 units from the middle, so 2 degrees move them about 0.99 pixels and half a degree
    // about 0.25. An alpha of 0.997 is less than one step of 255 away, 0.99 about 2.5.
    for (const auto& [change, now, kept] :
         {Case{"a tenth of a pixel", partAt(0.05F), true}, Case{"almost half a pixel", partAt(0.24F), true},
          Case{"half a pixel", partAt(0.25F), false},
          Case{"a turn that moves its corners a pixel", partAt(0, 2), false},
          Case{"a turn too small to see", partAt(0, 0.5F), true},
          Case{"a faint fade", partAt(0, 0, 0.997F), true},
          Case{"a fade of a step", partAt(0, 0, 0.99F), false}}) {
        // A part that changes its drawing, before the one watched, shifts the lists' places.
        DrawList before{{.transform = shown.transform, .picture = &kPart}, shown};
        DrawList after{
            {.transform = shown.transform, .picture = &kBlink}, {.kind = DrawCommand::Kind::Fill}, now};
        // The watched part is second in one list and third in the other, so it has to be matched
        // by more than its place. Where the change is too small, `after` gets the earlier command
        // back.
        keepSteady(before, after, toPixels, 0.5F);
        EXPECT_EQ(after.back() == shown, kept) << change;
        EXPECT_EQ(after.front().picture, &kBlink) << change;
    }
}

TEST(Steadying, APartThatMovesTooSlowlyToGlideWaitsForTheNextFrame) {
    const DrawCommand start = partAt(0);
    const DrawCommand between = partAt(0.25F);
    // With a limit of one unit a frame, 0.9 is held and exactly 1 glides. Six degrees move the
    // corners about 1.5 units, and a fade glides though nothing moves.
    const std::pair<const char*, DrawCommand> held[]{{"a still part", start}, {"a slow slide", partAt(0.9F)}};
    const std::pair<const char*, DrawCommand> gliding[]{
        {"a slide of a unit a frame", partAt(1)},
        {"a turn that moves its corners a unit", partAt(0, 6)},
        {"a fade", partAt(0, 0, 0.9F)}};
    const auto shown = [&](const DrawCommand& end) {
        // The blink before the part shifts the lists' places.
        DrawList now{{.picture = &kBlink}, {.kind = DrawCommand::Kind::Fill}, between};
        // Built from the part at one frame and at the next. Holding then puts a slow part back to
        // its first state and leaves a gliding one at the state in between.
        const SlowParts slow({{.picture = &kPart}, start}, {{.picture = &kPart}, end}, 1);
        slow.hold(now);
        EXPECT_EQ(now.front().picture, &kBlink);
        // The second value tells whether every part is slow; the still part beside the watched one
        // does not change the answer.
        return std::pair(now.back(), slow.areAll());
    };
    for (const auto& [motion, end] : held) EXPECT_EQ(shown(end), std::pair(start, true)) << motion;
    for (const auto& [motion, end] : gliding) EXPECT_EQ(shown(end), std::pair(between, false)) << motion;
}

TEST(RecentCache, ForgetsWhatWasUsedLongestAgoOnceItIsFull) {
    struct Thing {
        std::size_t bytes() const { return 10; }
    };
    // Room for two things of 10 bytes. Using a again makes b the oldest, so c drops b, and the
    // last b has to be made anew: "abcb". Dropping by age of making instead would give "abcab".
    RecentCache<char, Thing> cache(20);
    std::string made;
    for (const char key : std::string("abacab")) {
        cache.get(key, [&] {
            made += key;
            return Thing{};
        });
    }
    EXPECT_EQ(made, "abcb");
}

}  // namespace
}  // namespace pinewood
