#include <deque>
#include <numeric>
#include <random>

#include "platform/drawing/compositor.h"
#include "platform/sdl/gpu_drawing.h"
#include "tests/platform/scratch.h"
#include "tools/walkers/walk.h"

namespace pinewood {
namespace {

constexpr int kWidth = static_cast<int>(kStageWidth);
constexpr int kHeight = static_cast<int>(kStageHeight);

/// How far two pictures differ, channel by channel.
struct Difference {
    double mean = 0;   ///< In levels of 255.
    double share = 0;  ///< Of the channels that differ by more than an eighth.
};

Difference between(const std::uint32_t* first, const std::uint32_t* second, std::size_t pixels) {
    constexpr int kFar = 32;
    double total = 0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        for (const unsigned shift : {0U, 8U, 16U}) {
            const int difference = std::abs(static_cast<int>((first[i] >> shift) & 255U) -
                                            static_cast<int>((second[i] >> shift) & 255U));
            total += difference;
            far += difference > kFar ? 1 : 0;
        }
    }
    const auto channels = static_cast<double>(3 * pixels);
    return {total / channels, static_cast<double>(far) / channels};
}

/// A renderer on whatever GL the machine gives a window that nobody sees. It lasts to the end of the run, as
/// GL libraries keep what they allocated until the process ends.
struct Gl {
    Gl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // A GL on the CPU draws on threads of its own, which outlive the tests; the leak check at the end of
        // the run then stops them halfway through and at times fails. Drawn on the test's own thread, the
        // pictures are the same.
        setenv("LP_NUM_THREADS", "0", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (window)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer)
            target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth,
                                       kHeight);
    }

    static Gl& get() {
        static Gl* const gl = new Gl;
        return *gl;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
};

class GpuDrawingTest : public Scratch {
protected:
    GpuDrawingTest() {
        if (gl_.target) gpu_ = GpuDrawing::on(gl_.renderer);
    }

    std::vector<std::uint32_t> drawnByGpu(const DrawList& list) {
        SDL_SetRenderTarget(gl_.renderer, gl_.target);
        gpu_->draw(list);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight));
        SDL_RenderReadPixels(gl_.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
        return pixels;
    }

    Gl& gl_ = Gl::get();
    std::unique_ptr<GpuDrawing> gpu_;
};

TEST_F(GpuDrawingTest, DrawsTheWalkShotsAsTheCompositorDoes) {
    ASSERT_TRUE(gpu_) << "there is no GPU renderer here, not even a software GL: " << SDL_GetError();
    const std::vector<std::uint8_t> font = bytesOf(CONTENT_DIRECTORY "/font/Andika-Bold.ttf");
    // Level 1 has tints, halos and captions, and levels 6 and 8 masks as well. Within a tolerance for the
    // GPU's rounding: a level of 255 on the whole, and more than an eighth in no more than a channel in a
    // thousand. The GPU draws every shot, and of each only where it differs from the one before, on what it
    // kept in a texture of its own or on an output that keeps it; the compositor draws the shots that are
    // compared whole.
    for (const auto& [level, outputKept] :
         {std::pair{1, false}, {6, false}, {8, false}, {1, true}, {6, true}}) {
        Player player(directory / (std::to_string(level) + (outputKept ? "kept" : "")), 1);
        // Both keep what they made of each picture, which dies with its player's library, and another may
        // then be given its place in memory.
        gpu_ = GpuDrawing::on(gl_.renderer, outputKept);
        gpu_->setFont(font);
        Compositor compositor;
        compositor.setFont(font);
        int moves = 0;
        WalkOptions options;
        options.beforeMove = [&](const std::string& aim) {
            constexpr int kEvery = 6;
            const DrawList list = player.stage().draw(0);
            const bool masked = std::any_of(list.begin(), list.end(), [](const DrawCommand& command) {
                return command.kind == DrawCommand::Kind::BeginMask;
            });
            const std::vector<std::uint32_t> gpu = drawnByGpu(list);
            if (moves++ % kEvery != 0 && !masked) return;
            compositor.resize(kWidth, kHeight);
            compositor.compose(list);
            const auto* reference = static_cast<const std::uint32_t*>(compositor.canvas().pixels());
            const Difference difference = between(reference, gpu.data(), gpu.size());
            const char* const on = outputKept ? " on the output" : "";
            EXPECT_LT(difference.mean, 1.0) << "level " << level << on << ", before " << aim;
            EXPECT_LT(difference.share, 0.001) << "level " << level << on << ", before " << aim;
        };
        Walk(player, level, options).run();
        EXPECT_GT(moves, 10);
    }
}

/// Thrown to leave a walk once it has come where it was to go.
struct Arrived {};

