#include "platform/sdl/atlas.h"

#include <algorithm>
#include <utility>

namespace pinewood {
namespace {

/// A page is no larger than this on a side, whatever the GPU can take.
constexpr int kLargestPage = 2048;
/// The white square, of which only the middle is drawn from, so that filtering sees only white.
constexpr int kWhite = 4;
constexpr std::uint32_t kOpaque = 0xFF000000U;

}  // namespace

std::optional<SDL_Point> Shelves::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > size_ || height > size_) return std::nullopt;
    // The lowest row that it fits in, so that tall rows are left for tall rectangles.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height >= height && size_ - shelf.filled >= width && (!best || shelf.height < best->height))
            best = &shelf;
    }
    // A row much taller than the rectangle would waste what lies above it while a new row fits.
    if ((!best || best->height > 2 * height) && size_ - top_ >= height) {
        shelves_.push_back({top_, height, 0});
        top_ += height;
        best = &shelves_.back();
    }
    if (!best) return std::nullopt;
    const SDL_Point at{best->filled, best->y};
    best->filled += width;
    return at;
}

void Shelves::empty() {
    top_ = 0;
    shelves_.clear();
}

Atlas::Atlas(SDL_Renderer* renderer, std::function<void()> beforeReuse)
    : renderer_(renderer), beforeReuse_(std::move(beforeReuse)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const int largest = std::min(info.max_texture_width, info.max_texture_height);
    pageSize_ = largest > 0 ? std::min(largest, kLargestPage) : kLargestPage;
}

Atlas::Spot Atlas::spotOf(const PreparedImages::ImagePointer& image) {
    Entry& entry = entries_[image.get()];
    if (entry.image.lock() == image && (entry.page || entry.own)) return entry.spot;
    if (entry.page) entry.page->used -= entry.area;
    entry = Entry{};
    entry.image = image;
    if (!upload(*image, entry)) {
        entries_.erase(image.get());
        return {};
    }
    return entry.spot;
}

Atlas::Spot Atlas::white(SDL_Texture* preferred) {
    const auto page = std::find_if(pages_.begin(), pages_.end(),
                                   [&](const auto& one) { return one->texture.get() == preferred; });
    const Page& chosen = page != pages_.end() ? **page : pages_.empty() ? newPage() : *pages_.front();
    const float middle = static_cast<float>(kWhite) / 2 / static_cast<float>(pageSize_);
    return {chosen.texture.get(), {middle, middle}, {middle, middle}};
}

void Atlas::forgetUnused() {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        if (!entry->second.image.expired()) {
            ++entry;
            continue;
        }
        if (entry->second.page) entry->second.page->used -= entry->second.area;
        entry = entries_.erase(entry);
    }
    // One empty page is kept for what comes next.
    bool keptOne = false;
    std::erase_if(pages_, [&](const auto& page) {
        if (page->used > 0) return false;
        if (std::exchange(keptOne, true)) return true;
        if (page->shelves.size() > 0) empty(*page);
        return false;
    });
}

void Atlas::clear() {
    entries_.clear();
    pages_.clear();
}

Atlas::Page& Atlas::newPage() {
    auto page = std::make_unique<Page>(
        Page{Texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       pageSize_, pageSize_)),
             Shelves(pageSize_)});
    SDL_SetTextureScaleMode(page->texture.get(), SDL_ScaleModeLinear);
    empty(*page);
    pages_.push_back(std::move(page));
    return *pages_.back();
}

void Atlas::empty(Page& page) {
    page.shelves.empty();
    page.used = 0;
    page.shelves.place(kWhite, kWhite);
    const std::vector<std::uint32_t> white(kWhite * kWhite, ~0U);
    const SDL_Rect square{0, 0, kWhite, kWhite};
    SDL_UpdateTexture(page.texture.get(), &square, white.data(), kWhite * 4);
}

std::optional<SDL_Point> Atlas::room(int width, int height, Page*& page) {
    for (const auto& one : pages_) {
        if (const auto at = one->shelves.place(width, height)) {
            page = one.get();
            return at;
        }
    }
    // A page that is less than half taken up by what is still alive is emptied rather than another made;
    // what was on it is uploaded again when next drawn.
    const std::int64_t half = static_cast<std::int64_t>(pageSize_) * pageSize_ / 2;
    const auto sparse =
        std::find_if(pages_.begin(), pages_.end(), [&](const auto& one) { return one->used < half; });
    page = sparse != pages_.end() ? sparse->get() : &newPage();
    if (sparse != pages_.end()) {
        beforeReuse_();
        std::erase_if(entries_, [&](const auto& entry) { return entry.second.page == page; });
        empty(*page);
    }
    return page->shelves.place(width, height);
}

bool Atlas::upload(const Image& image, Entry& entry) {
    const int width = image.width();
    const int height = image.height();
    // Each image on a page has a border of copies of its edge, so that filtering at the edge sees what it
    // sees where an image has a texture of its own.
    const int outer = width + 2;
    const int outerHeight = height + 2;
    if (outer > pageSize_ / 2 || outerHeight > pageSize_ / 2) {
        entry.own.reset(SDL_CreateTexture(renderer_,
                                          image.opaque() ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, width, height));
        if (!entry.own) return false;
        SDL_UpdateTexture(entry.own.get(), nullptr, image.pixels(), image.stride());
        SDL_SetTextureScaleMode(entry.own.get(), SDL_ScaleModeLinear);
        entry.spot = {entry.own.get(), {0, 0}, {1, 1}};
        return true;
    }
    Page* page = nullptr;
    const std::optional<SDL_Point> at = room(outer, outerHeight, page);
    if (!at || !page->texture) return false;
    // Taken for the upload alone: a page can take pictures of many megabytes, which would stay taken.
    std::vector<std::uint32_t> staged(static_cast<std::size_t>(outer) *
                                      static_cast<std::size_t>(outerHeight));
    const std::uint32_t alpha = image.opaque() ? kOpaque : 0;
    for (int y = 0; y < outerHeight; ++y) {
        const int from = std::clamp(y - 1, 0, height - 1);
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(image.pixels()) +
                                                   static_cast<std::ptrdiff_t>(from) * image.stride());
        std::uint32_t* into = staged.data() + static_cast<std::ptrdiff_t>(y) * outer;
        into[0] = row[0] | alpha;
        for (int x = 0; x < width; ++x) into[x + 1] = row[x] | alpha;
        into[width + 1] = row[width - 1] | alpha;
    }
    const SDL_Rect place{at->x, at->y, outer, outerHeight};
    if (SDL_UpdateTexture(page->texture.get(), &place, staged.data(), outer * 4) != 0) return false;
    entry.page = page;
    entry.area = static_cast<std::int64_t>(outer) * outerHeight;
    page->used += entry.area;
    const auto share = [&](int pixels) { return static_cast<float>(pixels) / static_cast<float>(pageSize_); };
    entry.spot = {page->texture.get(),
                  {share(at->x + 1), share(at->y + 1)},
                  {share(at->x + 1 + width), share(at->y + 1 + height)}};
    return true;
}

}  // namespace pinewood
