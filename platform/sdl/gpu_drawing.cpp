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
    for (const pixman_box32_t& part : gathered(changes)) {
        clip_ = {part.x1, part.y1, part.x2 - part.x1, part.y2 - part.y1};
        redrawn_ += static_cast<std::int64_t>(clip_.w) * clip_.h;
        paint(commands);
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

void GpuDrawing::paint(Commands all) {
    std::vector<std::pair<const DrawCommand*, SDL_Texture*>> masks;
    const pixman_box32_t within{clip_.x, clip_.y, clip_.x + clip_.w, clip_.y + clip_.h};
    // What lies under a part that covers all of the box is not drawn, nor the white under everything.
    const Rect pixels{static_cast<float>(clip_.x), static_cast<float>(clip_.y), static_cast<float>(clip_.w),
                      static_cast<float>(clip_.h)};
    const Rect rounded = changes_.toPixels().inverse()(pixels);
    const Rect box{rounded.x + kCoverSlack, rounded.y + kCoverSlack, rounded.w - 2 * kCoverSlack,
                   rounded.h - 2 * kCoverSlack};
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
        const auto x = static_cast<float>(clip_.x);
        const auto y = static_cast<float>(clip_.y);
        const auto right = static_cast<float>(clip_.x + clip_.w);
        const auto bottom = static_cast<float>(clip_.y + clip_.h);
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
    if (spot.texture != run_) flush();
    run_ = spot.texture;
    const std::array<SDL_FPoint, 4> uv{spot.from, SDL_FPoint{spot.to.x, spot.from.y}, spot.to,
                                       SDL_FPoint{spot.from.x, spot.to.y}};
    const int first = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
        vertices_.push_back({{corners.at(i).x, corners.at(i).y}, colour, uv.at(i)});
    for (const int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + corner);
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