TEST_F(GpuDrawingTest, DrawsAgainOnlyWhatHasChanged) {
    ASSERT_TRUE(gpu_) << "there is no GPU renderer here, not even a software GL: " << SDL_GetError();
    Player player(directory, 1);
    DrawList list;
    WalkOptions options;
    options.beforeMove = [&](const std::string&) {
        if (player.level() != 1) return;
        list = player.stage().draw(0);
        throw Arrived{};
    };
    EXPECT_THROW(Walk(player, 1, options).run(), Arrived);
    const std::vector<std::uint8_t> font = bytesOf(CONTENT_DIRECTORY "/font/Andika-Bold.ttf");
    gpu_->setFont(font);

    // What it costs to draw a list after the one before: the renderer's draws, and the pixels drawn again.
    const auto cost = [&](const DrawList& drawn) {
        const std::int64_t draws = gpu_->drawCalls();
        const std::int64_t pixels = gpu_->redrawn();
        drawnByGpu(drawn);
        return std::pair{gpu_->drawCalls() - draws, gpu_->redrawn() - pixels};
    };
    const auto [wholeDraws, wholePixels] = cost(list);
    EXPECT_EQ(wholePixels, std::int64_t{kWidth} * kHeight);
    // The parts share the atlas: the whole picture is a few runs of draws, between its pages and the large
    // pictures' own textures, and the picture put on show, not a draw for each part.
    EXPECT_GT(list.size(), 30U);
    EXPECT_LE(wholeDraws, 8) << "for " << list.size() << " commands";
    EXPECT_EQ(cost(list), std::pair(std::int64_t{1}, std::int64_t{0}))
        << "the same list again only shows the picture kept";

    // The smallest part moves a little: what lies far from it is not drawn again.
    const auto area = [](const DrawCommand& command) {
        return command.kind == DrawCommand::Kind::Picture ? command.picture->box.w * command.picture->box.h
                                                          : kStageWidth * kStageHeight;
    };
    DrawList moved = list;
    const auto smallest =
        std::min_element(moved.begin(), moved.end(),
                         [&](const auto& one, const auto& other) { return area(one) < area(other); });
    smallest->transform.tx += 3;
    const auto [movedDraws, movedPixels] = cost(moved);
    EXPECT_GT(movedPixels, 0);
    EXPECT_LT(movedPixels, wholePixels / 10);
    EXPECT_LE(movedDraws, wholeDraws);
    const std::vector<std::uint32_t> gpu = drawnByGpu(moved);
    Compositor compositor;
    compositor.setFont(font);
    compositor.resize(kWidth, kHeight);
    compositor.compose(moved);
    const Difference difference =
        between(static_cast<const std::uint32_t*>(compositor.canvas().pixels()), gpu.data(), gpu.size());
    EXPECT_LT(difference.mean, 1.0);
    EXPECT_LT(difference.share, 0.001);
}

TEST(ShelvesTest, PlacesWithoutOverlapUntilFullAndAgainOnceEmptied) {
    constexpr int kSize = 256;
    Shelves shelves(kSize);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 90);
    std::vector<SDL_Rect> placed;
    for (int misses = 0; misses < 20;) {
        const int width = side(random);
        const int height = side(random);
        const std::optional<SDL_Point> at = shelves.place(width, height);
        if (!at) {
            ++misses;
            continue;
        }
        const SDL_Rect rect{at->x, at->y, width, height};
        EXPECT_TRUE(at->x >= 0 && at->y >= 0 && at->x + width <= kSize && at->y + height <= kSize);
        for (const SDL_Rect& other : placed) EXPECT_FALSE(SDL_HasIntersection(&rect, &other));
        placed.push_back(rect);
    }
    // Full, it has used most of the page.
    const std::int64_t area =
        std::accumulate(placed.begin(), placed.end(), std::int64_t{0},
                        [](std::int64_t sum, const SDL_Rect& r) { return sum + r.w * r.h; });
    EXPECT_GT(area, kSize * kSize / 2);
    EXPECT_FALSE(shelves.place(kSize + 1, 1));
    EXPECT_FALSE(shelves.place(kSize, kSize));
    shelves.empty();
    EXPECT_EQ(shelves.place(kSize, kSize)->x, 0);
}

TEST(AtlasTest, ImagesThatComeAndGoTakeNoMorePagesThanThoseAliveNeed) {
    Gl& gl = Gl::get();
    ASSERT_TRUE(gl.renderer) << "there is no GPU renderer here, not even a software GL: " << SDL_GetError();
    int reused = 0;
    Atlas atlas(gl.renderer, [&] { ++reused; });
    std::mt19937 random(3);
    std::uniform_int_distribution<int> side(20, atlas.pageSize() / 4);
    // A dozen alive at any time, each replaced by one of another size, as captions and tints come and go.
    std::deque<PreparedImages::ImagePointer> alive;
    std::size_t mostPages = 0;
    for (int made = 0; made < 600; ++made) {
        alive.push_back(std::make_shared<const Image>(side(random), side(random), Rect{0, 0, 1, 1}));
        const Atlas::Spot spot = atlas.spotOf(alive.back());
        ASSERT_TRUE(spot.texture);
        EXPECT_LT(spot.from.x, spot.to.x);
        EXPECT_LT(spot.from.y, spot.to.y);
        EXPECT_EQ(atlas.spotOf(alive.back()).texture, spot.texture) << "an image is uploaded once";
        if (alive.size() > 12) alive.pop_front();
        atlas.forgetUnused();
        mostPages = std::max(mostPages, atlas.pages());
    }
    EXPECT_GT(reused, 0);
    EXPECT_LE(mostPages, 2U);
    alive.clear();
    atlas.forgetUnused();
    EXPECT_EQ(atlas.pages(), 1U) << "one page is kept for what comes next";
}

}  // namespace
}  // namespace pinewood
