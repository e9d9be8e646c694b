#pragma once

#include <SDL_render.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/drawing/prepared_images.h"
#include "platform/handle.h"

namespace pinewood {

/// Places rectangles on a square page in rows, each row as tall as the first rectangle placed on it and
/// filled from the left. What is placed keeps its place until the page is emptied.
class Shelves {
public:
    explicit Shelves(int size) : size_(size) {}

    int size() const { return size_; }
    /// Where a rectangle of `width` by `height` goes, or nothing if there is no room for it.
    std::optional<SDL_Point> place(int width, int height);
    void empty();

private:
    struct Shelf {
        int y;
        int height;
        int filled;  ///< How far from the left it is taken.
    };

    int size_;
    int top_ = 0;  ///< Where the next row would begin.
    std::vector<Shelf> shelves_;
};

/// The textures that images are drawn from. Small images share pages, so that pictures drawn one after
/// another from the same page are one draw; a large one has a texture of its own. An image is uploaded the
/// first time it is drawn, and its place is given up when the image is gone. Each page holds a white square,
/// from which solid colour is drawn in the same runs as the pictures.
class Atlas {
public:
    using Texture = Handle<SDL_Texture, SDL_DestroyTexture>;

    /// Where an image, or the white, lies in a texture: its corners' coordinates there, from 0 to 1.
    struct Spot {
        SDL_Texture* texture = nullptr;
        SDL_FPoint from{};
        SDL_FPoint to{};
    };

    /// `beforeReuse` is called before a page that pictures were drawn from is drawn on again, so that what
    /// was asked of the renderer still uses its old content.
    Atlas(SDL_Renderer* renderer, std::function<void()> beforeReuse);

    /// Null where the image cannot be made a texture.
    Spot spotOf(const PreparedImages::ImagePointer& image);
    /// On `preferred` if it is a page, else on the first.
    Spot white(SDL_Texture* preferred);
    /// Gives up the places of images that are gone, and the pages that hold none.
    void forgetUnused();
    void clear();

    int pageSize() const { return pageSize_; }
    std::size_t pages() const { return pages_.size(); }

private:
    struct Page {
        Texture texture;
        Shelves shelves;
        std::int64_t used = 0;  ///< Pixels that images still alive take up.
    };

    struct Entry {
        std::weak_ptr<const Image> image;
        Page* page = nullptr;
        Texture own;
        Spot spot;
        std::int64_t area = 0;
    };

    Page& newPage();
    /// Empties the page and puts the white square back on it.
    void empty(Page& page);
    std::optional<SDL_Point> room(int width, int height, Page*& page);
    bool upload(const Image& image, Entry& entry);

    SDL_Renderer* renderer_;
    std::function<void()> beforeReuse_;
    int pageSize_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::map<const Image*, Entry> entries_;
};

}  // namespace pinewood
