#include "platform/sdl/gpu_drawing.h"

namespace pinewood {
namespace {

using Kind = DrawCommand::Kind;

constexpr float kFull = 255;
/// A part that reaches this near the edge of a box, in stage units, covers it: a box's edges in stage units
/// are rounded.
constexpr float kCoverSlack = 1e-3F;

/// Colours are premultiplied throughout, as in the compositor.
const SDL_BlendMode kOver = SDL_ComposeCustomBlendMode(
    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
/// Keeps of what is drawn as much as the target's alpha says, and nothing of the target.
const SDL_BlendMode kThrough =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);

/// Changes that lie near each other are drawn again as one box around them: each of them alone would draw
/// what meets several many times over, and one box around all of them what lies between distant ones.
std::vector<pixman_box32_t> gathered(std::vector<pixman_box32_t> boxes) {
    const auto area = [](const pixman_box32_t& box) {
        return static_cast<std::int64_t>(box.x2 - box.x1) * (box.y2 - box.y1);
    };
    const auto around = [](const pixman_box32_t& one, const pixman_box32_t& other) {
        return pixman_box32_t{std::min(one.x1, other.x1), std::min(one.y1, other.y1),
                              std::max(one.x2, other.x2), std::max(one.y2, other.y2)};
    };
    // Two are joined while the box around them adds no more than the larger of them, and at least a few
    // tiles.
    constexpr std::int64_t kSmallest = 64 * 64;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size();) {
            const pixman_box32_t both = around(boxes[i], boxes[j]);
            const std::int64_t added = area(both) - area(boxes[i]) - area(boxes[j]);
            if (added > std::max({area(boxes[i]), area(boxes[j]), kSmallest})) {
                ++j;
                continue;
            }
            // Grown, it may now take up those that it passed by.
            boxes[i] = both;
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
            j = i + 1;
        }
    }
    return boxes;
}

SDL_Rect rectOf(const pixman_box32_t& box) {
    return {box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1};
}

/// Of a convex polygon, what lies on one side of the line where x (`across`) or y is `at`: the side below
/// it, or above. Returns how many corners `out` receives, one more than given at most.
std::size_t cutAt(const std::array<SDL_Vertex, 8>& in, std::size_t count, std::array<SDL_Vertex, 8>& out,
                  bool across, float at, bool below) {
    const auto along = [&](const SDL_Vertex& v) { return across ? v.position.x : v.position.y; };
    const auto kept = [&](const SDL_Vertex& v) { return below ? along(v) <= at : along(v) >= at; };
    const auto between = [](float from, float to, float share) { return from + (to - from) * share; };
    std::size_t made = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const SDL_Vertex& one = in.at(i);
        const SDL_Vertex& next = in.at((i + 1) % count);
        if (kept(one)) out.at(made++) = one;
        if (kept(one) == kept(next)) continue;
        const float share = (at - along(one)) / (along(next) - along(one));
        SDL_Vertex crossing = one;
        crossing.position = {between(one.position.x, next.position.x, share),
                             between(one.position.y, next.position.y, share)};
        crossing.tex_coord = {between(one.tex_coord.x, next.tex_coord.x, share),
                              between(one.tex_coord.y, next.tex_coord.y, share)};
        // Exactly on the line, so that the pieces of a part in two tiles that meet there meet exactly.
        (across ? crossing.position.x : crossing.position.y) = at;
        out.at(made++) = crossing;
    }
    return made;
}

std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0F, 1.0F) * kFull));
}

}  // namespace

std::unique_ptr<GpuDrawing> GpuDrawing::on(SDL_Renderer* renderer, bool outputKept) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0)
        return nullptr;
    if (SDL_SetRenderDrawBlendMode(renderer, kOver) != 0 ||
        SDL_SetRenderDrawBlendMode(renderer, kThrough) != 0)
        return nullptr;
    std::unique_ptr<GpuDrawing> drawing(new GpuDrawing(renderer, outputKept));
    drawing->restart();
    return drawing;
}

