// Draws the page's icon at a size that a phone's home screen asks for, as PNG: as it stands, on its rounded
// tile, or for a home screen that cuts icons to a shape of its own, the scene over the whole square without
// the tile's frame. That scene keeps Mirel's face well inside the circle that every such shape leaves whole.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/handle.h"

namespace {

using Svg = pinewood::Handle<RsvgHandle, g_object_unref>;
using Surface = pinewood::Handle<cairo_surface_t, cairo_surface_destroy>;
using Context = pinewood::Handle<cairo_t, cairo_destroy>;

[[noreturn]] void failed(const std::string& what, GError* error) {
    const std::string why = error ? error->message : "unknown";
    if (error) g_error_free(error);
    throw std::runtime_error(what + ": " + why);
}

constexpr std::string_view kMaskable =
    "#frame { display: none !important } #scene { clip-path: none !important }";

void draw(const std::string& from, int size, const std::string& to, bool maskable) {
    GError* error = nullptr;
    const Svg svg(rsvg_handle_new_from_file(from.c_str(), &error));
    if (!svg) failed(from, error);
    if (maskable && !rsvg_handle_set_stylesheet(svg.get(), reinterpret_cast<const guint8*>(kMaskable.data()),
                                                kMaskable.size(), &error))
        failed(from, error);
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    const Context context(cairo_create(surface.get()));
    const RsvgRectangle square{0, 0, static_cast<double>(size), static_cast<double>(size)};
    if (!rsvg_handle_render_document(svg.get(), context.get(), &square, &error)) failed(from, error);
    cairo_surface_flush(surface.get());
    if (cairo_surface_write_to_png(surface.get(), to.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(to + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) try {
    const std::span arguments(argv, static_cast<std::size_t>(argc));
    const std::string_view how = arguments.size() == 5 ? arguments[4] : "plain";
    const bool maskable = how == "maskable";
    if (arguments.size() < 4 || arguments.size() > 5 || (how != "plain" && !maskable)) {
        std::cerr << "usage: pinewood-icon SVG SIZE PNG [plain|maskable]\n";
        return 2;
    }
    draw(arguments[1], std::stoi(arguments[2]), arguments[3], maskable);
    return 0;
} catch (const std::exception& error) {
    std::cerr << "pinewood-icon: " << error.what() << '\n';
    return 1;
}
