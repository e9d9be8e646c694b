#pragma once

#include <SDL_ttf.h>

#include "platform/drawing/image.h"

namespace pinewood {

/// Sets captions in one font.
class Lettering {
public:
    /// A font that cannot be read gives clear images.
    explicit Lettering(Bytes font);
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;
    ~Lettering();

    /// At the density of baked pictures.
    Image set(const Caption& caption);

private:
    std::vector<std::string> linesOf(const Caption& caption) const;
    float widthOf(const std::string& text) const;

    Handle<TTF_Font, TTF_CloseFont> font_;
};

}  // namespace pinewood