void GpuDrawing::restart() {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    width_ = std::max(width_, 1);
    height_ = std::max(height_, 1);
    changes_.restart(width_, height_);
    images_.setDisplay(changes_.toPixels(),
                       static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    flush();
    layers_.clear();
    atlas_.clear();
    canvas_ = outputKept_ ? Texture() : target();
}

void GpuDrawing::show(const DrawList& list) {
    draw(list);
    SDL_RenderPresent(renderer_);
}

void GpuDrawing::draw(const DrawList& list) {
    SDL_Texture* const output = SDL_GetRenderTarget(renderer_);
    picture_ = canvas_ ? canvas_.get() : output;
    const Commands commands = changes_.visiblePart(list);
    const std::vector<pixman_box32_t> changes = changes_.next(commands);
    const bool masked = std::any_of(commands.begin(), commands.end(), [](const DrawCommand& command) {
        return command.kind == Kind::BeginMask;
    });
    if (masked) {
        for (const pixman_box32_t& part : gathered(changes)) {
            clip_ = rectOf(part);
            redrawn_ += static_cast<std::int64_t>(clip_.w) * clip_.h;
            paint(commands);
        }
    } else if (!changes.empty()) {
        paintTiles(commands, changes);
    }
    flush();
    SDL_SetRenderTarget(renderer_, output);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (canvas_) {
        SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
        drawWhole(canvas_.get());
    }
    atlas_.forgetUnused();
}

Rect GpuDrawing::coveredBox(const SDL_Rect& pixels) const {
    const Rect rounded =
        changes_.toPixels().inverse()(Rect{static_cast<float>(pixels.x), static_cast<float>(pixels.y),
                                           static_cast<float>(pixels.w), static_cast<float>(pixels.h)});
    return {rounded.x + kCoverSlack, rounded.y + kCoverSlack, rounded.w - 2 * kCoverSlack,
            rounded.h - 2 * kCoverSlack};
}

void GpuDrawing::paintTiles(Commands commands, const std::vector<pixman_box32_t>& changes) {
    struct Tile {
        SDL_Rect pixels;
        pixman_box32_t box;
        std::size_t first;  ///< The command from which on it is drawn.
    };
    std::vector<Tile> tiles;
    tiles.reserve(changes.size());
    pixman_box32_t bounds = changes.front();
    for (const pixman_box32_t& change : changes) {
        bounds = {std::min(bounds.x1, change.x1), std::min(bounds.y1, change.y1),
                  std::max(bounds.x2, change.x2), std::max(bounds.y2, change.y2)};
    }
    clip_ = rectOf(bounds);
    aim(picture_);
    // What lies under a part that covers all of a tile is not drawn there, nor the white under everything.
    for (const pixman_box32_t& change : changes) {
        const SDL_Rect pixels = rectOf(change);
        const Rect box = coveredBox(pixels);
        const std::size_t first = commands.size() - visiblePart(commands, box).size();
        tiles.push_back({pixels, change, first});
        redrawn_ += static_cast<std::int64_t>(pixels.w) * pixels.h;
        if (first == commands.size() || !hidesAll(commands[first], box)) {
            cut_ = pixels;
            clear(true);
        }
    }
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        std::optional<PreparedImages::Placed> placed;
        for (const Tile& tile : tiles) {
            if (i < tile.first || changes_.misses(command, tile.box)) continue;
            cut_ = tile.pixels;
            if (command.kind == Kind::Fill) {
                drawFill(command);
                continue;
            }
            if (!placed) placed = images_.placed(command);
            drawImage(*placed, command.alpha);
        }
    }
}

void GpuDrawing::paint(Commands all) {
    std::vector<std::pair<const DrawCommand*, SDL_Texture*>> masks;
    const pixman_box32_t within{clip_.x, clip_.y, clip_.x + clip_.w, clip_.y + clip_.h};
    cut_ = clip_;
    // What lies under a part that covers all of the box is not drawn, nor the white under everything.
    const Rect box = coveredBox(clip_);
    const Commands commands = visiblePart(all, box);
    aim(picture_);
    if (commands.empty() || !hidesAll(commands.front(), box)) clear(true);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        if (masks.empty() && changes_.misses(command, within)) {
            if (command.kind == Kind::BeginMask) i = endOfMask(commands, i);
            continue;
        }
        if (command.kind == Kind::Fill) {
            drawFill(command);
        } else if (command.kind == Kind::BeginMask) {
            masks.emplace_back(&command, SDL_GetRenderTarget(renderer_));
            aim(layerAt(masks.size() - 1).content.get());
            clear();
        } else if (command.kind != Kind::EndMask) {
            drawImage(images_.placed(command), command.alpha);
        } else if (!masks.empty()) {
            const auto [mask, outer] = masks.back();
            const Layer& layer = layerAt(masks.size() - 1);
            masks.pop_back();
            aim(layer.masked.get());
            clear();
            drawImage(images_.placed(*mask), 1);
            SDL_SetTextureBlendMode(layer.content.get(), kThrough);
            drawWhole(layer.content.get());
            aim(outer);
            SDL_SetTextureBlendMode(layer.masked.get(), kOver);
            drawWhole(layer.masked.get());
        }
    }
}

