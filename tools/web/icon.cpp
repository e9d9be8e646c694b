// Draws the page's icon at a size that a phone's home screen asks for, as PNG.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <iostream>
#include <stdexcept>
#include <string>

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

void draw(const std::string& from, int size, const std::string& to) {
    GError* error = nullptr;
    const Svg svg(rsvg_handle_new_from_file(from.c_str(), &error));
    if (!svg) failed(from, error);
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
    if (argc != 4) {
        std::cerr << "usage: pinewood-icon SVG SIZE PNG\n";
        return 2;
    }
    draw(argv[1], std::stoi(argv[2]), argv[3]);
    return 0;
} catch (const std::exception& error) {
    std::cerr << "pinewood-icon: " << error.what() << '\n';
    return 1;
}