void GpuDrawing::aim(SDL_Texture* texture) {
    flush();
    // A target comes with its own clip, which is none.
    SDL_SetRenderTarget(renderer_, texture);
    SDL_RenderSetClipRect(renderer_, &clip_);
}

void GpuDrawing::clear(bool white) {
    // Opaque white drawn over anything leaves white, and so joins the run that follows.
    if (white) {
        const auto x = static_cast<float>(cut_.x);
        const auto y = static_cast<float>(cut_.y);
        const auto right = static_cast<float>(cut_.x + cut_.w);
        const auto bottom = static_cast<float>(cut_.y + cut_.h);
        constexpr auto kWhite = static_cast<std::uint8_t>(kFull);
        addQuad({Point{x, y}, Point{right, y}, Point{right, bottom}, Point{x, bottom}}, atlas_.white(run_),
                {kWhite, kWhite, kWhite, kWhite});
        return;
    }
    flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, nullptr);
    ++drawCalls_;
}

void GpuDrawing::drawImage(const PreparedImages::Placed& placed, float alpha) {
    const Atlas::Spot spot = atlas_.spotOf(placed.image);
    if (!spot.texture) return;
    const Rect& box = placed.image->box;
    const Transform t = changes_.toPixels() * placed.transform;
    const std::uint8_t share = channel(alpha);
    addQuad({t(Point{box.x, box.y}), t(Point{box.right(), box.y}), t(Point{box.right(), box.bottom()}),
             t(Point{box.x, box.bottom()})},
            spot, {share, share, share, share});
}

void GpuDrawing::drawFill(const DrawCommand& command) {
    const Rect box = changes_.toPixels()(command.transform(command.box));
    const float share = command.alpha * command.colour.a / kFull;
    const auto premultiplied = [&](std::uint8_t value) { return channel(value / kFull * share); };
    addQuad({Point{box.x, box.y}, Point{box.right(), box.y}, Point{box.right(), box.bottom()},
             Point{box.x, box.bottom()}},
            atlas_.white(run_),
            {premultiplied(command.colour.r), premultiplied(command.colour.g),
             premultiplied(command.colour.b), channel(share)});
}

void GpuDrawing::addQuad(const std::array<Point, 4>& corners, const Atlas::Spot& spot, SDL_Color colour) {
    const std::array<SDL_FPoint, 4> uv{spot.from, SDL_FPoint{spot.to.x, spot.from.y}, spot.to,
                                       SDL_FPoint{spot.from.x, spot.to.y}};
    // Cut to the box being drawn, so that the GPU fills no pixel that it would then leave out; four cuts give
    // a quad at most four corners more.
    std::array<SDL_Vertex, 8> polygon{};
    std::array<SDL_Vertex, 8> scratch{};
    for (std::size_t i = 0; i < corners.size(); ++i)
        polygon.at(i) = {{corners.at(i).x, corners.at(i).y}, colour, uv.at(i)};
    std::size_t count = corners.size();
    const auto left = static_cast<float>(cut_.x);
    const auto top = static_cast<float>(cut_.y);
    count = cutAt(polygon, count, scratch, true, left, false);
    count = cutAt(scratch, count, polygon, true, left + static_cast<float>(cut_.w), true);
    count = cutAt(polygon, count, scratch, false, top, false);
    count = cutAt(scratch, count, polygon, false, top + static_cast<float>(cut_.h), true);
    if (count < 3) return;
    if (spot.texture != run_) flush();
    run_ = spot.texture;
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), polygon.begin(), polygon.begin() + static_cast<std::ptrdiff_t>(count));
    for (int corner = 2; corner < static_cast<int>(count); ++corner) {
        indices_.insert(indices_.end(), {first, first + corner - 1, first + corner});
    }
}

void GpuDrawing::flush() {
    if (vertices_.empty()) return;
    SDL_SetTextureBlendMode(run_, kOver);
    SDL_RenderGeometry(renderer_, run_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void GpuDrawing::drawWhole(SDL_Texture* texture) {
    flush();
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    ++drawCalls_;
}

GpuDrawing::Layer& GpuDrawing::layerAt(std::size_t depth) {
    while (layers_.size() <= depth) layers_.push_back({target(), target()});
    return layers_[depth];
}

GpuDrawing::Texture GpuDrawing::target() const {
    Texture texture(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_));
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

}  // namespace pinewood
